/*
 * Checks the pure calculations behind a printed strip against numbers worked out by hand, without
 * composing a page. They cover the rectangles of each layout, the crop that fills a cell, the band
 * for frame text, and the wrapping and colour of captions. Rectangles are compared edge by edge
 * with a tiny tolerance, because some sizes are not whole numbers.
 */
#include "booth/core/cell_framing.h"
#include "booth/core/frame_text.h"
#include "booth/core/print_caption.h"
#include "booth/core/strip_layout.h"

#include <gtest/gtest.h>

namespace lumivare {
namespace {

struct GeometryCase {
    StripLayout layout;
    int cellCount;
    QSizeF cellSize;
    QList<std::pair<int, QPointF>> cellCorners; // index and top-left of some cells
    QList<QRectF> footers;
    std::optional<QRectF> rightBand;
};

// Builds a rectangle from its edges, as the tables give them; the QRectF constructor with four
// numbers takes width and height instead.
QRectF between(double left, double top, double right, double bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void expectNear(const QRectF &actual, const QRectF &expected, const char *what)
{
    EXPECT_NEAR(actual.left(), expected.left(), 1e-9) << what;
    EXPECT_NEAR(actual.top(), expected.top(), 1e-9) << what;
    EXPECT_NEAR(actual.right(), expected.right(), 1e-9) << what;
    EXPECT_NEAR(actual.bottom(), expected.bottom(), 1e-9) << what;
}

TEST(StripLayoutTest, CellsFootersAndBandsOfEveryLayout)
{
    // Three cells share 1366 in height, which has no exact floating-point third. This is one
    // reason the comparisons allow 1e-9.
    const double third = 1366.0 / 3;
    // All values are layout pixels. The rows add up: strip2x6x3 has a margin of 24, three cells of
    // 492 and two gutters of 18, so 24 + 1476 + 36 = 1536, where the footer starts. It ends at
    // 1776, leaving 24 of the 1800 page.
    const GeometryCase cases[] = {
        {StripLayout::strip2x6x3,
         3,
         {552, 492},
         {{0, {24, 24}}, {1, {24, 534}}, {2, {24, 1044}}},
         {between(24, 1536, 576, 1776)},
         std::nullopt},
        {StripLayout::strip2x6x4,
         4,
         {552, 374.5},
         {{1, {24, 416.5}}, {3, {24, 1201.5}}},
         {between(24, 1576, 576, 1776)},
         std::nullopt},
        {StripLayout::double2x6x4,
         8,
         {552, 374.5},
         {{0, {24, 24}}, {4, {624, 24}}, {7, {624, 1201.5}}},
         {between(24, 1576, 576, 1776), between(624, 1576, 1176, 1776)},
         std::nullopt},
        {StripLayout::grid4x6,
         4,
         {567, 747},
         {{1, {609, 24}}, {2, {24, 789}}},
         {between(24, 1536, 1176, 1776)},
         std::nullopt},
        {StripLayout::single4x6, 1, {1152, 1552}, {{0, {24, 24}}}, {between(24, 1576, 1176, 1776)}, std::nullopt},
        {StripLayout::pair4x6, 2, {1152, 747}, {{1, {24, 789}}}, {between(24, 1536, 1176, 1776)}, std::nullopt},
        {StripLayout::stack4x6x3,
         3,
         {1032, third},
         {{0, {84, 254}}, {2, {84, 254 + 2 * (third + 18)}}},
         {between(84, 1656, 1116, 1776)},
         std::nullopt},
        {StripLayout::landscape6x4,
         4,
         {757, 502},
         {{1, {799, 24}}, {2, {24, 544}}},
         {between(24, 1046, 1556, 1176)},
         between(1556, 24, 1776, 1176)},
    };
    for (const GeometryCase &c : cases) {
        const std::string name = stripLayoutName(c.layout).toStdString();
        SCOPED_TRACE(name);
        const QList<QRectF> all = cells(c.layout);
        ASSERT_EQ(all.size(), c.cellCount);
        for (const QRectF &cell : all) {
            EXPECT_NEAR(cell.width(), c.cellSize.width(), 1e-9);
            EXPECT_NEAR(cell.height(), c.cellSize.height(), 1e-9);
        }
        // These corners also fix the cell order, which photo assignment depends on: row by row
        // inside a panel, then the next panel. In double2x6x4, cell 4 is the top of the second
        // strip at x = 600 + 24.
        for (const auto &[index, corner] : c.cellCorners) {
            EXPECT_NEAR(all[index].left(), corner.x(), 1e-9) << index;
            EXPECT_NEAR(all[index].top(), corner.y(), 1e-9) << index;
        }
        const QList<QRectF> bands = footers(c.layout);
        ASSERT_EQ(bands.size(), c.footers.size());
        for (int i = 0; i < bands.size(); ++i) {
            expectNear(bands[i], c.footers[i], "footer");
            // Each footer begins where the last cell of its own panel ends. With 8 cells and 2
            // footers the indexes are 1 * 8 / 2 - 1 = 3 and 2 * 8 / 2 - 1 = 7.
            EXPECT_NEAR(bands[i].top(), all[(i + 1) * all.size() / bands.size() - 1].bottom(), 1e-9);
        }
        EXPECT_EQ(rightBand(c.layout).has_value(), c.rightBand.has_value());
        if (c.rightBand)
            expectNear(*rightBand(c.layout), *c.rightBand, "right band");
        // Names must convert back to the same layout; part of a name, as checked at the end,
        // matches nothing.
        EXPECT_EQ(stripLayoutFromName(stripLayoutName(c.layout)), c.layout);
    }
    EXPECT_EQ(panelRect(StripLayout::double2x6x4, 1), between(600, 0, 1200, 1800));
    EXPECT_EQ(stripLayoutFromName(QStringLiteral("strip")), std::nullopt);
}

TEST(CellFramingTest, CentredCoverCrop)
{
    const QSizeF cell(552, 492);
    const double ratio = 552.0 / 492.0;
    // The full height is kept and the width cut to 500 x 1.122 = 561, starting at x = 219.5.
    expectNear(CellFraming{}.crop(1000, 500, cell), QRectF((1000 - 500 * ratio) / 2, 0, 500 * ratio, 500),
               "wide photo");
    // Now the width is kept and the height cut to 400 / 1.122 = 356.5, starting at y = 321.7.
    expectNear(CellFraming{}.crop(400, 1000, cell), QRectF(0, (1000 - 400 / ratio) / 2, 400, 400 / ratio),
               "tall photo");
    // Zoom 2 halves both sides of the crop to 200 x 178.3 around the same centre, so the left edge
    // moves to 100.
    expectNear(CellFraming{0, 0, 2}.crop(400, 1000, cell), QRectF(100, (1000 - 200 / ratio) / 2, 200, 200 / ratio),
               "zoomed");
}

TEST(FrameTextTest, BandBesideTheSlotsOrAtThePageEdge)
{
    const QSizeF page(1000, 2000);
    // Without slots the band is 9 % of the page height, 2000 x 0.09 = 180, over the full width.
    expectNear(FrameText::band({}, page, false), QRectF(0, 1820, 1000, 180), "no slots, bottom");
    expectNear(FrameText::band({}, page, true), QRectF(0, 0, 1000, 180), "no slots, top");
    // Slots down to 95 %: the gap is under 9 %, so the bottom 9 %, inset at both sides.
    expectNear(FrameText::band({QRectF(100, 100, 800, 1800)}, page, false), QRectF(50, 1820, 900, 180), "narrow");
    // The slots end at 1500, so the gap of 500 is used whole. The lowest slot comes first in the
    // list, which shows that the result doesn't depend on slot order; the next case does the same
    // with the topmost slot.
    expectNear(FrameText::band({QRectF(100, 600, 800, 900), QRectF(100, 100, 800, 400)}, page, false),
               between(50, 1500, 950, 2000), "below");
    expectNear(FrameText::band({QRectF(100, 600, 800, 900), QRectF(100, 400, 800, 100)}, page, true),
               between(50, 0, 950, 400), "above");
}

TEST(CaptionTest, LinesEndInAnEllipsisWhenTheTextDoesNotFit)
{
    QFont font;
    // A pixel size keeps the text width independent of the screen's resolution.
    font.setPixelSize(40);
    const QString longText = QStringLiteral("Happy birthday to the best grandmother in the whole wide world");
    const QStringList two = captionLines(longText, font, 400, 2);
    ASSERT_EQ(two.size(), 2);
    EXPECT_TRUE(two[1].endsWith(QChar(0x2026))) << two[1].toStdString();
    // Only the last permitted line is shortened; the first is an unchanged start of the text.
    EXPECT_TRUE(longText.startsWith(two[0]));
    const QStringList one = captionLines(longText, font, 400, 1);
    ASSERT_EQ(one.size(), 1);
    EXPECT_TRUE(one[0].endsWith(QChar(0x2026)));
    // Two lines are the maximum, not a fixed count: short text gives one line and no ellipsis.
    EXPECT_EQ(captionLines(QStringLiteral("Anna"), font, 400, 2), QStringList({QStringLiteral("Anna")}));
}

TEST(CaptionTest, TextColourFollowsThePaper)
{
    EXPECT_EQ(captionColor(Qt::white).rgba(), 0xFF1A1A1Au);
    // This pink is the paper of the coquette style. It is light, with a luminance of about 0.82,
    // so it gets the dark text.
    EXPECT_EQ(captionColor(QColor(0xFB, 0xE4, 0xEA)).rgba(), 0xFF1A1A1Au);
    EXPECT_EQ(captionColor(Qt::black), QColor(Qt::white));
    // Middle grey is half of the 8-bit range but much darker in luminance, so it gets white text.
    // A test on the plain channel value, 128 of 255, would put it on the light side.
    EXPECT_EQ(captionColor(QColor(0x80, 0x80, 0x80)), QColor(Qt::white)); // luminance 0.22
}

} // namespace
} // namespace lumivare
