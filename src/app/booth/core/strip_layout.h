#pragma once
// The eight print layouts of the booth and the geometry of their photo cells and caption bands.
// All measures are layout pixels (1/300 inch); prints are rendered at two pixels per layout pixel.

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>

namespace lumivare {

// In this order; the member names name the built-in frame images.
enum class StripLayout {
    strip2x6x3,
    strip2x6x4,
    double2x6x4,
    grid4x6,
    single4x6,
    pair4x6,
    stack4x6x3,
    landscape6x4,
};

inline constexpr std::array<StripLayout, 8> kStripLayouts = {
    StripLayout::strip2x6x3, StripLayout::strip2x6x4, StripLayout::double2x6x4, StripLayout::grid4x6,
    StripLayout::single4x6,  StripLayout::pair4x6,    StripLayout::stack4x6x3,  StripLayout::landscape6x4,
};

// The nine numbers of a layout.
struct StripMetrics {
    int width; // the page
    int height;
    int topBand;        // empty band above the cells (only the overlay shows there)
    int rightBandWidth; // caption band at the right edge; 0: none
    int sideMargin;     // extra margin left and right of the cells of each panel
    int panels;         // side-by-side copies of the photo grid
    int rows;
    int cols;
    int footer; // caption band below the cells of each panel
};

// Around every page and between cells, for every layout.
inline constexpr int kStripOuterMargin = 24;
inline constexpr int kStripGutter = 18;

const StripMetrics &metrics(StripLayout layout);

// "strip2x6x3", ...; and back (none for an unknown name).
QString stripLayoutName(StripLayout layout);
std::optional<StripLayout> stripLayoutFromName(const QString &name);

// The translated label ("Strip 2×6 · 3 photos").
QString label(StripLayout layout);

QSizeF pixelSize(StripLayout layout);
// Ordered by panel, then row, then column: index = panel × rows × cols + row × cols + column.
QList<QRectF> cells(StripLayout layout);
QRectF panelRect(StripLayout layout, int panel);
std::optional<QRectF> rightBand(StripLayout layout);
// One per panel, in panel order; each begins where the panel's last row of cells ends.
QList<QRectF> footers(StripLayout layout);

} // namespace lumivare
