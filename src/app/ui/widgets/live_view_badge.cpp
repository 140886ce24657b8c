/*
 * Paints a text on a rounded box and sizes itself, without help from a layout. A new text or a new
 * style ends in a resize to sizeHint, which measures the text in the widget's current font, so the
 * font has to be set before the size is taken.
 */
#include "ui/widgets/live_view_badge.h"

#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace lumivare::ui {

namespace {

constexpr int kPaddingX = 8;
constexpr int kPaddingY = 4;
constexpr qreal kRadius = 6;
// The alpha is 0.55 * 255 = 140.25, rounded to 140.
const QColor kBox(0, 0, 0, qRound(0.55 * 255));

} // namespace

LiveViewBadge::LiveViewBadge(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("live-view-badge"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    restyle();
}

void LiveViewBadge::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    resize(sizeHint());
    // A new text of the same width causes no resize, so the repaint is asked for here.
    update();
}

QSize LiveViewBadge::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Text 40 wide gives a box of 40 + 2 * 8 = 56.
    return QSize(metrics.horizontalAdvance(text_) + 2 * kPaddingX, metrics.height() + 2 * kPaddingY);
}

void LiveViewBadge::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

void LiveViewBadge::restyle()
{
    if (restyling_)
        return;
    restyling_ = true;
    if (const StudioThemeData *theme = StudioTheme::find(this))
        setFont(theme->text.labelMedium.font());
    // Done without a theme too, in the font the widget already has.
    resize(sizeHint());
    restyling_ = false;
}

void LiveViewBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBox);
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

} // namespace lumivare::ui
