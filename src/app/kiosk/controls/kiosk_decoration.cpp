/*
 * Turns a skin and a palette into plain values that describe a card or a page backdrop, and paints
 * them. cardDecoration and backdropDecoration resolve the skin's choices once; the resulting
 * structs hold colours and sizes only, so they can be compared and painted without the skin. Card
 * fill, shadow and border share one rounded shape from roundedBox.
 */
#include "kiosk/controls/kiosk_decoration.h"

#include "kiosk/looks/kiosk_skin.h"
#include "ui/theme/studio_colors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lumivare {

namespace {

QPainterPath roundedBox(const QRectF &box, qreal radius)
{
    QPainterPath path;
    // Limits the radius to half the shorter side: 50 on a 60 x 40 box becomes 20. The box needs
    // sides of at least 0, since std::clamp requires its lower bound not to exceed the upper.
    const qreal corner = std::clamp<qreal>(radius, 0, std::min(box.width(), box.height()) / 2);
    path.addRoundedRect(box, corner, corner);
    return path;
}

} // namespace

void CardDecoration::paint(QPainter &painter, const QRectF &box) const
{
    // Pen, brush and render hint change below; the caller gets its own back at the restore.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (shadow) {
        painter.setBrush(shadow->color);
        // The whole shape is filled, also beneath the card, so a translucent fill lets the shadow
        // show through.
        painter.drawPath(roundedBox(box.translated(shadow->offset), radius));
    }
    painter.setBrush(fill);
    painter.drawPath(roundedBox(box, radius));
    if (border && border->width > 0) {
        // The border lies inside the box, as the card's size promises.
        const qreal half = border->width / 2;
        QPen pen(border->color, border->width);
        // Keeps the corners of the border sharp when the radius is 0.
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedBox(box.adjusted(half, half, -half, -half), std::max<qreal>(0, radius - half)));
    }
    painter.restore();
}

QMarginsF CardDecoration::shadowRoom() const
{
    if (!shadow)
        return {};
    // Only the sides the shadow moves towards need room: an offset of (6, -4) gives 6 on the
    // right, 4 at the top and 0 elsewhere.
    const QPointF o = shadow->offset;
    return QMarginsF(std::max<qreal>(0, -o.x()), std::max<qreal>(0, -o.y()), std::max<qreal>(0, o.x()),
                     std::max<qreal>(0, o.y()));
}

CardDecoration cardDecoration(const KioskSkin &skin, const ui::StudioColors &palette, std::optional<QColor> fill,
                              std::optional<qreal> radius)
{
    CardDecoration card;
    card.fill = fill.value_or(skin.cardFillOr(palette.surface));
    card.radius = radius.value_or(skin.radius);
    // One ink for both border and shadow.
    const QColor ink = skin.inkOr(palette.text);
    if (skin.hasBorder())
        card.border = CardDecoration::Border{ink, skin.borderWidth};
    if (skin.hasShadow())
        card.shadow = CardDecoration::Shadow{ink, skin.shadowOffset};
    return card;
}

QRadialGradient Backdrop::gradient(const QRectF &page) const
{
    // On a 1280 x 800 page the centre is (640 - 128, 400 - 140) = (512, 260) and the radius is
    // 1000.
    const QPointF centre(page.center().x() - 0.2 * page.width() / 2, page.center().y() - 0.35 * page.height() / 2);
    QRadialGradient gradient(centre, 1.25 * std::min(page.width(), page.height()));
    gradient.setColorAt(0, glow);
    gradient.setColorAt(1, rim);
    // Parts of the page farther out than the radius take the rim colour.
    gradient.setSpread(QGradient::PadSpread);
    return gradient;
}

void Backdrop::paint(QPainter &painter, const QRectF &page) const
{
    painter.fillRect(page, gradient(page));
}

std::optional<Backdrop> backdropDecoration(const KioskSkin &skin)
{
    if (!skin.backdrop)
        return std::nullopt;
    // glow() is dereferenced without a check, so a skin with a backdrop must also yield a glow.
    return Backdrop{*skin.glow(), *skin.backdrop};
}

} // namespace lumivare
