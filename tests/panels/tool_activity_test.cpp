// Which tools a photo's edits mark as used, and what each tool's reset clears.
#include "base/manual_clock.h"
#include "library/library.h"
#include "library/photo.h"
#include "presets/preset.h"
#include "support/case_name.h"
#include "ui/panels/panel_reset.h"
#include "ui/panels/studio_panel.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>

using namespace lumivare;
using namespace lumivare::ui;

namespace {

// One row of the table. edit changes a fresh photo, erased goes to isActiveOn as its own argument
// because it is not read from the photo, and active is the complete set of tools that must be
// marked.
struct ActivityCase {
    const char *name;
    std::function<void(Photo &)> edit;
    bool erased;
    QSet<StudioPanel> active;
};

class ToolActivity : public ::testing::TestWithParam<ActivityCase> {};

TEST_P(ToolActivity, MarksExactlyTheToolsInUse)
{
    const ActivityCase &c = GetParam();
    Photo photo{.path = QStringLiteral("/shoot/a.jpg")};
    c.edit(photo);
    // Asks about each panel in kStudioPanels, not just the expected ones, so a tool marked by
    // mistake fails as surely as one that is missed. For "aFlipAlone" crop must answer true and
    // the other panels false.
    for (const StudioPanel panel : kStudioPanels)
        EXPECT_EQ(isActiveOn(panel, photo, c.erased), c.active.contains(panel)) << studioPanelInfo(panel).member;
}

// Many rows test one edge of the rule. The sign matters for some fields and not for others: a
// grain of -0.4 or a background blur of -0.3 marks nothing, while a vignette of -0.01 marks adjust
// and a hair hue of -0.2 marks portrait.
INSTANTIATE_TEST_SUITE_P(
    Photos, ToolActivity,
    ::testing::Values(
        ActivityCase{"untouched", [](Photo &) {}, false, {}},
        ActivityCase{"negativeGrainAlone", [](Photo &p) { p.adjustments = {.grain = -0.4}; }, false, {}},
        ActivityCase{
            "negativeVignette", [](Photo &p) { p.adjustments = {.vignette = -0.01}; }, false, {StudioPanel::adjust}},
        ActivityCase{"aCurveAlone",
                     [](Photo &p) {
                         // A curve on one channel is enough to mark adjust.
                         p.adjustments = {.curveG = {0, 0.3, 0.55, 0.8, 1}};
                     },
                     false,
                     {StudioPanel::adjust}},
        ActivityCase{"frameWithCropOriginal",
                     [](Photo &p) {
                         // The ratio is "original" here, so it is the frame that marks the crop
                         // tool.
                         p.adjustments = {.crop = CropRatio::original, .frame = {0.1, 0.1, 0.8, 0.8}};
                     },
                     false,
                     {StudioPanel::crop}},
        ActivityCase{
            "aFlipAlone", [](Photo &p) { p.adjustments = {.flipVertical = true}; }, false, {StudioPanel::crop}},
        ActivityCase{"lensBlurAlone", [](Photo &p) { p.adjustments = {.bgBokeh = 0.3}; }, false, {StudioPanel::smart}},
        ActivityCase{"negativeBackgroundBlur", [](Photo &p) { p.adjustments = {.bgBlur = -0.3}; }, false, {}},
        ActivityCase{"erasedBaseImage", [](Photo &p) { p.revision = 1; }, true, {StudioPanel::eraser}},
        ActivityCase{"liquifyWithoutErasing",
                     [](Photo &p) {
                         // A revision of 3 with erased false must leave the eraser unmarked. The
                         // row before has revision 1 with erased true and does mark it, so a
                         // raised revision alone is not proof of erasing.
                         p.adjustments = {.liquify = true};
                         p.revision = 3;
                     },
                     false,
                     {StudioPanel::liquify}},
        ActivityCase{"colourMatchNeedsAStrength",
                     [](Photo &p) {
                         // Match statistics with a strength of 0 leave the tool unmarked. The next
                         // row differs only in the strength, 0.9, and marks it.
                         p.adjustments = {.matchStats = {50, 10, 0, 5, 0, 5}, .matchStrength = 0};
                     },
                     false,
                     {}},
        ActivityCase{"colourMatch",
                     [](Photo &p) {
                         p.adjustments = {.matchStats = {50, 10, 0, 5, 0, 5}, .matchStrength = 0.9};
                     },
                     false,
                     {StudioPanel::colorMatch}},
        ActivityCase{"skinFinishKind",
                     [](Photo &p) { p.adjustments = {.skinTexture = SkinFinishKind::matte}; },
                     false,
                     {StudioPanel::portrait}},
        ActivityCase{
            "negativeHairHue", [](Photo &p) { p.adjustments = {.hairHue = -0.2}; }, false, {StudioPanel::portrait}},
        ActivityCase{
            "clothing", [](Photo &p) { p.adjustments = {.clothBlemish = 0.5}; }, false, {StudioPanel::clothing}},
        ActivityCase{"aLook",
                     [](Photo &p) {
                         // Two edits on one photo mark two tools, so one mark must not suppress
                         // another.
                         p.lookId = QStringLiteral("film-1");
                         p.adjustments = {.exposure = 0.2};
                     },
                     false,
                     {StudioPanel::looks, StudioPanel::adjust}}),
    lumivare::testing::CaseName());

// A library without a folder: edits and history, no disk.
class ToolReset : public ::testing::Test {
protected:
    // Adds a photo that already carries the given edits, and returns the library's pointer to it.
    // The path is the same on each call, so a test that calls this in a loop must work on the
    // pointer it got last.
    PhotoPtr edited(const Adjustments &adjustments, std::optional<QString> lookId = std::nullopt)
    {
        return library_.add(QStringLiteral("/shoot/a.jpg"), {.adjustments = adjustments, .lookId = lookId});
    }
    // Needs at least one history entry, since last() has nothing to return from an empty list;
    // call it after a change has been recorded.
    QString lastLabel(const Photo &photo) { return library_.historyOf(photo).last().label; }

    // Must stay declared above library_, which is constructed from it: members are built in the
    // order of their declaration.
    ManualClock clock_;
    Library library_{clock_};
};

TEST_F(ToolReset, AdjustClearsTonesCurvesAndHslButKeepsClarityCropAndLook)
{
    // Mixes fields that the reset must clear with fields that it must keep, so one call shows both
    // sides. withHsl on default adjustments gives a complete hsl value in which only the blue band
    // has been given a change.
    const PhotoPtr photo = edited({.exposure = 0.4,
                                   .hsl = Adjustments{}.withHsl(HslBand::blue, {.hue = 0.3}).hsl,
                                   .crop = CropRatio::r4x5,
                                   .frame = {0.1, 0.0, 0.8, 1.0},
                                   .grain = 0.2,
                                   .vignette = -0.3,
                                   .curveRgb = {0, 0.2, 0.5, 0.7, 1},
                                   .curveB = {0.1, 0.3, 0.5, 0.7, 0.9},
                                   .clarity = 0.35},
                                  QStringLiteral("film-1"));
    // Checks the set-up: without curves and HSL at the start, the later checks that they are gone
    // would pass even if the reset did nothing.
    ASSERT_TRUE(photo->adjustments.hasCurves());
    ASSERT_TRUE(photo->adjustments.hasHsl());

    EXPECT_TRUE(resetPanel(library_, *photo, StudioPanel::adjust));

    const Adjustments &a = photo->adjustments;
    // Also covers exposure and vignette, which are not checked by name below: either one left over
    // would keep adjust marked.
    EXPECT_FALSE(isActiveOn(StudioPanel::adjust, *photo, false));
    EXPECT_TRUE(a.curveRgb.isEmpty() && a.curveB.isEmpty());
    EXPECT_FALSE(a.hasHsl());
    // Clarity is still 0.35 although adjust is already unmarked, so clarity does not count as use
    // of that tool.
    EXPECT_EQ(a.clarity, 0.35);
    EXPECT_EQ(a.crop, CropRatio::r4x5);
    EXPECT_EQ(a.frame, (QList<double>{0.1, 0.0, 0.8, 1.0}));
    EXPECT_EQ(photo->lookId, QStringLiteral("film-1"));
    EXPECT_EQ(lastLabel(*photo), QStringLiteral("Reset adjust"));
}

TEST_F(ToolReset, LooksRemovesTheLook)
{
    const PhotoPtr photo = edited({.contrast = 0.2}, QStringLiteral("film-1"));
    EXPECT_TRUE(resetPanel(library_, *photo, StudioPanel::looks));
    EXPECT_FALSE(photo->lookId.has_value());
    EXPECT_FALSE(isActiveOn(StudioPanel::looks, *photo, false));
}

TEST_F(ToolReset, EveryToolWithAResetLeavesItselfUnused)
{
    // Every field the activity rule reads, on one photo: each reset must clear what its dot reads
    // and nothing that another tool's dot reads.
    const Adjustments everything{.exposure = 0.1,
                                 .crop = CropRatio::r1x1,
                                 .rotation = 90,
                                 .skinSmooth = 0.5,
                                 .clothSmooth = 0.4,
                                 .bgBlur = 0.2,
                                 .bgColor = 0xFF00FF00,
                                 .matchStats = {50, 10, 0, 5, 0, 5},
                                 .matchStrength = 0.9,
                                 .angle = 2,
                                 .hairHue = -0.3,
                                 .lensDistortion = 0.1,
                                 .skinTexture = SkinFinishKind::dewy,
                                 .contour = 0.3,
                                 .bgBokeh = 0.6};
    // Looks is absent from this list because the photo has no look to remove; the test above
    // covers its reset.
    for (const StudioPanel panel : {StudioPanel::adjust, StudioPanel::colorMatch, StudioPanel::portrait,
                                    StudioPanel::clothing, StudioPanel::smart, StudioPanel::crop}) {
        SCOPED_TRACE(studioPanelInfo(panel).member);
        // Starts each round with the full set of edits again, so that an earlier reset cannot hide
        // what the present one fails to clear or clears wrongly.
        const PhotoPtr photo = edited(everything);
        EXPECT_TRUE(resetPanel(library_, *photo, panel));
        // The tool just reset must be unmarked, and the others must answer as they do for a photo
        // with all the edits. After the crop reset, for example, crop gives false, while adjust
        // must still give true because of the exposure of 0.1.
        for (const StudioPanel other : kStudioPanels)
            EXPECT_EQ(isActiveOn(other, *photo, false),
                      other != panel && isActiveOn(other, Photo{.path = {}, .adjustments = everything}, false))
                << studioPanelInfo(other).member;
    }
}

TEST_F(ToolReset, ToolsWithoutAResetChangeNothing)
{
    // Liquify is itself one of the tools tried below, so its refusal is tested on a photo where it
    // has something to clear.
    const PhotoPtr photo = edited({.liquify = true, .bgBokeh = 0.3});
    const Adjustments before = photo->adjustments;
    // The number of steps is compared as well as the adjustments, so a refused reset that still
    // recorded an entry in the history would fail.
    const qsizetype steps = library_.historyOf(*photo).size();
    for (const StudioPanel panel : {StudioPanel::eraser, StudioPanel::idPhoto, StudioPanel::liquify,
                                    StudioPanel::history, StudioPanel::camera, StudioPanel::booth})
        EXPECT_FALSE(resetPanel(library_, *photo, panel)) << studioPanelInfo(panel).member;
    EXPECT_EQ(photo->adjustments, before);
    EXPECT_EQ(library_.historyOf(*photo).size(), steps);
}

TEST(ResetPortrait, ClearsThePortraitFieldsAndKeepsTheColoursAndTheRest)
{
    // Works on a plain value through resetPortrait, with no library or history involved.
    Adjustments coloured{.exposure = 0.3,
                         .skinSmooth = 0.6,
                         .textureKeep = 0.9,
                         .irisHue = -0.4,
                         .skinTexture = SkinFinishKind::satin,
                         .skinTextureAmount = 0.7,
                         .eyeshadow = 0.5};
    coloured.lipstickColor = 0xFFAA0033;
    coloured.eyeshadowColor = 0xFF3300AA;

    const Adjustments reset = studio_panels::resetPortrait(coloured);

    // Portrait is unmarked although both colours are kept, so a chosen colour alone does not count
    // as use of the tool.
    EXPECT_FALSE(isActiveOn(StudioPanel::portrait, Photo{.path = {}, .adjustments = reset}, false));
    EXPECT_EQ(reset.skinTextureAmount, 0.0);
    // Unlike the amount, which goes to 0, this field returns to its default. Reading it from
    // defaults() keeps the test right if that default changes.
    EXPECT_EQ(reset.textureKeep, Adjustments::defaults().textureKeep);
    EXPECT_EQ(reset.lipstickColor, 0xFFAA0033);
    EXPECT_EQ(reset.eyeshadowColor, 0xFF3300AA);
    EXPECT_EQ(reset.exposure, 0.3);
}

} // namespace
