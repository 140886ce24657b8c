/*
 * Picks text colours that stay readable on black and builds the labels that use them. Font and
 * colour are set on the label itself through QFont and QPalette, so setLabelColour can recolour a
 * label later without touching its size or weight.
 */
#include "kiosk/screens/kiosk_shooting_text.h"

#include "ui/theme/studio_theme.h"

#include <QGraphicsDropShadowEffect>

namespace lumivare {

namespace {

constexpr qreal kGlowBlur = 12;

constexpr float kLightText = 0.5f;

} // namespace

ui::StudioColors onBlackColours(const QWidget *place)
{
    if (!ui::StudioTheme::find(place))
        return ui::StudioColors::dark();
    ui::StudioColors colours = ui::StudioTheme::colors(place);
    // Lightness runs from 0 for black to 1 for white: text of #202020 is about 0.13 and gets
    // replaced, #E0E0E0 is about 0.88 and stays. The theme's other colours are kept either way.
    if (colours.text.lightnessF() < kLightText) {
        const ui::StudioColors dark = ui::StudioColors::dark();
        colours.text = dark.text;
        colours.textMuted = dark.textMuted;
    }
    return colours;
}

QLabel *shootingLabel(QWidget *parent, qreal size, int weight, const QColor &colour, const QString &key)
{
    auto *label = new QLabel(parent);
    if (!key.isEmpty())
        label->setObjectName(key);
    // Without this, a text that looks like markup would be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(qRound(size));
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    setLabelColour(*label, colour);
    return label;
}

void setLabelColour(QLabel &label, const QColor &colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

void addBlackGlow(QWidget &widget)
{
    auto *glow = new QGraphicsDropShadowEffect(&widget);
    glow->setColor(Qt::black);
    glow->setBlurRadius(kGlowBlur);
    // No offset, so the blur spreads evenly on all sides instead of falling as a shadow.
    glow->setOffset(0, 0);
    widget.setGraphicsEffect(glow);
}

} // namespace lumivare
