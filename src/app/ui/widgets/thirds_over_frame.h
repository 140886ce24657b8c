#pragma once

#include <QByteArray>
#include <QWidget>

#include <optional>

namespace lumivare::ui {

// The rule-of-thirds grid laid exactly over a fitted live view picture. The shape of the picture
// is measured once, from the first frame whose header can be read; until then 3:2 is assumed.
// Its geometry is the picture's rectangle and it never asks to be repainted by itself. Clicks go
// through it to what lies below.
class ThirdsOverFrame : public QWidget {
public:
    static constexpr double kAssumedAspect = 1.5;

    explicit ThirdsOverFrame(QWidget *parent);

    // Measures the frame's shape unless it is known already.
    void offer(const QByteArray &frame);
    // Width over height of the measured frame (before any turn); none until measured.
    std::optional<double> aspect() const { return aspect_; }

    // Lays the grid over the picture fitted into the area, turned by the quarter turns.
    void place(const QRect &area, int quarterTurns);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<double> aspect_;
};

} // namespace lumivare::ui
