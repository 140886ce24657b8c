#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace lumivare {

// The snow lying on a card's or button's top edge. The cap reaches kSide beyond the content on
// the left and right, begins the thickness above the content's top and is thickness + drip + 14
// high; its bumps and drips come from the fixed-seed generator, so one seed always gives the
// same cap.
struct SnowCapShape {
    static constexpr qreal kSide = 3;

    qreal radius = 0;
    int seed = 0;
    qreal drip = 0;
    qreal thickness = 0;

    // The cap's area for content of that width, its top left at (0, 0).
    QSizeF area(qreal contentWidth) const;
    // The outline in the cap's area, before the fills' offsets.
    QPainterPath outline(qreal contentWidth) const;
    // Fills the cap over content whose box is given: pale blue-grey shadow at (3, 2), white at (3, 0).
    void paintOver(QPainter &painter, const QRectF &content) const;

    bool operator==(const SnowCapShape &) const = default;
};

// The content with a snow cap laid over its top edge; the cap takes no taps. The widget keeps the
// cap's room around the content (kSide on the left and right, the thickness above).
class SnowCapped : public QWidget {
    Q_OBJECT
public:
    SnowCapped(QWidget *content, SnowCapShape shape, QWidget *parent = nullptr);

    QWidget *content() const { return content_; }
    const SnowCapShape &shape() const { return shape_; }
    void setShape(SnowCapShape shape);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Cap;
    void place();

    QWidget *content_;
    SnowCapShape shape_;
    Cap *cap_;
};

} // namespace lumivare
