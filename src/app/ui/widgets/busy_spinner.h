#pragma once

#include "base/clock.h"

#include <QColor>
#include <QDateTime>
#include <QWidget>

#include <memory>

namespace lumivare::ui {

// A small progress spinner: an arc that turns once a second, on the given clock, while shown.
class BusySpinner : public QWidget {
public:
    BusySpinner(Clock &clock, int diameter, QWidget *parent = nullptr);

    void setColor(const QColor &color);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Clock &clock_;
    QColor color_ = Qt::gray;
    QDateTime startedAt_;
    std::unique_ptr<Timer> frames_;
};

} // namespace lumivare::ui
