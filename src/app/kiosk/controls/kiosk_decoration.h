#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QRadialGradient>
#include <QRectF>

#include <optional>

class QPainter;

namespace lumivare {

struct KioskSkin;
namespace ui {
struct StudioColors;
}

// The box of a skin card. Every kiosk card paints itself with it, so a framed look's border and
// hard shadow are the same everywhere.
struct CardDecoration {
    struct Border {
        QColor color;
        qreal width = 0;
        bool operator==(const Border &other) const = default;
    };
    struct Shadow {
        QColor color;
        QPointF offset; // drawn unblurred, the card's shape moved by it
        bool operator==(const Shadow &other) const = default;
    };

    QColor fill;
    qreal radius = 0; // on all four corners
    std::optional<Border> border;
    std::optional<Shadow> shadow;

    // Paints the shadow, the fill and the border (inside the box) of a card covering box.
    void paint(QPainter &painter, const QRectF &box) const;
    // The room the shadow takes beyond the box on each side, for the card's margins.
    QMarginsF shadowRoom() const;

    bool operator==(const CardDecoration &other) const = default;
};

// The card box of the skin on the palette: the given fill, else the skin's card fill, else the
// surface; the given radius, else the skin's; a border in ink at the skin's border width when it
// has one; a hard ink shadow at the skin's shadow offset when it has one.
CardDecoration cardDecoration(const KioskSkin &skin, const ui::StudioColors &palette,
                              std::optional<QColor> fill = std::nullopt, std::optional<qreal> radius = std::nullopt);

// The page backdrop of a skin: a radial gradient from the glow in the centre to the backdrop at
// the rim. The centre lies at (-0.2, -0.35) in the page's alignment units (-1..1 on each axis,
// origin in the middle), the radius is 1.25 times the page's shorter side.
struct Backdrop {
    QColor glow;
    QColor rim;

    QRadialGradient gradient(const QRectF &page) const;
    void paint(QPainter &painter, const QRectF &page) const;

    bool operator==(const Backdrop &other) const = default;
};

// None when the skin has no backdrop.
std::optional<Backdrop> backdropDecoration(const KioskSkin &skin);

} // namespace lumivare
