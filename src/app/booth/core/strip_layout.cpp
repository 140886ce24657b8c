#include "booth/core/strip_layout.h"

namespace lumivare {

namespace {

struct LayoutRow {
    StripLayout layout;
    const char *name;
    StripMetrics metrics;
};

//                                                 width height top right side panels rows cols footer
constexpr LayoutRow kRows[] = {
    {StripLayout::strip2x6x3, "strip2x6x3", {600, 1800, 0, 0, 0, 1, 3, 1, 240}},
    {StripLayout::strip2x6x4, "strip2x6x4", {600, 1800, 0, 0, 0, 1, 4, 1, 200}},
    {StripLayout::double2x6x4, "double2x6x4", {1200, 1800, 0, 0, 0, 2, 4, 1, 200}},
    {StripLayout::grid4x6, "grid4x6", {1200, 1800, 0, 0, 0, 1, 2, 2, 240}},
    {StripLayout::single4x6, "single4x6", {1200, 1800, 0, 0, 0, 1, 1, 1, 200}},
    {StripLayout::pair4x6, "pair4x6", {1200, 1800, 0, 0, 0, 1, 2, 1, 240}},
    {StripLayout::stack4x6x3, "stack4x6x3", {1200, 1800, 230, 0, 60, 1, 3, 1, 120}},
    {StripLayout::landscape6x4, "landscape6x4", {1800, 1200, 0, 220, 0, 1, 2, 2, 130}},
};

const LayoutRow &rowOf(StripLayout layout)
{
    return kRows[static_cast<int>(layout)];
}

} // namespace

const StripMetrics &metrics(StripLayout layout)
{
    return rowOf(layout).metrics;
}

QString stripLayoutName(StripLayout layout)
{
    return QString::fromLatin1(rowOf(layout).name);
}

std::optional<StripLayout> stripLayoutFromName(const QString &name)
{
    for (const LayoutRow &row : kRows)
        if (name == QLatin1String(row.name))
            return row.layout;
    return std::nullopt;
}

QSizeF pixelSize(StripLayout layout)
{
    const StripMetrics &m = metrics(layout);
    return QSizeF(m.width, m.height);
}

QRectF panelRect(StripLayout layout, int panel)
{
    const StripMetrics &m = metrics(layout);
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
        const double cellWidth = (p.width() - 2 * kStripOuterMargin - 2 * m.sideMargin - m.rightBandWidth
                                  - (m.cols - 1) * kStripGutter) / m.cols;
        const double cellHeight = (p.height() - 2 * kStripOuterMargin - m.footer - m.topBand
                                   - (m.rows - 1) * kStripGutter) / m.rows;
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
    return QRectF(QPointF(m.width - kStripOuterMargin - m.rightBandWidth, kStripOuterMargin),
                  QPointF(m.width - kStripOuterMargin, m.height - kStripOuterMargin));
}

QList<QRectF> footers(StripLayout layout)
{
    const StripMetrics &m = metrics(layout);
    QList<QRectF> result;
    for (int panel = 0; panel < m.panels; ++panel) {
        const double left = double(panel) * m.width / m.panels + kStripOuterMargin + m.sideMargin;
        const double width = double(m.width) / m.panels - 2 * kStripOuterMargin - 2 * m.sideMargin - m.rightBandWidth;
        result.append(QRectF(QPointF(left, m.height - kStripOuterMargin - m.footer),
                             QPointF(left + width, m.height - kStripOuterMargin)));
    }
    return result;
}

} // namespace lumivare
