/*
 * Places and paints a grid of thirds. A frame passed to offer supplies the aspect ratio, and place
 * turns that ratio into the widget's geometry, from which paintEvent derives the lines. A newly
 * measured shape takes effect at the next call of place.
 */
#include "ui/widgets/thirds_over_frame.h"

#include "ui/widgets/live_view_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace lumivare::ui {

namespace {

// Thin enough that the picture stays visible through the lines.
const QColor kLineColor(255, 255, 255, qRound(0.45 * 255));

} // namespace

ThirdsOverFrame::ThirdsOverFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("live-view-grid"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ThirdsOverFrame::offer(const QByteArray &frame)
{
    if (aspect_)
        return;
    const QSize size = liveViewFrameSize(frame);
    // An unreadable or empty size leaves aspect_ unset, so a later frame is tried; it also keeps a
    // zero height out of the division.
    if (size.isValid() && !size.isEmpty())
        aspect_ = double(size.width()) / size.height();
}

void ThirdsOverFrame::place(const QRect &area, int quarterTurns)
{
    const double aspect = aspect_.value_or(kAssumedAspect);
    // The aspect is that of the unturned frame, so a single quarter turn swaps the sides: 1.5 to 1
    // becomes 1 to 1.5.
    const QSizeF shape = quarterTurns % 2 == 1 ? QSizeF(1, aspect) : QSizeF(aspect, 1);
    setGeometry(fitInside(shape, area));
}

void ThirdsOverFrame::paintEvent(QPaintEvent *)
{
    const qreal w = width(), h = height();
    // One path of four bars, so the crossings are not painted twice.
    QPainterPath lines;
    // With the default odd-even rule the four crossings, covered by two bars each, would be holes.
    lines.setFillRule(Qt::WindingFill);
    for (const qreal third : {1.0 / 3, 2.0 / 3}) {
        lines.addRect(QRectF(qRound(w * third), 0, 1, h));
        lines.addRect(QRectF(0, qRound(h * third), w, 1));
    }
    QPainter painter(this);
    painter.fillPath(lines.simplified(), kLineColor);
}

} // namespace lumivare::ui
