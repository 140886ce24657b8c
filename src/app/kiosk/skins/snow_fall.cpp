/*
 * Paints falling snow and still gold sparkles for a given size and loop position t. value()
 * derives t from the clock and the moment of the first show, and the periodic callback only asks
 * for repaints, so a late frame does not slow the motion. paint() restarts its generator from one
 * seed each time, which lets a flake keep its course from frame to frame without being stored.
 */
#include "kiosk/skins/snow_fall.h"

#include "kiosk/skins/xmas_colors.h"
#include "kiosk/skins/xmas_random.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace lumivare {

namespace {

constexpr std::uint32_t kSeed = 11;
constexpr qreal kSway = 12;
constexpr qreal kSparkleOpacity = 0.7;

} // namespace

void Sparkle::paintAt(QPainter &painter, QPointF c, qreal s, const QColor &colour)
{
    const qreal x = c.x();
    const qreal y = c.y();
    // The control points lie close to the centre and pull the sides inwards, which makes four thin
    // points. For s = 5 the tips are 5 out and the control points 0.3 off each axis.
    const qreal k = 0.06 * s;
    QPainterPath star(QPointF(x, y - s));
    star.quadTo(x + k, y - k, x + s, y);
    star.quadTo(x + k, y + k, x, y + s);
    star.quadTo(x - k, y + k, x - s, y);
    star.quadTo(x - k, y - k, x, y - s);
    star.closeSubpath();
    painter.fillPath(star, colour);
}

SnowFall::SnowFall(Clock &clock, QWidget *parent, int flakes) : QWidget(parent), clock_(clock), flakes_(flakes)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

SnowFall::~SnowFall() = default;

void SnowFall::paint(QPainter &painter, QSizeF size, qreal t, int flakes)
{
    const qreal w = size.width();
    const qreal h = size.height();
    if (w <= 0 || h <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    XmasRandom random(kSeed);
    constexpr qreal twoPi = 2 * std::numbers::pi;
    for (int i = 0; i < flakes; ++i) {
        // The number and order of draws fix the picture: one more draw here would change all later
        // flakes and the sparkles.
        const qreal q1 = random.next();
        const qreal q2 = random.next();
        const qreal q3 = random.next();
        const qreal q4 = random.next();
        const qreal q5 = random.next();
        const qreal q6 = random.next();
        const qreal q7 = random.next();
        const qreal speed = 0.5 + 1.2 * q3;
        // Multiplying two draws favours small flakes: both at 0.5 give 1.6, where a single draw
        // would give 2.4.
        const qreal radius = 0.8 + 3.2 * q4 * q5;
        const qreal phase = twoPi * q6;
        const qreal x = q1 * w + kSway * std::sin(twoPi * t * speed + phase);
        // The whole part is dropped so that a flake leaving the bottom re-enters at the top: a
        // start of 0.8 with speed 1.1 at t = 0.5 gives 1.35, hence 0.35 of the height. fmod keeps
        // the sign, so a negative t needs the correction below.
        qreal fall = std::fmod(q2 + t * speed, 1.0);
        if (fall < 0)
            fall += 1;
        painter.setOpacity(0.18 + 0.5 * q7);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(x, fall * h), radius, radius);
    }
    painter.setOpacity(kSparkleOpacity);
    // These places do not depend on t, but they follow the flakes' draws, so another flake count
    // moves them.
    for (int i = 0; i < kSparkles; ++i) {
        const qreal q1 = random.next();
        const qreal q2 = random.next();
        const qreal q3 = random.next();
        Sparkle::paintAt(painter, QPointF(q1 * w, 0.88 * q2 * h), 4 + 5 * q3, xmas::gold);
    }
    painter.restore();
}

qreal SnowFall::value() const
{
    if (!startedAt_.isValid())
        return 0;
    // A clock set back before the start counts as no time passed, which keeps the result from 0 up
    // to but not including 1.
    const qint64 elapsed = std::max<qint64>(0, startedAt_.msecsTo(clock_.now()));
    return qreal(elapsed % kLoop.count()) / qreal(kLoop.count());
}

void SnowFall::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, size(), value(), flakes_);
}

void SnowFall::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The loop counts from the first show; a later show picks it up where the clock has got to.
    if (!startedAt_.isValid())
        startedAt_ = clock_.now();
    if (!frames_)
        frames_ = clock_.periodic(kFrame, [this] { update(); });
}

void SnowFall::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The empty handle lets the next show start a new periodic callback, while startedAt_ is kept.
    frames_.reset();
}

} // namespace lumivare
