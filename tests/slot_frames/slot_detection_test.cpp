#include "base/errors.h"
#include "booth/frames/slot_detection.h"
#include "booth/frames/slot_frame_store.h"
#include "frame_images.h"
#include "l10n/language.h"
#include "support/event_loop.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

using testing::frameImage;
using testing::kClear;
using testing::kInk;
using testing::kWhite;

QList<QRectF> windowsOf(const QImage &image)
{
    return testing::await(framePixels(testing::pngBytes(image))).slotRects;
}

TEST(SlotDetection, TransparentWindowsComeInReadingOrder)
{
    // Two windows side by side (the right one a little lower), one below them.
    const QImage image = frameImage(
        QSize(300, 300), kInk,
        {{QRect(160, 24, 100, 100), kClear}, {QRect(20, 20, 100, 100), kClear}, {QRect(20, 170, 240, 100), kClear}});
    const FramePixels found = testing::await(framePixels(testing::pngBytes(image)));
    EXPECT_EQ(found.width, 300);
    EXPECT_EQ(found.height, 300);
    EXPECT_EQ(found.slotRects,
              (QList<QRectF>{QRectF(20, 20, 100, 100), QRectF(160, 24, 100, 100), QRectF(20, 170, 240, 100)}));
}

TEST(SlotDetection, SmallSpecksAreNoWindowAndTransparentWindowsMayTouchTheBorder)
{
    // 1.5 % of 200 x 200 is 600 pixels: a 24 x 25 speck (600) is no window, 25 x 25 (625) is.
    const QImage image = frameImage(
        QSize(200, 200), kInk,
        {{QRect(0, 0, 60, 60), kClear}, {QRect(100, 100, 24, 25), kClear}, {QRect(150, 150, 25, 25), kClear}});
    EXPECT_EQ(windowsOf(image), (QList<QRectF>{QRectF(0, 0, 60, 60), QRectF(150, 150, 25, 25)}));
}

TEST(SlotDetection, OpaqueDesignsHaveWhiteWindowsInsideTheirMargin)
{
    // A white margin around a coloured design holding two white boxes.
    QImage image = frameImage(QSize(200, 200), kWhite,
                              {{QRect(10, 10, 180, 180), kInk},
                               {QRect(20, 20, 70, 70), kWhite},
                               {QRect(110, 20, 70, 70), QColor(250, 252, 255)}});
    EXPECT_EQ(windowsOf(image), (QList<QRectF>{QRectF(20, 20, 70, 70), QRectF(110, 20, 70, 70)}));
}

TEST(SlotDetection, MoreThanAThousandClearPixelsMakeATransparentDesign)
{
    // A 40 x 25 clear box (1000 pixels) and a white box; one more clear pixel changes the mode.
    const QRect clearBox(10, 10, 40, 25);
    const QRect whiteBox(60, 60, 30, 30);
    const struct {
        int clearPixels;
        QRectF window;
    } cases[] = {{1000, QRectF(whiteBox)}, {1001, QRectF(10, 10, 41, 25)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clearPixels);
        QList<std::pair<QRect, QColor>> areas{{clearBox, kClear}, {whiteBox, kWhite}};
        if (c.clearPixels == 1001)
            areas.append({QRect(50, 10, 1, 1), kClear});
        const QImage image = frameImage(QSize(100, 100), kInk, areas);
        const QList<SlotBox> found = detectFrameSlots(testing::rgbaBytes(image), 100, 100);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0].rect(), c.window);
    }
}

TEST(SlotDetection, ShortPixelDataAndUnreadableFiles)
{
    EXPECT_TRUE(detectFrameSlots(QByteArray(10, '\0'), 100, 100).isEmpty());
    l10n::Language::instance().set(l10n::AppLanguage::en);
    const auto reset = qScopeGuard([] { l10n::Language::instance().resetForTesting(); });
    try {
        testing::await(framePixels(QByteArray("not an image")));
        FAIL() << "no error";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), "This file is not an image the app can read. Choose a PNG.");
    }
}

TEST(SlotDetection, RowsFollowTheBoxThatOpensThem)
{
    // Sorted by top: the box at y 12 has its centre (27) within the first box's span (10..60) and
    // joins its row; the one at y 40 (centre 65) opens the next row, which the one at y 45 joins.
    const QList<SlotBox> boxes{{300, 40, 50, 50}, {200, 12, 50, 30}, {100, 10, 50, 50}, {0, 45, 50, 40}};
    EXPECT_EQ(sortSlots(boxes),
              (QList<SlotBox>{{100, 10, 50, 50}, {200, 12, 50, 30}, {0, 45, 50, 40}, {300, 40, 50, 50}}));
}

TEST(SolidSlots, ASlotIsCoveredWhenNinetyPercentOfItsSamplesAreOpaque)
{
    // A slot 120 wide: its sample columns lie at x = 16, 24, ..., 104.
    const QRectF slot(0, 0, 120, 120);
    const struct {
        int clearColumns; // clear strip from x 0 to this
        bool covered;
    } cases[] = {{0, true}, {20, true}, {28, false}, {120, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clearColumns);
        QList<std::pair<QRect, QColor>> areas;
        if (c.clearColumns > 0)
            areas.append({QRect(0, 0, c.clearColumns, 120), kClear});
        const QImage image = frameImage(QSize(120, 120), kInk, areas);
        EXPECT_EQ(solidSlots(testing::rgbaBytes(image), 120, 120, {slot}), c.covered ? QList<int>{0} : QList<int>{});
    }
}

} // namespace
} // namespace lumivare
