#pragma once

#include <QColor>
#include <QMargins>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <optional>

class QPainter;

namespace lumivare {

// The hard shadow a framed skin lays under its buttons: a rounded rectangle of the button's box,
// unblurred, moved by 0.8 times the skin's shadow offset.
struct LiftShadow {
    QColor color{};
    QPointF offset{};
    qreal radius = 0;

    // None when the skin in force at the place is not framed. radius: none takes the skin's
    // control radius (else 4); the colour is the skin's ink, else the theme's text colour.
    static std::optional<LiftShadow> at(const QWidget *place, std::optional<qreal> radius = std::nullopt);

    // The room the shadow takes beyond the box, rounded up to whole units.
    QMargins room() const;
    void paint(QPainter &painter, const QRectF &box) const;
};

// Shows its child unchanged, with the lift's hard shadow under it when the skin is framed; the
// room of the shadow is kept free beside the child so it shows.
class KioskLift : public QWidget {
    Q_OBJECT
public:
    KioskLift(QWidget *child, std::optional<qreal> radius = std::nullopt, QWidget *parent = nullptr);

    QWidget *child() const { return child_; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeRoom();

    QWidget *child_;
    std::optional<qreal> radius_;
};

} // namespace lumivare
