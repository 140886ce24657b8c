#pragma once

#include "base/clock.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace lumivare {

// The Mirelo wordmark (key "kiosk-logo"): the skin's wordmark at the size, line height 1, and its
// tagline in capitals, either stacked under it (0.14 x size apart, at 0.15 x size) or inline after
// a thin upright rule (the tagline at 11, 14 apart). With an action, a long press runs it.
class MireloWordmark : public QWidget {
    Q_OBJECT
public:
    MireloWordmark(qreal size, std::function<void()> longPress, bool inLine, QWidget *parent = nullptr,
                   Clock &clock = Clock::system());

    // Reads the skin's texts and the language again.
    void refreshTexts();

protected:
    bool event(QEvent *event) override;

private:
    qreal size_;
    bool inLine_;
    QLabel *wordmark_;
    QWidget *rule_ = nullptr;
    QLabel *tagline_;
};

} // namespace lumivare
