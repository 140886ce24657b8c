#pragma once

#include <QRectF>
#include <QWidget>

namespace lumivare {

// The shutter countdown: the seconds in a circle whose look follows the skin. The Christmas
// screens show a red bauble 0.8 x size across; a framed skin a surface circle with an ink border
// and hard shadow, size across; any other a translucent black circle with a white ring. The
// digits stand in cells of one width, so the number does not shift as it counts.
class KioskCountdown : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kSize = 128;

    enum class Look { bauble, framed, plain };

    explicit KioskCountdown(int seconds, qreal size = kSize, QWidget *parent = nullptr);

    void setSeconds(int seconds);
    int seconds() const { return seconds_; }

    // Read from the skin at the control's place.
    Look look() const;
    // The circle, in the control's coordinates.
    QRectF circle() const;
    // The number's pixel size under the look.
    qreal numberSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int seconds_;
    qreal size_;
};

} // namespace lumivare
