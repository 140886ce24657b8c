/*
 * Draws a label's text with its own line layout, so that lines stand exactly one style line height
 * apart. layOut() serves both heightForWidth() and paintEvent(), which keeps the height asked for
 * in step with the height painted. The style is either given outright or read by a function from
 * the widget's place in the tree, and event() repeats that reading on polish and on a change of
 * parent. poweredByLine() sets two such texts side by side.
 */
#include "kiosk/skins/skin_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumivare {

namespace {

// Lays the text out in lines of the style's height; the baseline sits where the font's own
// ascent would put it in a line centred in that height.
qreal layOut(QTextLayout &layout, const ui::TextStyle &style, qreal width, bool single)
{
    const QFontMetricsF metrics(layout.font());
    const qreal lineHeight = style.lineHeight();
    QTextOption option;
    option.setWrapMode(single ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    // Half the difference goes above the glyphs: a line height of 24 with a font height of 20
    // gives 2. For a line height below the font's the lead is negative and the glyphs reach into
    // the neighbouring lines.
    const qreal lead = (lineHeight - metrics.height()) / 2;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // A widget that has no width yet still gets a line width of 1.
        line.setLineWidth(std::max<qreal>(1, width));
        line.setPosition(QPointF(0, y + lead));
        y += lineHeight;
        if (single)
            break;
    }
    layout.endLayout();
    return y;
}

} // namespace

SkinText::SkinText(const QString &text, ui::TextStyle style, Qt::Alignment alignment, QWidget *parent)
    : QLabel(text, parent), style_(std::move(style)), alignment_(alignment)
{
    setFont(style_.font());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SkinText::setSingleLine(bool single)
{
    single_ = single;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(!single);
    setSizePolicy(policy);
    updateGeometry();
}

// The first reading uses the parent, as this object is not built yet. With the default parent the
// function receives null and has to cope with it.
SkinText::SkinText(StyleAt style, Qt::Alignment alignment, QWidget *parent)
    : SkinText(QString(), style(parent), alignment, parent)
{
    styleAt_ = std::move(style);
}

bool SkinText::event(QEvent *event)
{
    if (event->type() == QEvent::Polish || event->type() == QEvent::ParentChange)
        restyle();
    return QLabel::event(event);
}

void SkinText::restyle()
{
    if (styleAt_)
        setTextStyle(styleAt_(this));
}

void SkinText::setTextStyle(ui::TextStyle style)
{
    // An unchanged style ends here, so the repeated readings on polish cause no new layout or
    // repaint.
    if (style == style_)
        return;
    style_ = std::move(style);
    setFont(style_.font());
    updateGeometry();
    update();
}

QSize SkinText::sizeHint() const
{
    const QFontMetricsF metrics(style_.font());
    // Rounding up and adding 2 leaves slack, so a text given its hinted width is not wrapped or
    // elided over a fraction: an advance of 120.3 asks for 123.
    return {int(std::ceil(metrics.horizontalAdvance(text()))) + 2, int(std::ceil(style_.lineHeight()))};
}

QSize SkinText::minimumSizeHint() const
{
    // A single line may shrink to nothing because it is elided, while wrapped text keeps a width
    // of 40.
    return {single_ ? 0 : 40, int(std::ceil(style_.lineHeight()))};
}

int SkinText::heightForWidth(int width) const
{
    QTextLayout layout(text(), style_.font());
    return int(std::ceil(layOut(layout, style_, width, single_)));
}

void SkinText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = style_.font();
    QString shown = text();
    if (single_)
        shown = QFontMetricsF(font).elidedText(text(), Qt::ElideRight, width());
    QTextLayout layout(shown, font);
    const qreal height = layOut(layout, style_, width(), single_);
    qreal top = 0;
    // Text taller than the widget gets a negative top: 60 high in 40 starts at -10 when centred
    // and at -20 when aligned to the bottom.
    if (alignment_ & Qt::AlignVCenter)
        top = (this->height() - height) / 2;
    else if (alignment_ & Qt::AlignBottom)
        top = this->height() - height;
    painter.setPen(style_.color.isValid() ? style_.color : palette().color(QPalette::WindowText));
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal left = 0;
        // layOut() starts each line at x = 0 with the full width, so the alignment has to come
        // from the natural width of the words.
        if (alignment_ & Qt::AlignHCenter)
            left = (width() - line.naturalTextWidth()) / 2;
        else if (alignment_ & Qt::AlignRight)
            left = width() - line.naturalTextWidth();
        line.draw(&painter, QPointF(left, top));
    }
}

QWidget *poweredByLine(SkinText::StyleAt by, SkinText::StyleAt product, QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QStringLiteral("kiosk-powered-by"));
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The space that ends the first part is the only gap between the two, since the row's spacing
    // is 0.
    const std::pair<QString, SkinText::StyleAt> parts[] = {{QStringLiteral("POWERED BY "), std::move(by)},
                                                           {QStringLiteral("LUMIVARE"), std::move(product)}};
    for (const auto &[words, style] : parts) {
        auto *text = new SkinText(style, Qt::AlignLeft, line);
        text->setText(words);
        text->setSingleLine(true);
        row->addWidget(text);
    }
    return line;
}

} // namespace lumivare
