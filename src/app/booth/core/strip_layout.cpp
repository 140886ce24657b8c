/*
 * Holds the measures of every print layout in one constant table and derives all page geometry
 * from it. Panels split the page width evenly; within a panel the margins, bands and gutters are
 * subtracted first and the rest is divided among the cells. Cells, right band and footers repeat
 * the same subtractions, so a change to one formula must be made in the others or photos and
 * captions no longer line up.
 */
#include "booth/core/strip_layout.h"

#include "base/enum_names.h"
#include "l10n/tr.h"

namespace lumivare {

namespace {

// The second column is the name used to store and look up a layout, the third the source text
// handed to the translation.
constexpr EnumName<StripLayout> kNameRows[] = {
    {StripLayout::strip2x6x3, "strip2x6x3", "Strip 2×6 · 3 photos"},
    {StripLayout::strip2x6x4, "strip2x6x4", "Strip 2×6 · 4 photos"},
    {StripLayout::double2x6x4, "double2x6x4", "Two strips on 4×6 · 4 photos"},
    {StripLayout::grid4x6, "grid4x6", "4×6 · 2×2 grid"},
    {StripLayout::single4x6, "single4x6", "4×6 · 1 photo"},
    {StripLayout::pair4x6, "pair4x6", "4×6 · 2 photos"},
    {StripLayout::stack4x6x3, "stack4x6x3", "4×6 · 3 wide photos"},
    {StripLayout::landscape6x4, "landscape6x4", "6×4 landscape · 2×2 grid"},
};
constexpr auto kNames = enumNames("StripLayout", kNameRows);

// In member order.
struct LayoutRow {
    StripLayout layout;
    StripMetrics metrics;
};

//                                     width height top right side panels rows cols footer
constexpr LayoutRow kRows[] = {
    {StripLayout::strip2x6x3, {600, 1800, 0, 0, 0, 1, 3, 1, 240}},
    {StripLayout::strip2x6x4, {600, 1800, 0, 0, 0, 1, 4, 1, 200}},
    {StripLayout::double2x6x4, {1200, 1800, 0, 0, 0, 2, 4, 1, 200}},
    {StripLayout::grid4x6, {1200, 1800, 0, 0, 0, 1, 2, 2, 240}},
    {StripLayout::single4x6, {1200, 1800, 0, 0, 0, 1, 1, 1, 200}},
    {StripLayout::pair4x6, {1200, 1800, 0, 0, 0, 1, 2, 1, 240}},
    {StripLayout::stack4x6x3, {1200, 1800, 230, 0, 60, 1, 3, 1, 120}},
    {StripLayout::landscape6x4, {1800, 1200, 0, 220, 0, 1, 2, 2, 130}},
};

} // namespace

const StripMetrics &metrics(StripLayout layout)
{
    // The enum value is the row index and is not checked: rows must follow the order of the
    // enumerators, or a layout silently gets another one's measures.
    return kRows[static_cast<int>(layout)].metrics;
}

QString stripLayoutName(StripLayout layout)
{
    return kNames.name(layout);
}
std::optional<StripLayout> stripLayoutFromName(const QString &name)
{
    return kNames.fromName(name);
}
QString label(StripLayout layout)
{
    return l10n::tr(kNames.label(layout));
}

QSizeF pixelSize(StripLayout layout)
{
    const StripMetrics &m = metrics(layout);
    return QSizeF(m.width, m.height);
}

// The panel counts from 0 and must be below the layout's panel count. The rectangle is the full
// page height with the margins still inside it.
QRectF panelRect(StripLayout layout, int panel)
{
    const StripMetrics &m = metrics(layout);
    // Neighbouring panels share an edge: on double2x6x4 they run from 0 to 600 and from 600 to
    // 1200.
    const double left = double(panel) * m.width / m.panels;
    const double right = double(panel + 1) * m.width / m.panels;
    return QRectF(QPointF(left, 0), QPointF(right, m.height));
}

QList<QRectF> cells(StripLayout layout)
{
    const StripMetrics &m = metrics(layout);
    QList<QRectF> result;
    result.reserve(m.panels * m.rows * m.cols);
    for (int panel = 0; panel < m.panels; ++panel) {
        const QRectF p = panelRect(layout, panel);
        // The landscape page gives (1800 - 48 - 220 - 18) / 2 = 757; the stack, with its side
        // margins, gives 1200 - 48 - 120 = 1032.
        const double cellWidth =
            (p.width() - 2 * kStripOuterMargin - 2 * m.sideMargin - m.rightBandWidth - (m.cols - 1) * kStripGutter) /
            m.cols;
        // The result can be fractional: strip2x6x4 gives (1800 - 48 - 200 - 54) / 4 = 374.5.
        const double cellHeight =
            (p.height() - 2 * kStripOuterMargin - m.footer - m.topBand - (m.rows - 1) * kStripGutter) / m.rows;
        for (int row = 0; row < m.rows; ++row)
            for (int col = 0; col < m.cols; ++col)
                result.append(QRectF(p.left() + kStripOuterMargin + m.sideMargin + col * (cellWidth + kStripGutter),
                                     m.topBand + kStripOuterMargin + row * (cellHeight + kStripGutter), cellWidth,
                                     cellHeight));
    }
    return result;
}

std::optional<QRectF> rightBand(StripLayout layout)
{
    const StripMetrics &m = metrics(layout);
    if (m.rightBandWidth == 0)
        return std::nullopt;
    // On the landscape page the band starts at 1800 - 24 - 220 = 1556, where the second column
    // ends (24 + 757 + 18 + 757). It also runs down beside the footer, which leaves room for it.
    return QRectF(QPointF(m.width - kStripOuterMargin - m.rightBandWidth, kStripOuterMargin),
                  QPointF(m.width - kStripOuterMargin, m.height - kStripOuterMargin));
}

QList<QRectF> footers(StripLayout layout)
{
    const StripMetrics &m = metrics(layout);
    QList<QRectF> result;
    for (int panel = 0; panel < m.panels; ++panel) {
        const double left = double(panel) * m.width / m.panels + kStripOuterMargin + m.sideMargin;
        // The same width as a panel's cells with their gutters, so the caption is centred under
        // the photos and not under the page.
        const double width = double(m.width) / m.panels - 2 * kStripOuterMargin - 2 * m.sideMargin - m.rightBandWidth;
        // For strip2x6x3 the top is 1800 - 24 - 240 = 1536, which equals 24 + 3 × 492 + 2 × 18,
        // the end of the last row.
        result.append(QRectF(QPointF(left, m.height - kStripOuterMargin - m.footer),
                             QPointF(left + width, m.height - kStripOuterMargin)));
    }
    return result;
}

} // namespace lumivare
