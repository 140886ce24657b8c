/*
 * A widget shell around LumivareMarkPainter: it stores size, colour and dot progress, and builds a
 * fresh painter from them for each paint and comparison.
 */
#include "ui/brand/lumivare_mark.h"

#include <QPainter>

#include <cmath>

namespace lumivare::ui {

LumivareMark::LumivareMark(qreal size, std::optional<QColor> color, qreal dot, QWidget *parent)
    : QWidget(parent), size_(size), color_(color), dot_(dot)
{
    setObjectName(QStringLiteral("lumivare-mark"));
    // Rounded up so a fractional mark is not cut off: size 40.5 gives a 41-pixel widget.
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
}

LumivareMarkPainter LumivareMark::painter() const
{
    return LumivareMarkPainter(color_.value_or(palette().color(QPalette::WindowText)), dot_);
}

void LumivareMark::setDot(qreal dot)
{
    change(color_, dot);
}

void LumivareMark::setColor(std::optional<QColor> color)
{
    change(color, dot_);
}

// Compares the painters before and after with the colour resolved, so replacing "no colour" by the
// palette's own text colour causes no repaint.
void LumivareMark::change(std::optional<QColor> color, qreal dot)
{
    const LumivareMarkPainter old = painter();
    color_ = color;
    dot_ = dot;
    if (painter().shouldRepaint(old))
        update();
}

QSize LumivareMark::sizeHint() const
{
    const int side = int(std::ceil(size_));
    return {side, side};
}

void LumivareMark::paintEvent(QPaintEvent *)
{
    QPainter canvas(this);
    painter().paint(canvas, QSizeF(size_, size_));
}

} // namespace lumivare::ui
