/*
 * Implements a chip button whose on state belongs to the owner: a click changes nothing here until
 * setOn is called. The state decides both look and width, since the check mark takes room before
 * the label. Size and painting share the same font and paddings, so they must be changed together.
 */
#include "kiosk/style/style_pick.h"

#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QPainter>

namespace lumivare::ui {

namespace {

constexpr char32_t kCheckGlyph = 0xe5ca; // check
constexpr int kHeight = 32;
constexpr int kPadding = 12;
constexpr int kCheckSize = 18;
constexpr int kCheckGap = 6;
constexpr qreal kRadius = 8;
constexpr qreal kDisabledOpacity = 0.38;

TextStyle chipText(const QWidget *place)
{
    TextStyle style = StudioTheme::text(place).labelLarge;
    style.weight = 500;
    return style;
}

} // namespace

// With tab focus, the keyboard can reach the chip but a tap does not leave the focus ring on it.
// The fixed policy holds the chip at its size hint in a layout.
StylePick::StylePick(const QString &label, bool on, QWidget *parent) : QAbstractButton(parent), on_(on)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StylePick::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    // The width differs by 24 pixels between on and off, so the layout has to ask for the size
    // hint again.
    updateGeometry();
    update();
}

void StylePick::setLabel(const QString &label)
{
    if (label == text())
        return;
    setText(label);
    updateGeometry();
}

// For a label 60 pixels wide, off gives 12 + 60 + 12 = 84 and on gives 12 + 18 + 6 + 60 + 12 =
// 108.
QSize StylePick::sizeHint() const
{
    const QFontMetrics metrics(chipText(this).font());
    const int check = on_ ? kCheckSize + kCheckGap : 0;
    return QSize(kPadding + check + metrics.horizontalAdvance(text()) + kPadding, kHeight);
}

void StylePick::paintEvent(QPaintEvent *)
{
    const StudioThemeData &theme = StudioTheme::of(this);
    const QColor ink = on_ ? theme.scheme.onPrimary : theme.colors.text;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(kDisabledOpacity);

    // The half pixel inset puts the 1 pixel outline on whole pixels and inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (on_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.scheme.primary);
    } else {
        // A factor above 100 darkens and one below 100 lightens, so the outline gains contrast on
        // a light and on a dark theme alike.
        painter.setPen(QPen(theme.scheme.outline.darker(theme.brightness == Brightness::light ? 115 : 70), 1));
        painter.setBrush(isDown() ? theme.colors.panel : QColor(Qt::transparent));
    }
    painter.drawRoundedRect(box, kRadius, kRadius);

    qreal x = kPadding;
    if (on_) {
        Glyph::paint(painter, QRectF(x, (height() - kCheckSize) / 2.0, kCheckSize, kCheckSize), kCheckGlyph, ink);
        x += kCheckSize + kCheckGap;
    }
    painter.setFont(chipText(this).font());
    painter.setPen(ink);
    painter.drawText(QRectF(x, 0, width() - x - kPadding + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasFocus()) {
        painter.setPen(QPen(theme.colors.accent, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), kRadius - 2, kRadius - 2);
    }
}

void StylePick::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // The size hint rests on the theme's text style, so a style change can alter the width the
    // layout should give.
    if (event->type() == QEvent::StyleChange)
        updateGeometry();
}

} // namespace lumivare::ui
