// The trace of an export, its report after a killed run, and the overlay named in it.
#include "export_fixture.h"
#include "support/event_loop.h"
#include "support/log_capture.h"

#include "export/watermark_image.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

class ExportTrace : public ExportFixture {};

TEST_F(ExportTrace, AKilledExportIsReportedOnceAtTheNextStart)
{
    // The text of a trace as a killed run leaves it. It holds characters beyond ASCII, so it is
    // written as UTF-8 bytes and decoded the same way for the comparison.
    const QByteArray left = "export .jpg · size full · overlay Null · edits: exposure · free ?\n"
                            "read 64×48 · free ?\n";
    {
        // The inner block closes the file, so its text is on disk before load() reads it.
        QFile trace(ExportService::tracePath());
        ASSERT_TRUE(trace.open(QIODevice::WriteOnly));
        trace.write(left);
    }
    // The capture begins before load(), because the report is logged during that call.
    LogCapture log;
    load();
    EXPECT_FALSE(QFileInfo::exists(ExportService::tracePath()));
    EXPECT_EQ(log.lines(),
              QStringList{QStringLiteral("[export] the last export did not finish:\n") + QString::fromUtf8(left)});

    // A second service on the same store stands for the next start. The first load removed the
    // trace file, so this one finds nothing to report and the line count stays at 1.
    ExportService restarted(preferences_, clock_);
    await(restarted.load());
    EXPECT_EQ(log.lines().size(), 1);
}

TEST_F(ExportTrace, LoadDropsTheObsoleteQualityKeys)
{
    // Two keys that load() removes, next to one from the same group that it must keep.
    preferences_.setInteger(QStringLiteral("export.quality"), 92);
    preferences_.setTruth(QStringLiteral("export.quality97"), true);
    preferences_.setInteger(QStringLiteral("export.maxSide"), 2048);
    load();
    EXPECT_FALSE(preferences_.contains(QStringLiteral("export.quality")));
    EXPECT_FALSE(preferences_.contains(QStringLiteral("export.quality97")));
    EXPECT_EQ(service_.maxSide(), 2048);
}

TEST_F(ExportTrace, TheWatermarkPlaceIsStoredAsItsNumber)
{
    // The stored number is the enumerator's value: 3 reads as middleLeft, and topRight is written
    // as 2. Reordering the enum would therefore move the watermark of everyone with a stored
    // place.
    preferences_.setInteger(QStringLiteral("export.wmPos"), 3);
    load();
    EXPECT_EQ(service_.watermark().position, WatermarkPosition::middleLeft);
    service_.updateWatermark({.position = WatermarkPosition::topRight});
    EXPECT_EQ(preferences_.integer(QStringLiteral("export.wmPos")), 2);
}

TEST_F(ExportTrace, TheFirstLineNamesSizeOverlayAndTheActiveEdits)
{
    const Adjustments edits{.exposure = 0.3, .contrast = 10};
    const Watermark watermark({1, 2, 3}, WatermarkPosition::bottomRight, 0.2, 0.5);
    const FrameOverlay frame({1, 2, 3}, std::nullopt);
    // The extension keeps its capitals, a largest side of 0 reads as "full", no overlay reads as
    // "Null", and without edits the list is empty, which leaves two spaces before the next dot.
    EXPECT_EQ(ExportService::traceLine(QStringLiteral("/p/IMG_1.JPG"), 0, nullptr, Adjustments{}),
              QStringLiteral("export .JPG · size full · overlay Null · edits:  · free ?"));
    // Only the two changed adjustments are listed. The overlay is named by its kind, so three
    // bytes that are no image are enough here.
    EXPECT_EQ(ExportService::traceLine(QStringLiteral("/p/a.png"), 2048, &watermark, edits),
              QStringLiteral("export .png · size 2048 · overlay Watermark · edits: exposure, contrast · free ?"));
    EXPECT_EQ(ExportService::traceLine(QStringLiteral("/p/a.jpg"), 0, &frame, Adjustments{}),
              QStringLiteral("export .jpg · size full · overlay FrameOverlay · edits:  · free ?"));
}

TEST_F(ExportTrace, TheWatermarkIsWhiteTextOverASoftShadow)
{
    load();
    // Text of spaces alone counts as no text, so there is no overlay although the watermark is
    // switched on.
    service_.updateWatermark({.enabled = true, .text = QStringLiteral("   ")});
    EXPECT_EQ(await(service_.watermarkOverlay()), std::nullopt);

    // "enabled" is not named here and stays on from the update before: an update changes only the
    // fields it names.
    service_.updateWatermark(
        {.text = QStringLiteral(" Lumi "), .position = WatermarkPosition::topRight, .size = 0.3, .opacity = 0.5});
    const std::optional<Watermark> watermark = await(service_.watermarkOverlay());
    ASSERT_TRUE(watermark.has_value());
    EXPECT_EQ(watermark->position, WatermarkPosition::topRight);
    EXPECT_DOUBLE_EQ(watermark->size, 0.3);
    EXPECT_DOUBLE_EQ(watermark->opacity, 0.5);

    const QImage image = QImage::fromData(watermark->png.data(), static_cast<int>(watermark->png.size()), "PNG")
                             .convertToFormat(QImage::Format_ARGB32);
    const QFontMetricsF metrics(watermark_image::textFont(QGuiApplication::font()));
    // The width is measured for "Lumi" without its outer spaces, so the text is trimmed before
    // drawing. Width and height each gain 32 pixels in total as room for the shadow.
    EXPECT_EQ(image.width(), static_cast<int>(std::ceil(metrics.horizontalAdvance(QStringLiteral("Lumi")))) + 32);
    EXPECT_EQ(image.height(), static_cast<int>(std::ceil(metrics.height())) + 32);
    int white = 0, soft = 0, strongest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Fully opaque white is the inside of a letter, and black with some alpha is shadow
            // alone. The blended edges between them are grey and count as neither. White reaches
            // alpha 255 although the opacity is 0.5, so the opacity travels beside the image and
            // is not drawn into it.
            if (qAlpha(pixel) == 255 && qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255)
                ++white;
            else if (qRed(pixel) == 0 && qAlpha(pixel) > 0) {
                ++soft;
                strongest = std::max(strongest, qAlpha(pixel));
            }
        }
    // The bounds are loose because the number of pixels depends on the font of the machine.
    EXPECT_GT(white, 100);
    EXPECT_GT(soft, 100);
    EXPECT_LE(strongest, 153); // the shadow never exceeds its 60 %
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

} // namespace
