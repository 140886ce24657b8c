#pragma once

#include "base/clock.h"

#include <QColor>
#include <QDateTime>
#include <QSizeF>
#include <QWidget>

#include <memory>

class QPainter;

namespace lumivare {

// The four-pointed star of the gold sparkles.
struct Sparkle {
    static void paintAt(QPainter &painter, QPointF centre, qreal size, const QColor &colour);
};

// The falling snow behind every Christmas screen: 130 white flakes that fall and sway on a
// 30-second loop, and 10 gold sparkles that stay put. The generator restarts from the same seed
// on every frame, so a frame depends only on the loop's value t (0..1) and the size. The widget
// takes no taps; its loop runs on the clock while it is shown and stops when it is hidden.
class SnowFall : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFlakes = 130;
    static constexpr int kSparkles = 10;
    static constexpr Milliseconds kLoop{30000};
    static constexpr Milliseconds kFrame{33}; // 30 frames a second: smooth enough, and half the CPU of 60

    explicit SnowFall(Clock &clock, QWidget *parent = nullptr, int flakes = kFlakes);
    ~SnowFall() override;

    // One frame of w x h at loop value t; draws nothing on an empty area.
    static void paint(QPainter &painter, QSizeF size, qreal t, int flakes = kFlakes);

    // The loop's value now, 0 until the snow was first shown.
    qreal value() const;
    bool running() const { return frames_ != nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Clock &clock_;
    int flakes_;
    QDateTime startedAt_;
    std::unique_ptr<Timer> frames_;
};

} // namespace lumivare
