#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace lumivare {

class FramedBox;
class FramedButton;
class MireloButton;

// The end question of the framed looks, over the screen dimmed with the ink: the end glyph in a
// tile, "End the session early?", what ending does, "KEEP SHOOTING" and "CONFIRM & GET QR". A tap
// on the dim keeps shooting, a tap on the card does nothing.
class KioskFramedEndQuestion : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 600;

    KioskFramedEndQuestion(std::function<void()> onKeep, std::function<void()> onEnd, QWidget *parent = nullptr);

    void refreshTexts();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::function<void()> onKeep_;
    FramedBox *card_;
    QLabel *title_;
    QLabel *text_;
    FramedButton *keep_;
    MireloButton *end_;
};

} // namespace lumivare
