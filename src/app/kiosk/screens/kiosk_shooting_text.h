#pragma once

#include "ui/theme/studio_colors.h"

#include <QColor>
#include <QLabel>

namespace lumivare {

// The colours for texts on the black ground of the portrait and classic layouts: the theme's own
// while its text is light, else the dark palette's text colours, since a light look's dark text
// cannot be read on black.
ui::StudioColors onBlackColours(const QWidget *place);

// A plain-text label of the shooting screen at a pixel size, weight and colour.
QLabel *shootingLabel(QWidget *parent, qreal size, int weight, const QColor &colour, const QString &key = {});
// Sets the label's colour in place.
void setLabelColour(QLabel &label, const QColor &colour);
// Gives the widget a black glow behind its drawing (text over the live picture).
void addBlackGlow(QWidget &widget);

} // namespace lumivare
