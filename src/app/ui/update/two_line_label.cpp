/*
 * Breaks a text into at most two lines and paints them. The lines are worked out in relayout and
 * kept in lines_, which painting and the tooltip test both read. Each change of text, width or
 * font therefore has to run relayout, or old lines stay on screen.
 */
#include "ui/update/two_line_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace lumivare::ui {

namespace {

constexpr int kMostLines = 2;

} // namespace

TwoLineLabel::TwoLineLabel(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TwoLineLabel::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    relayout();
    updateGeometry();
}

QStringList TwoLineLabel::shownLines() const
{
    return lines_;
}

QStringList TwoLineLabel::linesFor(int width) const
{
    QStringList lines;
    if (text_.isEmpty() || width <= 0)
        return lines;
    QTextLayout layout(text_, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // A word longer than the line, or the last line: the rest is cut to the width.
        if (lines.size() == kMostLines - 1 || line.naturalTextWidth() > width) {
            // The last line takes the rest, cut to the width.
            const QString rest = text_.mid(line.textStart());
            lines << QFontMetrics(font()).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << text_.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

void TwoLineLabel::relayout()
{
    lines_ = linesFor(width());
    // Breaking drops the spaces at line ends, so both sides are compared with white space
    // collapsed; what still differs is text replaced by the ellipsis.
    const bool cut = !lines_.isEmpty() && lines_.join(QLatin1Char(' ')).simplified() != text_.simplified();
    setToolTip(cut ? text_ : QString());
    update();
}

QSize TwoLineLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Room for two lines is asked for even when the text fills one, so the wanted height doesn't
    // jump when the text changes.
    return {qMin(metrics.horizontalAdvance(text_), 480), metrics.lineSpacing() * kMostLines};
}

QSize TwoLineLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.averageCharWidth() * 8, metrics.lineSpacing() * kMostLines};
}

void TwoLineLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    const int used = metrics.lineSpacing() * int(lines_.size());
    // drawText takes the baseline, hence the ascent: one line of spacing 16 and ascent 12 in a
    // height of 40 starts at (40 - 16) / 2 + 12 = 24.
    int y = (height() - used) / 2 + metrics.ascent();
    for (const QString &line : lines_) {
        painter.drawText(0, y, line);
        y += metrics.lineSpacing();
    }
}

void TwoLineLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TwoLineLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        relayout();
}

} // namespace lumivare::ui
