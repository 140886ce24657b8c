/*
 * Measures, paints and handles clicks for a push button whose colours and label style come from
 * two subclasses. The spec holds the label, action, glyph and least height, and setSpec is the way
 * in for the constructor as well. Theme, skin and lift are looked up from the widget's place
 * whenever they are needed, so none of them is stored. labelStyle takes its colour from face in
 * both subclasses, so face must not call labelStyle.
 */
#include "kiosk/controls/kiosk_buttons.h"

#include "kiosk/controls/kiosk_lift.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lumivare {

namespace {

constexpr qreal kGlyphGap = 12;
// The height from which the primary label is large: 88 gives 28, 87 gives 24.
constexpr qreal kPrimaryBigFrom = 88;

// Starts from the theme's large label style, or a default style where no theme is found, then
// replaces the size, weight, spacing, line height and colour.
ui::TextStyle buttonText(const QWidget *place, qreal size, int weight, const QColor &color)
{
    const ui::StudioThemeData *theme = ui::StudioTheme::find(place);
    ui::TextStyle style = theme ? theme->text.labelLarge : ui::TextStyle{};
    style.size = size;
    style.weight = weight;
    style.letterSpacing = 0;
    style.height = 0;
    style.color = color;
    return style;
}

const ui::StudioColors &colorsAt(const QWidget *place)
{
    // Static because the function returns a reference, which has to outlive the call.
    static const ui::StudioColors fallback = ui::StudioColors::light();
    const ui::StudioThemeData *theme = ui::StudioTheme::find(place);
    return theme ? theme->colors : fallback;
}

} // namespace

KioskButton::KioskButton(KioskButtonSpec spec, qreal padding, qreal glyphSize, QWidget *parent)
    : QAbstractButton(parent), padding_(padding), glyphSize_(glyphSize)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A copy: the action may replace this button's spec, or the button itself.
        const std::function<void()> action = spec_.onPressed;
        if (action)
            action();
    });
    // labelStyle and face are pure virtual while this constructor runs, so nothing here may
    // measure or paint the button.
    setSpec(std::move(spec));
}

void KioskButton::setSpec(KioskButtonSpec spec)
{
    // The lines below read spec_, as the parameter has been moved from.
    spec_ = std::move(spec);
    setText(spec_.label);
    setEnabled(bool(spec_.onPressed));
    updateGeometry();
    update();
}

// The widget's rectangle less the room of the lift's shadow; without a lift, the whole rectangle.
QRectF KioskButton::faceRect() const
{
    const std::optional<LiftShadow> lift = LiftShadow::at(this);
    return QRectF(rect()).marginsRemoved(lift ? QMarginsF(lift->room()) : QMarginsF());
}

QSize KioskButton::sizeHint() const
{
    const QFontMetricsF metrics(labelStyle().font());
    // A primary button with a glyph and a label 100 wide asks for 2 * 48 + 100 + 30 + 12 = 238,
    // plus the lift's room. The gap of 12 counts only when there is both a glyph and a label.
    qreal width = 2 * padding_ + metrics.horizontalAdvance(spec_.label);
    if (spec_.icon)
        width += glyphSize_ + (spec_.label.isEmpty() ? 0 : kGlyphGap);
    const qreal height = std::max({spec_.height, metrics.height(), glyphSize_});
    const std::optional<LiftShadow> lift = LiftShadow::at(this);
    const QMargins room = lift ? lift->room() : QMargins();
    return {int(std::ceil(width)) + room.left() + room.right(), int(std::ceil(height)) + room.top() + room.bottom()};
}

bool KioskButton::event(QEvent *event)
{
    // The label's font and the lift's room depend on where the button stands and how it is styled,
    // so after these changes the layout has to ask for the size hint again.
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
        updateGeometry();
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

// QAbstractButton asks this on press and on release, so letting go over the shadow does not click.
bool KioskButton::hitButton(const QPoint &position) const
{
    return faceRect().contains(QPointF(position));
}

void KioskButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = faceRect();
    const qreal radius = KioskSkinContext::skin(this).controlRadiusOrDefault();
    // The shadow comes first, so that the face covers the part beneath it.
    if (const std::optional<LiftShadow> lift = LiftShadow::at(this))
        lift->paint(painter, box);
    const Face look = face();
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.fill);
    painter.drawRoundedRect(box, radius, radius);
    if (look.outline.isValid() && look.outlineWidth > 0) {
        // A pen straddles its path, so the path moves in by half the width and the stroke stays
        // inside the face: an outline of 2 is drawn 1 inside, with a radius smaller by 1.
        const qreal half = look.outlineWidth / 2;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(look.outline, look.outlineWidth));
        painter.drawRoundedRect(box.adjusted(half, half, -half, -half), std::max<qreal>(0, radius - half),
                                std::max<qreal>(0, radius - half));
    }

    const ui::TextStyle style = labelStyle();
    const QFont font = style.font();
    const QFontMetricsF metrics(font);
    const qreal textWidth = metrics.horizontalAdvance(spec_.label);
    const qreal glyphRoom = spec_.icon ? glyphSize_ + (spec_.label.isEmpty() ? 0 : kGlyphGap) : 0;
    const qreal available = box.width() - 2 * padding_;
    // Content that is too wide is capped, so it starts at the left padding instead of spilling out
    // on both sides. On a secondary face 200 wide, 152 is available; a glyph with its gap (36) and
    // a label of 150 need 186, so x is 24 and the label gets the 116 from 60 to 176.
    const qreal contentWidth = std::min(available, glyphRoom + textWidth);
    qreal x = box.center().x() - contentWidth / 2;
    if (spec_.icon) {
        const QRectF glyph(x, box.center().y() - glyphSize_ / 2, glyphSize_, glyphSize_);
        ui::Glyph::paint(painter, glyph, *spec_.icon, look.foreground);
        x += glyphRoom;
    }
    painter.setFont(font);
    painter.setPen(look.foreground);
    const QRectF text(x, box.top(), std::max<qreal>(0, box.right() - padding_ - x), box.height());
    // The extra 0.5 keeps rounding from eliding a label that just fits.
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(spec_.label, Qt::ElideRight, text.width() + 0.5));
}

KioskPrimaryButton::KioskPrimaryButton(KioskButtonSpec spec, QWidget *parent)
    : KioskButton(std::move(spec), 48, 30, parent)
{
}

ui::TextStyle KioskPrimaryButton::labelStyle() const
{
    const Face look = face();
    return buttonText(this, spec().height >= kPrimaryBigFrom ? 28 : 24, 700, look.foreground);
}

KioskButton::Face KioskPrimaryButton::face() const
{
    const ui::StudioColors &c = colorsAt(this);
    if (!isEnabled())
        return {.fill = KioskSkinContext::skin(this).softAccentOr(c.line), .foreground = c.textMuted};
    return {.fill = c.accent, .foreground = c.onAccent};
}

KioskSecondaryButton::KioskSecondaryButton(KioskButtonSpec spec, QWidget *parent)
    : KioskButton(std::move(spec), 24, 24, parent)
{
}

ui::TextStyle KioskSecondaryButton::labelStyle() const
{
    return buttonText(this, 18, 500, face().foreground);
}

KioskButton::Face KioskSecondaryButton::face() const
{
    const ui::StudioColors &c = colorsAt(this);
    const KioskSkin skin = KioskSkinContext::skin(this);
    // Only the foreground changes when the button is disabled; the fill and outline stay.
    return {.fill = c.surface,
            .outline = skin.framed ? skin.inkOr(c.text) : c.line,
            .outlineWidth = 2,
            .foreground = isEnabled() ? c.text : c.textMuted};
}

} // namespace lumivare
