#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace lumivare {

class KioskPrimaryButton;
class KioskSecondaryButton;

// The question before a customer ends the session early, over the whole screen dimmed: a tap on
// the dim keeps shooting, a tap on the card does nothing.
class KioskEndQuestion : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 640;

    KioskEndQuestion(std::function<void()> onKeep, std::function<void()> onEnd, QWidget *parent = nullptr);

    void setShots(qsizetype shots);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::function<void()> onKeep_;
    QWidget *card_;
    QLabel *title_;
    QLabel *text_;
    KioskSecondaryButton *keep_;
    KioskPrimaryButton *end_;
};

} // namespace lumivare
