/*
 * Paints a white card, turned by the spec's angle, around a child photo that stays upright. The
 * geometry derives from the spec's width: cardHeight() and room() give the size to ask for, card()
 * centres the card in the widget and photoBox() finds the photo's place inside it. resizeEvent()
 * positions the children from the same boxes that paintEvent() draws, so both must keep using
 * these methods.
 */
#include "kiosk/skins/polaroid.h"

#include "kiosk/skins/xmas_colors.h"
#include "kiosk/skins/xmas_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace lumivare {

namespace {

constexpr qreal kSideMargin = 0.05;
constexpr qreal kBottomMargin = 0.17;
constexpr qreal kAspect = 0.98;
constexpr qreal kShadow = 14;
constexpr qreal kTapeAbove = 14;
const QColor kTape{0xFFC08B55};

} // namespace

Polaroid::Polaroid(QWidget *photo, Spec spec, QWidget *parent) : QWidget(parent), photo_(photo), spec_(spec)
{
    // Either widget may be null. Those given become children of the card, which then owns them.
    if (photo_)
        photo_->setParent(this);
    if (spec_.badge)
        spec_.badge->setParent(this);
    setMinimumSize(sizeHint());
}

void Polaroid::setCardWidth(qreal width)
{
    if (width == spec_.width)
        return;
    spec_.width = width;
    setMinimumSize(sizeHint());
    updateGeometry();
    update();
}

qreal Polaroid::cardHeight() const
{
    const qreal w = spec_.width;
    // For a width of 300 this is 15 + 270 / 0.98 + 51, about 341.5.
    return kSideMargin * w + (w - 2 * kSideMargin * w) / kAspect + kBottomMargin * w;
}

qreal Polaroid::room() const
{
    // Enough for the corners to turn by a few degrees, the tape and the shadow.
    const qreal turn = std::abs(std::sin(spec_.angle)) * std::max(spec_.width, cardHeight()) / 2;
    // The absolute sine gives a turn to either side the same room. With width 300 and angle 0.05
    // the turn adds about 8.5 to 14, which rounds up to 23 on each side.
    return std::ceil(std::max(kShadow, kTapeAbove) + turn);
}

QSize Polaroid::sizeHint() const
{
    return QSizeF(spec_.width + 2 * room(), cardHeight() + 2 * room()).toSize();
}

QRectF Polaroid::card() const
{
    const QPointF centre = QRectF(rect()).center();
    return {centre.x() - spec_.width / 2, centre.y() - cardHeight() / 2, spec_.width, cardHeight()};
}

QRectF Polaroid::photoBox() const
{
    const QRectF box = card();
    const qreal m = kSideMargin * spec_.width;
    const qreal w = box.width() - 2 * m;
    return {box.left() + m, box.top() + m, w, w / kAspect};
}

void Polaroid::resizeEvent(QResizeEvent *)
{
    if (photo_)
        photo_->setGeometry(photoBox().toRect());
    if (spec_.badge) {
        const QRectF box = card();
        const QSize size = spec_.badge->sizeHint();
        // The badge is placed against the unturned card. At width 300 its right edge is 15 inside
        // the card's right edge and its bottom 9 above the card's bottom.
        spec_.badge->setGeometry(int(box.right() - 0.05 * spec_.width - size.width()),
                                 int(box.bottom() - 0.03 * spec_.width - size.height()), size.width(), size.height());
    }
}

void Polaroid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = card();
    // Moving to the centre, turning and moving back makes the card turn about its own middle
    // instead of the widget's corner. The spec holds radians, while QPainter::rotate() takes
    // degrees.
    painter.translate(box.center());
    painter.rotate(qRadiansToDegrees(spec_.angle));
    painter.translate(-box.center());
    painter.setPen(Qt::NoPen);
    // Three faint layers, the widest first, overlap so that the shadow darkens towards the card.
    // They sit 4 lower than the card, which is painted over them next.
    for (int i = 3; i >= 1; --i) {
        painter.setBrush(QColor(0, 0, 0, 14));
        painter.drawRoundedRect(box.adjusted(-i, -i + 4, i, i + 4), 3 + i, 3 + i);
    }
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 3, 3);
    if (!spec_.caption.isEmpty()) {
        const ui::TextStyle style = Xmas::serif(0.072 * spec_.width, {.weight = 600});
        const QFont font = style.font();
        const QFontMetricsF metrics(font);
        const qreal room = box.width() - 2 * kSideMargin * spec_.width;
        const QString line = metrics.elidedText(spec_.caption, Qt::ElideRight, room);
        painter.setFont(font);
        painter.setPen(style.color);
        const qreal bottom = box.bottom() - 0.02 * spec_.width;
        painter.drawText(QRectF(box.left(), bottom - style.lineHeight(), box.width(), style.lineHeight()),
                         Qt::AlignHCenter | Qt::AlignVCenter, line);
    }
    if (spec_.tape) {
        painter.setBrush(kTape);
        painter.drawRoundedRect(QRectF(box.center().x() - 6, box.top() - kTapeAbove, 12, 28), 3, 3);
    }
    // The photo's place stays upright like the photo itself.
    painter.resetTransform();
    // A parent paints before its children, so this fill shows only where the photo is absent or
    // transparent.
    painter.fillRect(photoBox(), QColor(0xFFEDE6DA));
}

} // namespace lumivare
