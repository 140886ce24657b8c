#pragma once

#include <QColor>
#include <QLabel>

namespace lumivare {

// A plain-text label of the shooting screen at a pixel size, weight and colour.
QLabel *shootingLabel(QWidget *parent, qreal size, int weight, const QColor &colour, const QString &key = {});
// Sets the label's colour in place.
void setLabelColour(QLabel &label, const QColor &colour);
// Gives the widget a black glow behind its drawing (text over the live picture).
void addBlackGlow(QWidget &widget);

} // namespace lumivare
