/*
 * Small painted widgets and a text helper for the Christmas screens. The widgets draw themselves
 * from values fixed at construction; TurnedOrnament also keeps a hidden ornament as its child and
 * has it paint through a turned and scaled painter.
 */
#include "kiosk/skins/christmas_screen_parts.h"

#include "kiosk/controls/kiosk_studio.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace lumivare {

void XmasPressBlock::mousePressEvent(QMouseEvent *event)
{
    // An ignored press would go on to the parent, and the release would follow it there.
    event->accept();
}

TurnedOrnament::TurnedOrnament(XmasOrnament *ornament, QSizeF shown, qreal angle, QWidget *parent)
    : QWidget(parent), ornament_(ornament), shown_(shown), angle_(angle)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ornament_->setParent(this);
    ornament_->hide();
    // The diagonal is the widest extent at any angle, plus 2 to spare: 30 by 40 gives 50 + 2 = 52.
    const int side = int(std::ceil(std::hypot(shown.width(), shown.height()))) + 2;
    setFixedSize(side, side);
}

QPointF TurnedOrnament::ornamentAt() const
{
    return {(width() - shown_.width()) / 2, (height() - shown_.height()) / 2};
}

void TurnedOrnament::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(angle_ * 180 / std::numbers::pi);
    painter.translate(-shown_.width() / 2, -shown_.height() / 2);
    const QSizeF design = ornament_->sizeHint();
    // Scales the ornament's own design size to the shown one.
    painter.scale(shown_.width() / design.width(), shown_.height() / design.height());
    ornament_->paintDesign(painter);
}

XmasBox::XmasBox(QColor fill, QColor border, qreal borderWidth, qreal radius, QWidget *parent)
    : QWidget(parent), fill_(fill), border_(border), borderWidth_(borderWidth), radius_(radius)
{
}

void XmasBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so half its width is inset to keep the border from being
    // clipped.
    const qreal half = borderWidth_ / 2;
    painter.setPen(borderWidth_ > 0 ? QPen(border_, borderWidth_) : QPen(Qt::NoPen));
    painter.setBrush(fill_);
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius_, radius_);
}

QString xmasStudioLine(const QWidget *place)
{
    return (KioskStudio::of(place) + QStringLiteral(" · SELFBOOTH")).toUpper();
}

} // namespace lumivare
