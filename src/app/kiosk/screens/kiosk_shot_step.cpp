/*
 * Paints a square button from the theme, or from the dark palette where no theme is found. The
 * paint handler reads the enabled state and the layout direction each time, so neither is stored.
 */
#include "kiosk/screens/kiosk_shot_step.h"

#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QPainter>

namespace lumivare {

namespace {

constexpr qreal kGlyphShare = 0.53;
constexpr qreal kBorder = 2;
constexpr qreal kRadius = 8;
constexpr qreal kDisabledGlyph = 0.4;

} // namespace

ShotStepButton::ShotStepButton(char32_t glyph, int size, QWidget *parent) : QAbstractButton(parent), glyph_(glyph)
{
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
}

void ShotStepButton::paintEvent(QPaintEvent *)
{
    const ui::StudioColors colours =
        ui::StudioTheme::find(this) ? ui::StudioTheme::colors(this) : ui::StudioColors::dark();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(isEnabled() ? colours.text : colours.line, kBorder));
    painter.setBrush(Qt::NoBrush);
    // Pulled in by half the border's width, so the stroke is not cut off at the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRadius, kRadius);
    const qreal glyph = kGlyphShare * width();
    const QRectF box((width() - glyph) / 2, (height() - glyph) / 2, glyph, glyph);
    QColor ink = colours.text;
    if (!isEnabled())
        ink.setAlphaF(kDisabledGlyph);
    // Maps x to width - x. The box is centred and so stays in place while the glyph in it flips;
    // the border is already drawn.
    if (layoutDirection() == Qt::RightToLeft) {
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    ui::Glyph::paint(painter, box, glyph_, ink);
}

} // namespace lumivare
