/*
 * Lays a hard shadow under a child widget when the skin around it is framed. The shadow is worked
 * out afresh from the skin both when margins are set and when painting, so nothing is cached; the
 * margins leave free the strip that the shadow covers beyond the child.
 */
#include "kiosk/controls/kiosk_lift.h"

#include "kiosk/controls/kiosk_skin_context.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lumivare {

namespace {

constexpr qreal kLiftShare = 0.8;

} // namespace

std::optional<LiftShadow> LiftShadow::at(const QWidget *place, std::optional<qreal> radius)
{
    const KioskSkin skin = KioskSkinContext::skin(place);
    if (!skin.framed)
        return std::nullopt;
    const ui::StudioThemeData *theme = ui::StudioTheme::find(place);
    const QColor text = theme ? theme->colors.text : QColor(Qt::black);
    // A given radius of 0 is kept and means square corners; only a missing one falls back to the
    // skin.
    return LiftShadow{.color = skin.inkOr(text),
                      .offset = skin.shadowOffset * kLiftShare,
                      .radius = radius.value_or(skin.controlRadiusOrDefault())};
}

QMargins LiftShadow::room() const
{
    // A shadow to the right and down needs room only there: an offset of 3.2 gives 4, and the
    // negated sides give 0. The small subtraction keeps a rounding error such as 4.0000000001 from
    // taking 5.
    const auto up = [](qreal v) { return int(std::ceil(std::max<qreal>(0, v) - 1e-6)); };
    return {up(-offset.x()), up(-offset.y()), up(offset.x()), up(offset.y())};
}

void LiftShadow::paint(QPainter &painter, const QRectF &box) const
{
    // Without an offset the shadow would lie wholly under the box.
    if (offset.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(box.translated(offset), radius, radius);
    painter.restore();
}

KioskLift::KioskLift(QWidget *child, std::optional<qreal> radius, QWidget *parent)
    : QWidget(parent), child_(child), radius_(radius)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (child_)
        column->addWidget(child_);
    placeRoom();
}

void KioskLift::placeRoom()
{
    const std::optional<LiftShadow> shadow = LiftShadow::at(this, radius_);
    layout()->setContentsMargins(shadow ? shadow->room() : QMargins());
    update();
}

// A new parent can bring another skin, and so another shadow; the margins must follow it or the
// shadow would be cut off.
bool KioskLift::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        placeRoom();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void KioskLift::paintEvent(QPaintEvent *)
{
    if (!child_)
        return;
    // Qt paints a parent before its children, so the child covers all but the part that sticks
    // out.
    if (const std::optional<LiftShadow> shadow = LiftShadow::at(this, radius_)) {
        QPainter painter(this);
        shadow->paint(painter, QRectF(child_->geometry()));
    }
}

} // namespace lumivare
