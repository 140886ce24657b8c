/*
 * Wraps a text into a limited number of lines, paints them and reports a height that depends on
 * the width. The setters store text or style, then ask for a new layout and a repaint. No lines
 * are cached: the height and the painting both come from linesFor, so the space asked for matches
 * the lines drawn at that width.
 */
#include "kiosk/screens/kiosk_clamped_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace lumivare {

KioskClampedText::KioskClampedText(int maxLines, QWidget *parent) : QWidget(parent), maxLines_(std::max(1, maxLines))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void KioskClampedText::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    updateGeometry();
    update();
}

void KioskClampedText::setTextStyle(const ui::TextStyle &style)
{
    if (style == style_)
        return;
    style_ = style;
    updateGeometry();
    update();
}

qreal KioskClampedText::lineHeight() const
{
    // The taller of the style's and the font's height, so that a tight style does not make lines
    // overlap.
    return std::max(style_.lineHeight(), QFontMetricsF(style_.font()).height());
}

QStringList KioskClampedText::linesFor(qreal width) const
{
    QStringList lines;
    if (text_.isEmpty() || width <= 0)
        return lines;
    const QFont font = style_.font();
    QTextLayout layout(text_, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lastStart = 0;
    bool more = false;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // One line past the limit is laid out just to learn whether text is left: with a limit of
        // 2, a valid third line sets more and is not kept.
        if (lines.size() == maxLines_) {
            more = true;
            break;
        }
        lastStart = line.textStart();
        lines.append(text_.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // Rebuilt from the last kept line's start to the end of the text, so that the ellipsis stands
    // for all that was cut.
    if (more)
        lines.last() = QFontMetricsF(font).elidedText(text_.mid(lastStart).simplified(), Qt::ElideRight, width);
    return lines;
}

int KioskClampedText::heightForWidth(int width) const
{
    // Empty text or a zero width still takes the height of one line.
    const qsizetype count = std::max<qsizetype>(1, linesFor(width).size());
    return int(std::ceil(count * lineHeight()));
}

QSize KioskClampedText::sizeHint() const
{
    const int width = int(std::ceil(QFontMetricsF(style_.font()).horizontalAdvance(text_))) + 1;
    return {width, heightForWidth(width)};
}

QSize KioskClampedText::minimumSizeHint() const
{
    return {0, int(std::ceil(lineHeight()))};
}

void KioskClampedText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(style_.font());
    painter.setPen(style_.color.isValid() ? style_.color : palette().color(QPalette::WindowText));
    const qreal step = lineHeight();
    qreal y = 0;
    for (const QString &line : linesFor(width())) {
        painter.drawText(QRectF(0, y, width(), step), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += step;
    }
}

} // namespace lumivare
