/*
 * Paints the still part of the Christmas screens and stacks the moving and interactive parts over
 * it. paintGround fills an area with the gradient and, when asked, lets ChristmasDrift::paint draw
 * the banks in a band along the bottom. The backdrop runs it only when its cached picture no
 * longer fits, then copies that picture on each repaint. Snow and content are child widgets kept
 * at the full size by resizeEvent.
 */
#include "kiosk/skins/christmas_backdrop.h"

#include "kiosk/skins/snow_fall.h"
#include "kiosk/skins/xmas_colors.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace lumivare {

namespace {

struct Bank {
    qreal a, b, c, d;
    qreal opacity;
};

// The fields a to d are shares of the height measured from the top, so a smaller value is a higher
// crest. With 0.56, 0.22, 0.51, 0.8 and a height of 90 the left edge starts at y 50.4. The last
// control point lies at -2.7, above the band, but a quadratic curve only leans towards its control
// point, so the crest stays inside at about 21.6.
QPainterPath bank(const Bank &k, qreal w, qreal h)
{
    QPainterPath path(QPointF(0, h));
    path.lineTo(0, k.a * h);
    path.quadTo(0.16 * w, k.b * h, 0.33 * w, k.c * h);
    path.quadTo(0.5 * w, k.d * h, 0.67 * w, k.b * h);
    path.quadTo(0.84 * w, (k.b - 0.25) * h, w, k.c * h);
    path.lineTo(w, h);
    path.closeSubpath();
    return path;
}

} // namespace

ChristmasDrift::ChristmasDrift(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(kHeight);
}

void ChristmasDrift::paint(QPainter &painter, QSizeF size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Bank &k : {Bank{0.56, 0.22, 0.51, 0.8, 0.12}, Bank{0.71, 0.44, 0.69, 0.93, 0.16}})
        painter.fillPath(bank(k, size.width(), size.height()), xmas::withAlpha(xmas::cream, k.opacity));
    painter.restore();
}

void ChristmasDrift::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, size());
}

ChristmasBackdrop::ChristmasBackdrop(QWidget *content, bool drift, Clock &clock, QWidget *parent)
    : QWidget(parent), content_(content), drift_(drift)
{
    // Qt no longer clears the background before a paint, so paintEvent has to cover every pixel of
    // its region; the opaque ground picture does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    snow_ = new SnowFall(clock, this);
    if (content_) {
        content_->setParent(this);
        content_->raise();
    }
}

void ChristmasBackdrop::paintGround(QPainter &painter, QSizeF size, bool drift)
{
    const qreal w = size.width();
    const qreal h = size.height();
    if (w <= 0 || h <= 0)
        return;
    // The centre is given in alignment units (-1..1 across the area), the radius as a share of
    // the area's shorter side.
    const QPointF centre(w / 2 * (1 - 0.2), h / 2 * (1 - 0.36));
    QRadialGradient gradient(centre, 1.25 * std::min(w, h));
    gradient.setColorAt(0, QColor(0xFF1D5A43));
    gradient.setColorAt(0.48, QColor(0xFF123F30));
    gradient.setColorAt(1, QColor(0xFF0D3326));
    painter.fillRect(QRectF(QPointF(0, 0), size), gradient);
    if (drift) {
        painter.save();
        painter.translate(0, h - ChristmasDrift::kHeight);
        ChristmasDrift::paint(painter, QSizeF(w, ChristmasDrift::kHeight));
        painter.restore();
    }
}

void ChristmasBackdrop::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The cache is compared in device pixels, so a 400 x 300 widget at ratio 2 needs an 800 x 600
    // picture. Setting the ratio on the picture lets paintGround keep working in widget units.
    if (ground_.size() != pixels) {
        ground_ = QPixmap(pixels);
        ground_.setDevicePixelRatio(ratio);
        QPainter cache(&ground_);
        paintGround(cache, size(), drift_);
    }
    // One picture clipped to the region: drawing it rectangle by rectangle leaves seams where the
    // canvas's scale puts their edges between pixels.
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawPixmap(0, 0, ground_);
}

void ChristmasBackdrop::resizeEvent(QResizeEvent *)
{
    snow_->setGeometry(rect());
    if (content_)
        content_->setGeometry(rect());
}

} // namespace lumivare
