// The render pipeline: its stages and gates, and the steps it hands work to.
#include "engine/render/editor_engine.h"

#include "engine/pixels/effects.h"
#include "engine/pixels/lut3d.h"
#include "render/render_support.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

// What one run gave back: the final pixels and the stage names in the order they were reported, so
// a test can check both what changed and which steps were entered.
struct Rendered {
    cv::Mat image;
    QStringList stages;
};

// Works on a clone, because apply may edit the pixels it is given and the callers compare against
// the untouched image afterwards. The options are taken by value: installing the stage recorder
// here replaces an onStage set by the caller only in this copy.
Rendered render(const cv::Mat &image, const Adjustments &adjustments, const PhotoAnalysis *analysis = nullptr,
                RenderOptions options = {})
{
    Rendered rendered;
    options.onStage = [&](const QString &stage) { rendered.stages.append(stage); };
    rendered.image = EditorEngine::apply(image.clone(), adjustments, analysis, options);
    return rendered;
}

// An analysis that exists but holds nothing: each plane is full of zeros and the second argument
// is empty. It opens the gates that ask for an analysis without steering any result.
PhotoAnalysis emptyAnalysis()
{
    PhotoAnalysis::Planes planes;
    for (auto &plane : planes)
        plane = std::make_shared<const PhotoAnalysis::Plane>(PhotoAnalysis::kPlaneCells, 0.0f);
    return PhotoAnalysis(planes, {});
}

// The stages reported when no optional one runs. A name in this list says the stage was entered,
// not that it changed a pixel: a neutral edit reports all three.
const QStringList kPlainStages = {"geometry", "tone and colour", "finish"};

TEST(RenderPipeline, NeutralEditOnlyRunsTheGeometryAndKeepsTheImage)
{
    cv::Mat image = colourfulImage(40, 30);
    // A deep copy, since a plain cv::Mat copy would share the buffer handed to apply and the
    // comparison below would prove nothing.
    const cv::Mat original = image.clone();
    QStringList stages;
    RenderOptions options;
    options.onStage = [&](const QString &stage) { stages.append(stage); };
    // Remembered before the move, which empties the image header. The test calls apply directly
    // because the render helper clones, and the result could then never keep this address.
    const uchar *pixels = image.data;
    const cv::Mat result = EditorEngine::apply(std::move(image), Adjustments{}, nullptr, options);
    EXPECT_EQ(result.data, pixels); // no copy made
    EXPECT_TRUE(samePixels(result, original));
    EXPECT_EQ(stages, kPlainStages);
}

TEST(RenderPipeline, FinishingStepsCountNegativeValuesButNotNegativeGrain)
{
    const cv::Mat image = colourfulImage(64, 48);
    struct Case {
        const char *name;
        Adjustments adjustments;
        std::function<void(cv::Mat &)> expected;
    };
    // The expected image comes from calling the finishing step directly with the value it should
    // receive: vignette 2.5 must act as 1 and grain 3 as 1, while grain -0.5 must leave the image
    // alone.
    const Case cases[] = {
        {"clarity -0.5", {.clarity = -0.5}, [](cv::Mat &m) { Finish::clarity(m, -0.5); }},
        {"vignette -0.3", {.vignette = -0.3}, [](cv::Mat &m) { Finish::vignette(m, -0.3); }},
        {"vignette clamped", {.vignette = 2.5}, [](cv::Mat &m) { Finish::vignette(m, 1); }},
        {"grain clamped", {.grain = 3}, [](cv::Mat &m) { Finish::grain(m, 1); }},
        {"grain -0.5 off", {.grain = -0.5}, [](cv::Mat &) {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Grain draws from the thread's generator: both runs start it from the same state.
        cv::Mat expected = image.clone();
        cv::theRNG().state = 42;
        c.expected(expected);
        cv::theRNG().state = 42;
        const Rendered rendered = render(image, c.adjustments);
        EXPECT_TRUE(samePixels(rendered.image, expected));
        // The finishing steps have no stage names of their own, so the list stays the same even
        // when the grain is off.
        EXPECT_EQ(rendered.stages, kPlainStages);
    }
    // Guards the cases above: if clarity did nothing at all, both sides of its comparison would
    // still match.
    EXPECT_FALSE(samePixels(render(image, {.clarity = -0.5}).image, image));
}

TEST(RenderPipeline, LookRunsOnlyWhenItsFileIsThere)
{
    QTemporaryDir folder;
    // This setting is static and outlives the test, so it is cleared again at the end, before the
    // temporary folder is deleted.
    Lut3d::setLooksFolder(folder.path().toStdString());
    const QString path = folder.filePath(QStringLiteral("invert.qxlut"));
    {
        const auto bytes = Lut3d::encode(Lut3d::generate([](double r, double g, double b) {
            return std::array<double, 3>{1 - r, 1 - g, 1 - b};
        }));
        // The file object lives only in this block: its destructor closes the file and flushes the
        // buffered bytes before the look is first loaded.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    const cv::Mat image = colourfulImage(32, 24);

    const Rendered looked = render(image, {.lut = path, .lutAmount = 0.8});
    // The same look applied by hand at 0.8. With every other adjustment neutral, the pipeline has
    // to give exactly these pixels.
    cv::Mat expected = image.clone();
    Lut3d::applyInPlace(*Lut3d::load(path.toStdString()), expected, 0.8);
    EXPECT_TRUE(samePixels(looked.image, expected));
    EXPECT_EQ(looked.stages, (QStringList{"geometry", "look", "tone and colour", "finish"}));

    // A look whose file is gone is no error: the stage is left out of the list and the pixels stay
    // as they were.
    const Rendered missing = render(image, {.lut = folder.filePath(QStringLiteral("gone.qxlut")), .lutAmount = 1});
    EXPECT_TRUE(samePixels(missing.image, image));
    EXPECT_EQ(missing.stages, kPlainStages);

    // A crop leaves a region; the look still sees every pixel of it.
    const Rendered cropped = render(image, {.crop = CropRatio::r1x1, .lut = path, .lutAmount = 1});
    // The square crop of a 32 x 24 image has side 24 and is centred, so it starts at x = (32 - 24)
    // / 2 = 4. The clone keeps the look from being written into the source image.
    cv::Mat expectedCrop = image(cv::Rect(4, 0, 24, 24)).clone();
    Lut3d::applyInPlace(*Lut3d::load(path.toStdString()), expectedCrop, 1);
    EXPECT_TRUE(samePixels(cropped.image, expectedCrop));

    // A look named outside the looks folder is not read.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("invert.qxlut"));
    // A byte-for-byte copy, so the location is the only reason for the look to be refused.
    ASSERT_TRUE(QFile::copy(path, outside));
    EXPECT_TRUE(samePixels(render(image, {.lut = outside, .lutAmount = 1}).image, image));
    Lut3d::setLooksFolder({});
}

TEST(RenderPipeline, LiquifyRunsBeforeTheGeometryWhenTheFieldMovesSomething)
{
    const cv::Mat image = colourfulImage(40, 30);
    LiquifyField field = LiquifyField::forAspect(40.0 / 30);
    RenderOptions options;
    // The options hold a pointer to the field, so the dab made further down is seen without
    // setting it again. Here the field is still neutral and the liquify stage must not appear.
    options.liquify = &field;
    EXPECT_EQ(render(image, {}, nullptr, options).stages, kPlainStages);

    field.dab(LiquifyTool::bloat, {0.5, 0.5}, 0.5, {}, 1, 0.2, 10);
    const Rendered rendered = render(image, {.rotation = 1}, nullptr, options);
    EXPECT_EQ(rendered.stages, (QStringList{"liquify", "geometry", "tone and colour", "finish"}));
    cv::Mat expected;
    // The field is applied to the upright 40 x 30 image and the quarter turn follows, which is the
    // order the pipeline must keep.
    cv::rotate(field.apply(image), expected, cv::ROTATE_90_CLOCKWISE);
    EXPECT_TRUE(samePixels(rendered.image, expected));
}

TEST(RenderPipeline, PortraitStepsRunThroughTheHookWithTheirGates)
{
    const cv::Mat image = colourfulImage(20, 20);
    const PhotoAnalysis analysis = emptyAnalysis();
    int retouches = 0;
    // Starts at a value the clamped strength cannot take, so a hook that never ran cannot pass for
    // one that did.
    double strength = -1;
    RenderOptions options;
    options.portrait.retouch = [&](cv::Mat m, const Adjustments &a, const PhotoAnalysis &) {
        ++retouches;
        EXPECT_EQ(a.skinSmooth, 0.5);
        // Paints the image one flat grey as a marker. The colour match hook looks for 77 at the
        // first pixel, which shows that it runs after the retouch and on its output.
        m.setTo(cv::Scalar::all(77));
        return m;
    };
    bool matchedTheRetouchedImage = false;
    options.portrait.colorMatch = [&](cv::Mat &m, const LabStats &stats, double s) {
        EXPECT_EQ(stats, (LabStats{50, 2, 3, 10, 4, 5}));
        matchedTheRetouchedImage = m.at<cv::Vec3b>(0, 0) == cv::Vec3b::all(77);
        strength = s;
    };
    const Adjustments everything{.skinSmooth = 0.5, .matchStats = {50, 2, 3, 10, 4, 5}, .matchStrength = 2};

    const Rendered full = render(image, everything, &analysis, options);
    EXPECT_EQ(full.stages, (QStringList{"ai retouch", "geometry", "tone and colour", "colour style", "finish"}));
    EXPECT_EQ(retouches, 1);
    EXPECT_EQ(strength, 1.0); // clamped
    EXPECT_TRUE(matchedTheRetouchedImage);

    // Without an analysis, without a hook, or without anything that needs the retouch: skipped.
    EXPECT_EQ(render(image, everything, nullptr, options).stages.first(), "geometry");
    // A strength alone is not enough: with the default match statistics and no retouch edit,
    // neither hook's stage is reported.
    EXPECT_EQ(render(image, {.matchStrength = 1}, &analysis, options).stages, kPlainStages);
    const Rendered unhooked = render(image, everything, &analysis);
    EXPECT_EQ(unhooked.stages, kPlainStages);
    EXPECT_TRUE(samePixels(unhooked.image, image));
    // Still one, from the full render: none of the later calls reached the retouch hook.
    EXPECT_EQ(retouches, 1);
}

} // namespace
} // namespace lumivare
