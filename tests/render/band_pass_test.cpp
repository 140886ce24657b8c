// The render pipeline's one or two passes over the bands against the plain serial pipeline:
// every step on the whole image, one after another.
#include "engine/pixels/effects.h"
#include "engine/pixels/lut3d.h"
#include "engine/render/editor_engine.h"
#include "engine/render/render_steps.h"
#include "render/render_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

// The serial pipeline from the look on, as the steps define it.
cv::Mat serialRender(cv::Mat image, const Adjustments &a, const PortraitSteps &portrait)
{
    // Copying a cv::Mat only shares its pixels. Without the clone, the steps that work in place
    // would change the caller's image, which serves as input for the next case too.
    image = image.clone();
    // A look whose file cannot be loaded is left out, and the remaining steps still run.
    if (a.hasLut())
        if (const auto table = Lut3d::load(a.lut.toStdString()))
            Lut3d::applyInPlace(*table, image, a.lutAmount);
    if (render_steps::hasTone(a))
        cv::LUT(image, render_steps::toneLut(a), image);
    if (a.saturation != 0 || a.vibrance != 0 || a.hasHsl())
        image = render_steps::color(image, a);
    // Colour match needs both the stored statistics and a callback, since the step itself is
    // supplied by the caller.
    if (a.hasColorMatch() && portrait.colorMatch)
        portrait.colorMatch(image, LabStats::fromList(a.matchStats), std::clamp(a.matchStrength, 0.0, 1.0));
    if (a.clarity != 0)
        Finish::clarity(image, std::clamp(a.clarity, -1.0, 1.0));
    if (a.vignette != 0)
        Finish::vignette(image, std::clamp(a.vignette, -1.0, 1.0));
    // Grain has no negative direction, unlike clarity and vignette, so it is tested with > 0 and
    // limited only from above.
    if (a.grain > 0)
        Finish::grain(image, std::min(a.grain, 1.0));
    return image;
}

// Writes a look file for each test, because the adjustments refer to a look by its path.
class RenderBandPass : public ::testing::Test {
protected:
    void SetUp() override
    {
        lookPath_ = folder_.filePath(QStringLiteral("look.qxlut"));
        // The look feeds green into red and red into green and bends each channel differently, so
        // a skipped look or mixed-up channels change the pixels clearly.
        const auto bytes = Lut3d::encode(Lut3d::generate([](double r, double g, double b) {
            return std::array<double, 3>{0.9 * g + 0.1, std::sqrt(r), b * b};
        }));
        QFile file(lookPath_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    QTemporaryDir folder_;
    QString lookPath_;
};

TEST_F(RenderBandPass, GivesWhatTheStepsGiveOneAfterAnother)
{
    const Adjustments tone{.exposure = 0.4, .contrast = 0.3, .temperature = -0.2, .curveR = {0, 0.3, 0.5, 0.7, 1}};
    const Adjustments look = tone.copyWith({.lut = lookPath_, .lutAmount = 0.7});
    const Adjustments colour = Adjustments{.saturation = 0.2, .vibrance = 0.4}.withHsl(
        HslBand::orange, {.hue = 10, .saturation = -0.3, .luminance = 0.2});
    // Holds everything except clarity and colour match. The cases below add those two one at a
    // time, so each is seen to cause the second pass by itself.
    const Adjustments everything = look.copyWith({.saturation = 0.2, .vibrance = 0.4, .grain = 0.6, .vignette = -0.5})
                                       .withHsl(HslBand::blue, {.hue = -8, .saturation = 0.3, .luminance = -0.2});
    struct Case {
        const char *name;
        Adjustments adjustments;
    };
    const Case cases[] = {
        {"tone alone", tone},
        {"look with the tone folded in", look},
        {"colour alone", colour},
        {"look, tone, colour and effects in one pass", everything},
        {"clarity makes a second pass", everything.copyWith({.clarity = 0.6})},
        {"colour match makes a second pass",
         everything.copyWith({.matchStats = QList<double>{50, 1, 2, 20, 5, 6}, .matchStrength = 0.5})},
        {"effects alone", Adjustments{.grain = 0.3, .vignette = 0.4}},
    };
    PortraitSteps portrait;
    portrait.colorMatch = [](cv::Mat &image, const LabStats &, double strength) {
        // A step that needs the whole image: towards the image's mean colour.
        const cv::Scalar mean = cv::mean(image);
        // At strength 0.5 each pixel moves halfway to the mean. A mean taken per band would differ
        // from band to band, so running this step inside the bands would be noticed.
        cv::addWeighted(image, 1 - strength, cv::Mat(image.size(), image.type(), mean), strength, 0, image);
    };
    // Odd sizes, one row, one column, the edge of the 16-row bands, and a region of a larger
    // image, which is not continuous.
    struct Photo {
        const char *name;
        cv::Size size;
        bool region;
    };
    // With 16-row bands, 17 rows leave a last band of a single row, 23 rows one of 7 and 45 rows
    // one of 13.
    const Photo photos[] = {{"odd", {37, 23}, false},
                            {"one row", {53, 1}, false},
                            {"one column", {1, 40}, false},
                            {"band edge", {20, 17}, false},
                            {"region", {31, 45}, true}};
    for (const Photo &photo : photos) {
        // The parent is 6 pixels wider and 4 taller, so a region starting at (3, 2) has foreign
        // pixels on all four sides.
        const cv::Mat parent = colourfulImage(photo.size.width + 6, photo.size.height + 4);
        const cv::Mat input =
            photo.region ? parent(cv::Rect(cv::Point(3, 2), photo.size)) : parent(cv::Rect({}, photo.size)).clone();
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << photo.name << ": " << c.name);
            // Both renders start from the same state of OpenCV's random generator. Otherwise the
            // grain would differ between them and the exact comparison would fail.
            cv::theRNG().state = 17;
            const cv::Mat expected = serialRender(input, c.adjustments, portrait);
            cv::theRNG().state = 17;
            RenderOptions options;
            options.portrait = portrait;
            // Cloning the region itself would give a continuous image, so the parent is cloned and
            // the region cut from the copy. Either way the shared input stays as it was, even if
            // apply() writes into what it gets.
            cv::Mat given =
                photo.region ? cv::Mat(parent.clone(), cv::Rect(cv::Point(3, 2), photo.size)) : input.clone();
            const cv::Mat rendered = EditorEngine::apply(given, c.adjustments, nullptr, options);
            EXPECT_TRUE(samePixels(rendered, expected));
        }
    }
}

} // namespace
} // namespace lumivare
