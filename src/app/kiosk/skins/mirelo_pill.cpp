/*
 * Paints a small rounded label with an optional dot and icon, which acts as a button when its spec
 * has a tap. Paddings, gaps and marks are shares of the text size, so the pill scales as a whole.
 * sizeHint adds up the same steps that paintEvent walks through from left to right; a change to
 * one needs the same change in the other.
 */
#include "kiosk/skins/mirelo_pill.h"

#include "kiosk/skins/mirelo_caps.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

// Shares of the text size: at size 10 the side padding is 11, the dot 6 and the icon 14.
constexpr qreal kPadAcross = 1.1;
constexpr qreal kPadUpDown = 0.55;
constexpr qreal kApart = 0.6;
constexpr qreal kDot = 0.6;
constexpr qreal kIcon = 1.4;

ui::StudioColors coloursAt(const QWidget *place)
{
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::light();
}

} // namespace

MireloPill::MireloPill(MireloPillSpec spec, QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Looks at the current spec, so a tap replaced through setSpec takes effect without
        // reconnecting.
        if (spec_.tap)
            spec_.tap();
    });
    setSpec(std::move(spec));
}

void MireloPill::setSpec(MireloPillSpec spec)
{
    spec_ = std::move(spec);
    setText(shownLabel());
    // A pill without an action is a label: taps go to what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents, !spec_.tap);
    setCursor(spec_.tap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The size is fixed from the spec just stored, so it must come after spec_ is set. A layout
    // can then neither stretch nor squeeze the pill.
    setFixedSize(sizeHint());
    update();
}

QString MireloPill::shownLabel() const
{
    return spec_.label.toUpper();
}

QSize MireloPill::sizeHint() const
{
    const qreal s = spec_.size;
    const QFontMetricsF metrics(mireloCaps(this, s).font());
    // At size 10, a label 50 wide with a dot takes 22 + 50 + 12 = 84 before the shadow.
    qreal width = 2 * kPadAcross * s + metrics.horizontalAdvance(shownLabel());
    if (spec_.dot)
        width += (kDot + kApart) * s;
    if (spec_.icon)
        width += (kIcon + kApart) * s;
    // The tallest part sets the height: at size 10 an icon of 14 beats text 12.3 high, giving 11 +
    // 14 = 25.
    const qreal content = std::max({metrics.height(), spec_.icon ? kIcon * s : 0.0, spec_.dot ? kDot * s : 0.0});
    const qreal height = 2 * kPadUpDown * s + content;
    // The shadow's room is added for a filled pill too, though it draws none, so both kinds have
    // the same size.
    return {int(std::ceil(width)) + kShadow, int(std::ceil(height)) + kShadow};
}

void MireloPill::paintEvent(QPaintEvent *)
{
    const ui::StudioColors colours = coloursAt(this);
    const qreal s = spec_.size;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0, 0, -kShadow, -kShadow);
    const qreal radius = box.height() / 2;
    // Half the border is taken off so that the stroke stays within the box.
    const QRectF inside = box.adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2);
    if (!spec_.filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.accent);
        painter.drawRoundedRect(inside.translated(kShadow, kShadow), radius, radius);
    }
    painter.setPen(QPen(colours.accent, kBorder));
    painter.setBrush(spec_.filled ? colours.accent : colours.surface);
    painter.drawRoundedRect(inside, radius, radius);

    const QColor ink = spec_.filled ? colours.onAccent : colours.text;
    // x is the left edge of the next part; a dot or icon moves it on by its own width and one gap.
    qreal x = box.left() + kPadAcross * s;
    const qreal middle = box.center().y();
    if (spec_.dot) {
        painter.setPen(Qt::NoPen);
        // The dot brings its own colour, while icon and label share the ink.
        painter.setBrush(*spec_.dot);
        painter.drawEllipse(QRectF(x, middle - kDot * s / 2, kDot * s, kDot * s));
        x += (kDot + kApart) * s;
    }
    if (spec_.icon) {
        ui::Glyph::paint(painter, QRectF(x, middle - kIcon * s / 2, kIcon * s, kIcon * s), *spec_.icon, ink);
        x += (kIcon + kApart) * s;
    }
    painter.setFont(mireloCaps(this, s).font());
    painter.setPen(ink);
    // The label may use everything up to the box's edge, padding included, so rounding does not
    // cut it.
    painter.drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     shownLabel());
}

} // namespace lumivare
