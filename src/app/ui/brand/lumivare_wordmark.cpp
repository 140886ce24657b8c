#include "ui/brand/lumivare_wordmark.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lumivare::ui {

namespace {

const QString kName = QStringLiteral("Lumivare");

// The word is set once at a large reference size and scaled, so any fractional size draws and
// measures exactly in proportion.
constexpr int kReferenceSize = 200;

QFont referenceFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(kReferenceSize);
    font.setWeight(QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.04 * kReferenceSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

} // namespace

LumivareWordmark::LumivareWordmark(qreal size, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), size_(size), color_(color)
{
    setObjectName(QStringLiteral("lumivare-wordmark"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSizeF LumivareWordmark::measure(qreal size)
{
    const QFontMetricsF metrics(referenceFont());
    return {metrics.horizontalAdvance(kName) * size / kReferenceSize, size};
}

void LumivareWordmark::paint(QPainter &painter, QPointF topLeft, qreal size, const QColor &color)
{
    const QFont font = referenceFont();
    const QFontMetricsF metrics(font);
    // Line height 1.0: ascent and descent shrink alike to fit a line of the font size.
    const qreal baseline = kReferenceSize * metrics.ascent() / (metrics.ascent() + metrics.descent());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(topLeft);
    painter.scale(size / kReferenceSize, size / kReferenceSize);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QPointF(0, baseline), kName);
    painter.restore();
}

QSize LumivareWordmark::sizeHint() const
{
    const QSizeF size = measure(size_);
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void LumivareWordmark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QPointF(0, 0), size_, color_.value_or(palette().color(QPalette::WindowText)));
}

} // namespace lumivare::ui
