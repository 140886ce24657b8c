#pragma once

#include <QAbstractButton>

namespace lumivare {

class Clock;

// The round shutter of the shooting screen: a white disc when a tap does something, the line
// colour otherwise; the close glyph while a countdown runs and a spinner while a capture is under
// way. Clicks reach the owner only while the button is live.
class KioskShutterButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSize = 112;

    KioskShutterButton(Clock &clock, QWidget *parent = nullptr);

    void setState(bool live, bool counting, bool busy);
    bool live() const { return live_; }
    bool counting() const { return counting_; }
    bool busy() const { return busy_; }

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *spinner_;
    bool live_ = false;
    bool counting_ = false;
    bool busy_ = false;
};

} // namespace lumivare
