/*
 * Draws a turning arc whose angle comes from the time since it was shown, not from a count of
 * frames, so late ticks do not slow it. The periodic timer only asks for repaints, and is held
 * only between a show and a hide event.
 */
#include "ui/widgets/busy_spinner.h"

#include <QPainter>

namespace lumivare::ui {

namespace {

constexpr Milliseconds kFrame{33};
constexpr qint64 kTurnMs = 1000;

} // namespace

BusySpinner::BusySpinner(Clock &clock, int diameter, QWidget *parent) : QWidget(parent), clock_(clock)
{
    setObjectName(QStringLiteral("busy-spinner"));
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BusySpinner::setColor(const QColor &color)
{
    color_ = color;
    update();
}

void BusySpinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A repeated show event keeps the running timer and does not make the arc jump.
    if (frames_)
        return;
    startedAt_ = clock_.now();
    frames_ = clock_.periodic(kFrame, [this] { update(); });
}

void BusySpinner::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    frames_.reset();
}

void BusySpinner::paintEvent(QPaintEvent *)
{
    const qint64 elapsed = startedAt_.isValid() ? startedAt_.msecsTo(clock_.now()) : 0;
    // At 1250 ms the turn is 0.25, which puts the arc's start at 3 o'clock instead of 12.
    const qreal turn = double(elapsed % kTurnMs) / kTurnMs;
    const qreal side = qMin(width(), height());
    const qreal pen = qMax(2.0, side / 10);
    // The pen is centred on its path, so the ring is inset by half a pen: side 18 gives pen 2 and
    // a ring 16 wide from 1.
    const QRectF ring(pen / 2, pen / 2, side - pen, side - pen);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color_, pen, Qt::SolidLine, Qt::RoundCap));
    // Angles in sixteenths of a degree, counter-clockwise: a three-quarter arc turning clockwise.
    const int start = qRound((90 - turn * 360) * 16);
    painter.drawArc(ring, start, -270 * 16);
}

} // namespace lumivare::ui
