/*
 * Generates a snow outline from a seed and lays it over the top edge of a content widget.
 * SnowCapShape computes the path and can also fill it through a given painter. SnowCapped is the
 * widget form: it takes the content as a child, insets it to make room and puts a Cap child above
 * it. place() sets the geometry of both, and Cap caches its path until the content's width changes
 * or forget() is called.
 */
#include "kiosk/skins/snow_cap.h"

#include "kiosk/skins/xmas_random.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

const QColor kShadow{0xFFDCE7EE};

} // namespace

QSizeF SnowCapShape::area(qreal contentWidth) const
{
    return {contentWidth + 2 * kSide, thickness + drip + 14};
}

QPainterPath SnowCapShape::outline(qreal contentWidth) const
{
    const qreal a = area(contentWidth).width();
    // This equals the content's width, as the area adds 3 on each side: content of 200 gives an
    // area of 206 and a path from 0 to 200. The fills shift the path by 3, which brings it onto
    // the content.
    const qreal w = a - 6;
    // The limit keeps the two rounded ends apart on narrow content: at a width of 20 a radius of
    // 16 becomes 5.
    const qreal r = std::min(radius, w / 4);
    const qreal f = thickness + 2;
    QPainterPath path;
    if (w <= 0)
        return path;
    XmasRandom random{std::uint32_t(seed)};
    path.moveTo(0, f + r / 2);
    path.quadTo(0, f - 2, 0.7 * r, f - 0.55 * thickness);
    qreal x = 0.7 * r;
    while (x < w - 0.7 * r) {
        // The draws are taken one by one because C++ leaves the order of evaluating arguments
        // open. Calls placed inside quadTo() could give another shape for the same seed.
        const qreal q1 = random.next();
        const qreal q2 = random.next();
        const qreal q3 = random.next();
        const qreal next = std::min(x + 30 + 40 * q1, w - 0.7 * r);
        path.quadTo((x + next) / 2, 0.6 * thickness * q2 - 1, next, f - (0.35 + 0.35 * q3) * thickness);
        x = next;
    }
    path.quadTo(w, f - 2, w, f + r / 2);
    x = w - 6;
    // The lower edge runs back from right to left, a flat stretch and then a drip each time. A
    // drip that would end less than 6 from the left side is left out.
    while (x > 6) {
        const qreal q1 = random.next();
        const qreal q2 = random.next();
        const qreal q3 = random.next();
        const qreal q4 = random.next();
        const qreal y = f + 3 + 2 * q4;
        path.lineTo(x, y);
        const qreal left = x - (14 + 40 * q1);
        const qreal end = left - (8 + 12 * q2);
        if (end < 6)
            break;
        path.lineTo(left, y);
        const qreal hang = y + 3 + drip * q3;
        // With both control points at the hang depth the curve reaches three quarters of it: a
        // hang 12 below y gives a drip 9 long.
        path.cubicTo(left, hang, end, hang, end, y);
        x = end;
    }
    path.lineTo(0, f + 5);
    path.closeSubpath();
    return path;
}

void SnowCapShape::paintOver(QPainter &painter, const QRectF &content) const
{
    const QPainterPath path = outline(content.width());
    const QPointF origin(content.left() - kSide, content.top() - thickness);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path.translated(origin + QPointF(3, 2)), kShadow);
    painter.fillPath(path.translated(origin + QPointF(3, 0)), Qt::white);
    painter.restore();
}

// The painted cap over the content; its outline is kept until the width or the shape changes.
class SnowCapped::Cap : public QWidget {
public:
    explicit Cap(SnowCapped *owner) : QWidget(owner), owner_(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    void forget()
    {
        // No widget has a width of -1, so the next paint rebuilds the path.
        width_ = -1;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const SnowCapShape &shape = owner_->shape_;
        const qreal contentWidth = owner_->content_->width();
        if (contentWidth != width_) {
            path_ = shape.outline(contentWidth);
            width_ = contentWidth;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path_.translated(3, 2), kShadow);
        painter.fillPath(path_.translated(3, 0), Qt::white);
    }

private:
    SnowCapped *owner_;
    QPainterPath path_;
    qreal width_ = -1;
};

SnowCapped::SnowCapped(QWidget *content, SnowCapShape shape, QWidget *parent)
    : QWidget(parent), content_(content), shape_(shape)
{
    // The content must not be null, as it is used here and in the size methods without a check.
    content_->setParent(this);
    cap_ = new Cap(this);
    setSizePolicy(content_->sizePolicy());
}

void SnowCapped::setShape(SnowCapShape shape)
{
    // Radius and seed change only the outline. Thickness and drip also change the geometry, and
    // place() is called directly because the widget's own size may stay the same and bring no
    // resize event.
    const bool redraw = shape.radius != shape_.radius || shape.seed != shape_.seed;
    const bool moved = shape.thickness != shape_.thickness || shape.drip != shape_.drip;
    shape_ = shape;
    if (moved) {
        updateGeometry();
        place();
    }
    if (redraw || moved)
        cap_->forget();
}

QSize SnowCapped::sizeHint() const
{
    return content_->sizeHint() + QSize(int(2 * SnowCapShape::kSide), int(std::ceil(shape_.thickness)));
}

QSize SnowCapped::minimumSizeHint() const
{
    return content_->minimumSizeHint() + QSize(int(2 * SnowCapShape::kSide), int(std::ceil(shape_.thickness)));
}

bool SnowCapped::hasHeightForWidth() const
{
    return content_->hasHeightForWidth();
}

int SnowCapped::heightForWidth(int width) const
{
    // The content is asked about its own, narrower width: 200 for the widget means 194 for the
    // content.
    return content_->heightForWidth(width - int(2 * SnowCapShape::kSide)) + int(std::ceil(shape_.thickness));
}

void SnowCapped::resizeEvent(QResizeEvent *)
{
    place();
}

void SnowCapped::place()
{
    const int side = int(SnowCapShape::kSide);
    const int top = int(std::ceil(shape_.thickness));
    content_->setGeometry(side, top, std::max(0, width() - 2 * side), std::max(0, height() - top));
    const QSizeF area = shape_.area(content_->width());
    // The extra 3 and 2 make room for the offsets at which the path is filled, so the shadow is
    // not clipped.
    cap_->setGeometry(0, 0, int(std::ceil(area.width())) + 3, int(std::ceil(area.height())) + 2);
    cap_->raise();
}

} // namespace lumivare
