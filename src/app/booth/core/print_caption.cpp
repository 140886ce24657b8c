/*
 * Breaks a caption into lines that fit a width, picks a readable text colour for the paper and
 * paints the lines as a centred block. The strip caption runs through all three steps, while other
 * callers can use the line breaking and painting separately with their own font and pen. The same
 * font must go to both, since the breaks depend on its metrics.
 */
#include "booth/core/print_caption.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

// Undoes the sRGB transfer curve of a channel from 0 to 1: a straight line near black, a power
// curve above it.
double linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor &colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

QColor captionColor(const QColor &background)
{
    // Luminance is not the plain channel value: mid grey 128 comes to about 0.22 and gets white
    // text, while grey 170 just passes 0.4 and gets dark text.
    return relativeLuminance(background) >= 0.4 ? QColor::fromRgba(0xFF1A1A1A) : QColor(Qt::white);
}

QStringList captionLines(const QString &text, const QFont &font, double width, int maxLines)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    QList<std::pair<int, int>> spans; // start and length of each line
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's length is read, because setting it is what
        // decides how much text the line takes.
        line.setLineWidth(width);
        spans.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();

    QStringList lines;
    for (int i = 0; i < spans.size() && i < maxLines; ++i)
        lines.append(text.mid(spans[i].first, spans[i].second).trimmed());
    // The guard on maxLines keeps spans[maxLines - 1] and lines.last() valid when no line is
    // allowed.
    if (spans.size() > maxLines && maxLines > 0) {
        // The last line holds what is left, cut to the width with an ellipsis.
        const QString rest = text.mid(spans[maxLines - 1].first).trimmed();
        lines.last() = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
        // Eliding returns a text that fits unchanged, so the mark is added here to show that the
        // caption was cut.
        if (!lines.last().endsWith(QChar(0x2026)))
            lines.last() += QChar(0x2026);
    }
    return lines;
}

void paintLines(QPainter &painter, const QStringList &lines, const QFont &font, const QRectF &rect)
{
    const double lineHeight = QFontMetricsF(font).height();
    // Two lines of 30 in a rectangle 100 high start 20 below its top; a block taller than the
    // rectangle sticks out equally above and below.
    double y = rect.top() + (rect.height() - lineHeight * lines.size()) / 2;
    painter.setFont(font);
    painter.setLayoutDirection(Qt::LeftToRight);
    for (const QString &line : lines) {
        painter.drawText(QRectF(rect.left(), y, rect.width(), lineHeight),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, line);
        y += lineHeight;
    }
}

void paintCaption(QPainter &painter, const QString &text, const QRectF &rect, const QColor &background,
                  std::optional<double> size)
{
    QFont font;
    // A 552 × 240 footer gives min(62.4, 66.24), rounded to 62 pixels.
    const double pixels = size.value_or(std::min(0.26 * rect.height(), 0.12 * rect.width()));
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    const QStringList lines = captionLines(text, font, rect.width(), size ? 1 : 2);
    painter.save();
    painter.setPen(captionColor(background));
    paintLines(painter, lines, font, rect);
    painter.restore();
}

} // namespace lumivare
