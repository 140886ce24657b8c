/*
 * Draws a number of seconds in a circle whose style, size and digits follow the skin around the
 * widget. look picks one of three styles, and circle, numberSize, sizeHint and paintEvent each ask
 * it afresh, so a changed skin needs no setter. The control's size depends on the look and the
 * skin's shadow but not on the seconds, so setSeconds only repaints, while a new parent or palette
 * also renews the geometry.
 */
#include "kiosk/controls/kiosk_countdown.h"

#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/controls/kiosk_type.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

constexpr qreal kBaubleShare = 0.8;
const QColor kCream = QColor::fromRgba(0xFFFFF8EC);
// The top byte is the alpha: 0xD9 is 217 of 255, about 85 % opaque.
const QColor kCreamBorder = QColor::fromRgba(0xD9FFF8EC);

qreal diameterOf(KioskCountdown::Look look, qreal size)
{
    return look == KioskCountdown::Look::bauble ? kBaubleShare * size : size;
}

} // namespace

KioskCountdown::KioskCountdown(int seconds, qreal size, QWidget *parent)
    : QWidget(parent), seconds_(seconds), size_(size)
{
    setObjectName(QStringLiteral("kiosk-countdown"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KioskCountdown::setSeconds(int seconds)
{
    if (seconds == seconds_)
        return;
    seconds_ = seconds;
    update();
}

KioskCountdown::Look KioskCountdown::look() const
{
    const KioskSkin skin = KioskSkinContext::skin(this);
    // Tested before framed, so a Christmas skin gets the bauble even if it is framed as well.
    if (skin.family == KioskScreens::christmas)
        return Look::bauble;
    return skin.framed ? Look::framed : Look::plain;
}

QRectF KioskCountdown::circle() const
{
    // Centred in the square of side size_: at 128 a bauble is 102.4 across and starts at 12.8,
    // while the other looks fill the square from 0.
    const qreal d = diameterOf(look(), size_);
    return {(size_ - d) / 2, (size_ - d) / 2, d, d};
}

qreal KioskCountdown::numberSize() const
{
    switch (look()) {
    case Look::bauble:
        return 0.44 * size_;
    case Look::framed:
        return 0.56 * size_;
    // Plain leaves the switch for the return below it: 0.58 * 128 = 74.24, against 56.32 for the
    // bauble and 71.68 for framed.
    case Look::plain:
        break;
    }
    return 0.58 * size_;
}

QSize KioskCountdown::sizeHint() const
{
    // A framed circle's shadow needs room beyond the circle.
    const QPointF shadow = look() == Look::framed ? KioskSkinContext::skin(this).shadowOffset : QPointF();
    // The absolute value, because a shadow to the left or above needs as much room as one to the
    // right or below.
    return {int(std::ceil(size_ + std::abs(shadow.x()))), int(std::ceil(size_ + std::abs(shadow.y())))};
}

bool KioskCountdown::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange)
        updateGeometry();
    return QWidget::event(event);
}

void KioskCountdown::paintEvent(QPaintEvent *)
{
    const KioskSkin skin = KioskSkinContext::skin(this);
    const ui::StudioColors &c = ui::StudioTheme::colors(this);
    const Look shown = look();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A negative shadow offset puts the circle on the far side of its room.
    const QPointF shift = shown == Look::framed ? QPointF(std::max<qreal>(0, -skin.shadowOffset.x()),
                                                          std::max<qreal>(0, -skin.shadowOffset.y()))
                                                : QPointF();
    // With a shadow offset of -6 in x and a size of 128, the hint is 134 wide, the circle moves to
    // 6 and its shadow lands at 0, inside the widget.
    const QRectF box = circle().translated(shift);

    ui::TextStyle number = ui::StudioTheme::of(this).text.displayMedium;
    number.size = numberSize();
    number.letterSpacing = 0;
    QColor ink;
    switch (shown) {
    case Look::bauble: {
        const qreal r = box.width() / 2;
        // The highlight sits up and to the left of the middle. With a radius of 51.2 it is moved
        // by (-15.36, -20.48); the far edge lies beyond the gradient's radius and takes the last,
        // darkest colour.
        QRadialGradient gradient(box.center() + QPointF(-0.3 * r, -0.4 * r), 0.5 * box.width());
        gradient.setColorAt(0, QColor::fromRgba(0xFFD9454E));
        gradient.setColorAt(0.55, QColor::fromRgba(0xFFB3202A));
        gradient.setColorAt(1, QColor::fromRgba(0xFF861820));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(box);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kCreamBorder, 6));
        // Inset by half the pen's width, so the ring of 6 stays within the bauble; the rings of 3
        // below are inset by 1.5 likewise.
        painter.drawEllipse(box.adjusted(3, 3, -3, -3));
        number = display(skin, number);
        ink = kCream;
        break;
    }
    case Look::framed:
        painter.setPen(Qt::NoPen);
        painter.setBrush(skin.inkOr(c.text));
        // The shadow is a full ellipse, so the surface circle has to be drawn after it.
        painter.drawEllipse(box.translated(skin.shadowOffset));
        painter.setBrush(c.surface);
        painter.drawEllipse(box);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(skin.inkOr(c.text), 3));
        painter.drawEllipse(box.adjusted(1.5, 1.5, -1.5, -1.5));
        number = display(skin, number);
        ink = c.text;
        break;
    case Look::plain:
        painter.setPen(Qt::NoPen);
        // The opacities as 8-bit alphas: 0.55 gives 140, and 0.85 for the ring gives 217.
        painter.setBrush(QColor(0, 0, 0, int(std::lround(0.55 * 255))));
        painter.drawEllipse(box);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 255, int(std::lround(0.85 * 255))), 3));
        painter.drawEllipse(box.adjusted(1.5, 1.5, -1.5, -1.5));
        // This look sets its weight itself and does not pass the style through display, as the
        // other two do.
        number.weight = 800;
        ink = Qt::white;
        break;
    }

    // Every digit centred in a cell as wide as the widest digit: Qt has no tabular figures.
    const QFont font = number.font();
    const QFontMetricsF metrics(font);
    qreal cell = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        cell = std::max(cell, metrics.horizontalAdvance(QLatin1Char(digit)));
    const QString text = QString::number(seconds_);
    // With cells of 40, "12" is 80 wide and its cells start 40 left of the centre and at the
    // centre. A "1" with an advance of 24 is moved 8 into its cell.
    const qreal width = cell * text.size();
    // Centres the font's full height, not the digits' ink: with an ascent of 60 and a descent of
    // 16 the baseline lies 22 below the centre, and the line reaches 38 above and below it.
    const qreal baseline = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    painter.setFont(font);
    painter.setPen(ink);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qreal left = box.center().x() - width / 2 + i * cell;
        const qreal advance = metrics.horizontalAdvance(text.at(i));
        painter.drawText(QPointF(left + (cell - advance) / 2, baseline), QString(text.at(i)));
    }
}

} // namespace lumivare
