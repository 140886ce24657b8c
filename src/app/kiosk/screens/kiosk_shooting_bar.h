#pragma once

#include "base/clock.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace lumivare {

// The bar over the portrait and classic layouts of the shooting screen: the live mark, the number
// the next shot will have, the time left and the button that asks to end the session.
class ShootingTopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 72;

    ShootingTopBar(std::function<void()> onEnd, QWidget *parent = nullptr);

    void setState(qsizetype shots, Milliseconds timeLeft, bool busy);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *live_;
    QLabel *shot_;
    QLabel *timeLeft_;
    QPushButton *end_;
};

// The round button that opens the style sheet: the style glyph on a dark disc with a white ring
// and "Filters" under it.
class ShootingStyleButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kDisc = 76;

    explicit ShootingStyleButton(QWidget *parent = nullptr);

    void refreshTexts();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
};

} // namespace lumivare
