/*
 * Lays out and paints the mark and the word mark as one widget. geometryFor() is the single source
 * of positions: the size hint and the painting both derive from it, so they cannot drift apart.
 */
#include "ui/brand/lumivare_lockup.h"

#include "ui/brand/lumivare_wordmark.h"
#include "ui/brand/mark_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumivare::ui {

LumivareLockup::LumivareLockup(qreal size, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), size_(size), color_(color)
{
    setObjectName(QStringLiteral("lumivare-lockup"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// For size 100 the gap is 22 and the word 72 high, so the line is 100 high, the mark starts at (0,
// 0) and the word at (122, 14).
LockupGeometry LumivareLockup::geometryFor(qreal size)
{
    LockupGeometry g;
    g.gap = 0.22 * size;
    g.wordSize = 0.72 * size;
    const QSizeF word = LumivareWordmark::measure(g.wordSize);
    const qreal height = std::max(size, word.height());
    g.mark = QRectF(0, (height - size) / 2, size, size);
    g.word = QRectF(QPointF(size + g.gap, (height - word.height()) / 2), word);
    g.total = QSizeF(g.word.right(), height);
    return g;
}

QSize LumivareLockup::sizeHint() const
{
    const QSizeF total = geometryFor(size_).total;
    return {int(std::ceil(total.width())), int(std::ceil(total.height()))};
}

void LumivareLockup::paintEvent(QPaintEvent *)
{
    const LockupGeometry g = geometryFor(size_);
    // Resolved at each paint, so a lockup without its own colour follows the palette.
    const QColor color = color_.value_or(palette().color(QPalette::WindowText));
    QPainter painter(this);
    painter.save();
    // The mark painter draws from the origin, whereas the word mark takes its corner as an
    // argument; hence the restore between them.
    painter.translate(g.mark.topLeft());
    LumivareMarkPainter(color, 1).paint(painter, g.mark.size());
    painter.restore();
    LumivareWordmark::paint(painter, g.word.topLeft(), g.wordSize, color);
}

} // namespace lumivare::ui
