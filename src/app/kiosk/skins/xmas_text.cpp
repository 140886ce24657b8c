#include "kiosk/skins/xmas_text.h"

#include "kiosk/controls/kiosk_fonts.h"
#include "kiosk/skins/xmas_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace Xmas {

namespace {

ui::TextStyle base(const QString &family, qreal size, QColor colour, qreal height, int weight, const Options &options)
{
    KioskFonts::ensureRegistered();
    ui::TextStyle style;
    style.family = family;
    style.size = size;
    style.color = options.color.value_or(colour);
    style.height = options.height.value_or(height);
    style.weight = options.weight.value_or(weight);
    return style;
}

} // namespace

ui::TextStyle script(qreal size, Options options)
{
    return base(KioskFonts::script, size, xmas::cream, 1.0, 400, options);
}

ui::TextStyle caps(qreal size, Options options)
{
    options.height.reset();
    ui::TextStyle style = base(KioskFonts::sans, size, xmas::pine, 1.2, 700, options);
    style.letterSpacing = 0.14 * size;
    return style;
}

ui::TextStyle sans(qreal size, Options options)
{
    return base(KioskFonts::sans, size, xmas::pine, 1.4, 500, options);
}

ui::TextStyle serif(qreal size, Options options)
{
    const int weightValue = options.weight.value_or(900);
    options.weight = 900;
    ui::TextStyle style = base(KioskFonts::serif, size, xmas::pine, 1.1, 900, options);
    style.letterSpacing = -0.02 * size;
    style.variations = {{QStringLiteral("wght"), qreal(weightValue)},
                        {QStringLiteral("opsz"), std::clamp<qreal>(size, 9, 144)}};
    return style;
}

} // namespace Xmas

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
    const qreal lead = (lineHeight - metrics.height()) / 2;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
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

XmasText::XmasText(const QString &text, ui::TextStyle style, Qt::Alignment alignment, QWidget *parent)
    : QLabel(text, parent), style_(std::move(style)), alignment_(alignment)
{
    setFont(style_.font());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void XmasText::setSingleLine(bool single)
{
    single_ = single;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(!single);
    setSizePolicy(policy);
    updateGeometry();
}

QSize XmasText::sizeHint() const
{
    const QFontMetricsF metrics(style_.font());
    return {int(std::ceil(metrics.horizontalAdvance(text()))) + 2, int(std::ceil(style_.lineHeight()))};
}

QSize XmasText::minimumSizeHint() const
{
    return {single_ ? 0 : 40, int(std::ceil(style_.lineHeight()))};
}

int XmasText::heightForWidth(int width) const
{
    QTextLayout layout(text(), style_.font());
    return int(std::ceil(layOut(layout, style_, width, single_)));
}

void XmasText::paintEvent(QPaintEvent *)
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
    if (alignment_ & Qt::AlignVCenter)
        top = (this->height() - height) / 2;
    else if (alignment_ & Qt::AlignBottom)
        top = this->height() - height;
    painter.setPen(style_.color.isValid() ? style_.color : palette().color(QPalette::WindowText));
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal left = 0;
        if (alignment_ & Qt::AlignHCenter)
            left = (width() - line.naturalTextWidth()) / 2;
        else if (alignment_ & Qt::AlignRight)
            left = width() - line.naturalTextWidth();
        line.draw(&painter, QPointF(left, top));
    }
}

} // namespace lumivare
