/*
 * Composes prints from image files written to a temporary folder and checks the decoded result at
 * chosen pixels. The same folder serves the search for slots that the frame paints over, where the
 * file's presence decides the answer. Scale and argument checks need no finished print.
 * Asynchronous calls are run to their end with await(), which also passes their exceptions on to
 * the test.
 */
#include "base/errors.h"
#include "booth/core/argument_error.h"
#include "booth/frames/compose_slot_frame.h"
#include "booth/frames/solid_slots_cache.h"
#include "frame_images.h"
#include "l10n/language.h"
#include "support/event_loop.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace lumivare {
namespace {

using testing::await;

// Allows each channel to be off by up to 11, because JPEG is lossy and exact colours do not
// survive it.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

class ComposeSlotFrameTest : public ::testing::Test {
protected:
    // The expected error texts are English, so the language must not depend on the machine.
    ComposeSlotFrameTest() { l10n::Language::instance().set(l10n::AppLanguage::en); }
    ~ComposeSlotFrameTest() override { l10n::Language::instance().resetForTesting(); }

    // QImage picks the format from the suffix: a frame must be saved as .png to keep its
    // transparent windows, which .jpg would lose.
    QString save(const QString &name, const QImage &image)
    {
        const QString path = temp_.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    QTemporaryDir temp_;
};

TEST_F(ComposeSlotFrameTest, PhotosFillEveryWindowAtPrintSize)
{
    // A 1200 x 1800 frame: a clear window, a window the frame paints over, and a tilted clear one.
    const QColor ink(20, 40, 200);
    const QRect clear(100, 100, 400, 500);
    const QRect painted(700, 100, 400, 500);
    const QRect tilted(300, 900, 600, 600);
    const QString frame =
        save(QStringLiteral("frame.png"),
             testing::frameImage(QSize(1200, 1800), ink, {{clear, testing::kClear}, {tilted, testing::kClear}}));
    const QColor red(220, 30, 30);
    QImage photo(600, 400, QImage::Format_RGB32);
    photo.fill(red);
    // One photo for three slots: the checks below expect it in all of them.
    SlotFramePrint print{.framePath = frame,
                         .width = 1200,
                         .height = 1800,
                         .slotRects = {QRectF(clear), QRectF(painted), QRectF(tilted)},
                         .tilts = {std::nullopt, std::nullopt, SlotTilt{10, 400, 400}},
                         .imagePaths = {save(QStringLiteral("p.jpg"), photo)}};

    const QImage out = QImage::fromData(await(composeSlotFrame(print)), "JPG");
    // Scale 2, so each point below is twice its frame coordinate: (600, 700) is (300, 350), the
    // centre of the clear window.
    ASSERT_EQ(out.size(), QSize(2400, 3600));
    EXPECT_TRUE(near(out.pixelColor(600, 700), red)) << "the clear window";
    EXPECT_TRUE(near(out.pixelColor(1800, 700), red)) << "the window the frame covers shows the photo";
    EXPECT_TRUE(near(out.pixelColor(1200, 2400), red)) << "the tilted window's centre";
    // Frame point (350, 950). The 400 x 400 photo turned by 10 degrees about (600, 1200) reaches
    // about 232 to each side, so it starts near x 368 and leaves this corner white.
    EXPECT_TRUE(near(out.pixelColor(700, 1900), QColor(Qt::white))) << "outside the turned photo, inside the window";
    EXPECT_TRUE(near(out.pixelColor(1200, 1400), ink)) << "between the windows";
}

TEST_F(ComposeSlotFrameTest, PreviewsFindTheCoveredSlotsOncePerFileVersion)
{
    // 960 wide: tested on a copy half the size. The first slot is clear, the second painted over.
    const QList<QRectF> slotRects{QRectF(100, 100, 300, 300), QRectF(500, 100, 300, 300)};
    const QString frame =
        save(QStringLiteral("frame.png"),
             testing::frameImage(QSize(960, 600), QColor(Qt::black), {{QRect(100, 100, 300, 300), testing::kClear}}));
    EXPECT_EQ(await(solidSlotsOf(frame, 960, 600, slotRects)), QSet<int>{1});

    // A file that is gone is another version, and gives the empty set.
    QFile::remove(frame);
    // Path, size and slots are the same as above, so an answer remembered by those alone would
    // still be {1}.
    EXPECT_TRUE(await(solidSlotsOf(frame, 960, 600, slotRects)).isEmpty());
}

TEST_F(ComposeSlotFrameTest, ScaleAndArgumentErrors)
{
    // A long side of 1800 is doubled to 3600 in either orientation; sides of 3600 and 5000 keep
    // scale 1, so large frames are not shrunk.
    const struct {
        int width, height;
        double scale;
    } cases[] = {{1200, 1800, 2}, {1800, 1200, 2}, {5000, 3000, 1}, {3600, 100, 1}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(slotFrameScale(c.width, c.height), c.scale) << c.width << "x" << c.height;

    // frame.png is never written in this test, so the missing photos must be reported before the
    // frame is read.
    SlotFramePrint print{.framePath = temp_.filePath(QStringLiteral("frame.png")),
                         .width = 100,
                         .height = 100,
                         .slotRects = {QRectF(0, 0, 50, 50)}};
    try {
        await(composeSlotFrame(print));
        FAIL() << "no error";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.argument(), "imagePaths");
        EXPECT_EQ(error.message(), "No photos");
    }
    print.imagePaths = {temp_.filePath(QStringLiteral("missing.jpg"))};
    EXPECT_THROW(await(composeSlotFrame(print)), FileSystemError);
}

} // namespace
} // namespace lumivare
