// The adjust tool on the real library: the white balance chips, the value texts, a drag's single
// history step, the colour bands' marks, the Light reset and the ranges of the effects.
#include "adjust_rig.h"

#include "engine/model/crop_ratio.h"
#include "support/untranslated_texts.h"
#include "ui/panels/adjust_panel.h"

#include <QPushButton>

using namespace std::chrono_literals;

namespace lumivare::testing {
namespace {

class AdjustToolTest : public AdjustRig {
protected:
    // The keys of the checked chips in the order of the preset table. A list instead of one key
    // also shows when no chip or more than one is checked. The panel must be open before this is
    // called.
    QStringList checkedPresets() const
    {
        QStringList keys;
        for (const ui::WhiteBalancePreset &preset : ui::kWhiteBalancePresets)
            if (find<QPushButton>(QStringLiteral("adjust-wb-") + QLatin1String(preset.key))->isChecked())
                keys.append(QLatin1String(preset.key));
        return keys;
    }

    // The bands whose swatch is marked as shifted, in the order of kHslBands and not of the edits.
    QStringList dottedBands() const
    {
        QStringList bands;
        for (const HslBand band : kHslBands)
            if (find<ui::HslSwatch>(QStringLiteral("hsl-swatch-") + hslBandName(band))->isShifted())
                bands.append(hslBandName(band));
        return bands;
    }

    ui::HslPanel *hsl() const { return find<ui::HslPanel>(QStringLiteral("hsl-panel")); }
};

TEST_F(AdjustToolTest, APresetChipIsSelectedOnlyOnAnExactMatchAndSetsBothValuesInOneStep)
{
    showAdjust();
    struct Case {
        double temperature;
        double tint;
        QStringList checked;
    };
    // Both values have to match: temperature 0.2 with tint 0.03 checks cloudy, while 0.2 with tint
    // 0 checks nothing. The last row expects no chip for a tint that is off a round number by one
    // ten-millionth.
    const Case cases[] = {
        {0, 0, {QStringLiteral("as-shot")}},
        {0.2, 0.03, {QStringLiteral("cloudy")}},
        {0.2, 0, {}},
        {-0.55, 0.05, {QStringLiteral("tungsten")}},
        {0.12, 0.0200001, {}},
    };
    for (const Case &c : cases) {
        // copyWith changes only the two named values. The edit goes through the library, so the
        // chips have to follow the photo and not a click.
        edit(photo_->adjustments.copyWith({.temperature = c.temperature, .tint = c.tint}));
        EXPECT_EQ(checkedPresets(), c.checked) << c.temperature << " / " << c.tint;
    }

    // Edits close together under one label merge in the history. Two seconds of pause keep the
    // click apart from the edits of the loop, so the count must grow by exactly one.
    clock_.advance(2s);
    const qsizetype before = history().size();
    click(QStringLiteral("adjust-wb-fluorescent"));
    // One click sets temperature and tint together, and the single new entry below shows that they
    // were not written as two steps.
    EXPECT_EQ(photo_->adjustments.temperature, -0.3);
    EXPECT_EQ(photo_->adjustments.tint, 0.25);
    EXPECT_EQ(history().size(), before + 1);
    EXPECT_EQ(history().last().label, QStringLiteral("Adjust"));
    EXPECT_EQ(checkedPresets(), QStringList{QStringLiteral("fluorescent")});
}

TEST_F(AdjustToolTest, ValuesShowInTheirOwnFormats)
{
    EXPECT_EQ(ui::exposureText(0), QStringLiteral("+0.00 EV"));
    EXPECT_EQ(ui::exposureText(-1.5), QStringLiteral("-1.50 EV"));
    // -0.001 rounds to zero at two decimals and then takes the plus sign, so "-0.00" never shows
    // here.
    EXPECT_EQ(ui::exposureText(-0.001), QStringLiteral("+0.00 EV"));
    EXPECT_EQ(ui::exposureText(2.345), QStringLiteral("+2.35 EV"));

    showAdjust();
    struct Case {
        double value;
        QString exposure;
        QString hue;
    };
    // The same number goes to both sliders to set the formats apart. Exposure keeps two decimals
    // and a sign; hue rounds to whole degrees without a plus, with halves going away from zero, so
    // -1.5 gives -2° and -12.6 gives -13°.
    const Case cases[] = {
        {12.4, QStringLiteral("+12.40 EV"), QStringLiteral("12°")},
        {-12.6, QStringLiteral("-12.60 EV"), QStringLiteral("-13°")},
        {-1.5, QStringLiteral("-1.50 EV"), QStringLiteral("-2°")},
        {0, QStringLiteral("+0.00 EV"), QStringLiteral("0°")},
    };
    for (const Case &c : cases) {
        // Orange is the band the panel opens on, so its hue is the one the Hue slider shows.
        edit(photo_->adjustments.copyWith({.exposure = c.value}).withHsl(HslBand::orange, HslAdjust{.hue = c.value}));
        EXPECT_EQ(find<ui::AdjustSlider>(QStringLiteral("slider-Exposure"))->displayText(), c.exposure);
        EXPECT_EQ(hsl()->findChild<ui::AdjustSlider *>(QStringLiteral("slider-Hue"))->displayText(), c.hue);
    }
}

TEST_F(AdjustToolTest, ADragIsOneAdjustStepAndADragAfterAPauseIsAnother)
{
    showAdjust();
    QWidget *exposure = track(QStringLiteral("Exposure"));
    ASSERT_NE(exposure, nullptr);
    const qreal mid = exposure->height() / 2.0;
    // The clock stands still through all 40 moves, so every write of the drag falls into one step.
    drag(exposure, {exposure->width() * 0.5, mid}, {exposure->width() * 0.68, mid}, 40);
    EXPECT_GT(photo_->adjustments.exposure, 0.8);
    EXPECT_EQ(labels(), (QStringList{QStringLiteral("Original"), QStringLiteral("Adjust")}));
    // The step holds the value at the end of the drag, not one from the way there.
    EXPECT_EQ(history().last().adjustments.exposure, photo_->adjustments.exposure);

    // Longer than the 1.5 s pause that ends a step, so the next drag starts a new one.
    clock_.advance(2s);
    const double first = photo_->adjustments.exposure;
    drag(exposure, {exposure->width() * 0.68, mid}, {exposure->width() * 0.3, mid}, 40);
    EXPECT_LT(photo_->adjustments.exposure, -1);
    EXPECT_EQ(labels(), (QStringList{QStringLiteral("Original"), QStringLiteral("Adjust"), QStringLiteral("Adjust")}));
    // The second drag must leave the first step's entry as it was.
    EXPECT_EQ(history()[1].adjustments.exposure, first);

    // Five seconds of dragging without a pause of 1.5 s is still one step.
    clock_.advance(2s);
    QWidget *contrast = track(QStringLiteral("Contrast"));
    // 50 moves with 100 ms before each make 5 s in all, yet no gap is longer than 0.1 s. The pause
    // is therefore counted from the latest edit; counted from the first one, this drag would
    // split.
    drag(contrast, {contrast->width() * 0.5, mid}, {contrast->width() * 0.9, mid}, 50,
         [this] { clock_.advance(100ms); });
    EXPECT_GT(photo_->adjustments.contrast, 0.7);
    // Original, two exposure drags and one contrast drag.
    EXPECT_EQ(history().size(), 4);
    EXPECT_EQ(history().last().adjustments.contrast, photo_->adjustments.contrast);
}

TEST_F(AdjustToolTest, BandShiftsKeepTheirDotsAcrossBandChoicesUntilResetAll)
{
    // An edit outside the bands, there to show later that Reset all leaves it alone.
    edit(photo_->adjustments.copyWith({.exposure = 0.4}));
    showAdjust();
    EXPECT_EQ(hsl()->selected(), HslBand::orange);
    EXPECT_TRUE(find<ui::HslSwatch>(QStringLiteral("hsl-swatch-orange"))->isSelected());

    click(QStringLiteral("hsl-swatch-green"));
    EXPECT_EQ(hsl()->selected(), HslBand::green);
    EXPECT_TRUE(photo_->adjustments.hsl.isEmpty()) << "choosing a band edits nothing";
    // One press on plus is 0.01 for luminance and, further down, 1 degree for hue.
    click(QStringLiteral("slider-plus-Luminance"));
    EXPECT_EQ(photo_->adjustments.hslFor(HslBand::green), (HslAdjust{.luminance = 0.01}));
    EXPECT_EQ(dottedBands(), QStringList{QStringLiteral("green")});

    click(QStringLiteral("hsl-swatch-blue"));
    EXPECT_TRUE(find<ui::HslSwatch>(QStringLiteral("hsl-swatch-blue"))->isSelected());
    EXPECT_FALSE(find<ui::HslSwatch>(QStringLiteral("hsl-swatch-green"))->isSelected());
    // The sliders are shared by the bands and write to the selected one: the hue goes to blue
    // while green keeps its luminance.
    click(QStringLiteral("slider-plus-Hue"));
    EXPECT_EQ(photo_->adjustments.hslFor(HslBand::blue), (HslAdjust{.hue = 1}));
    EXPECT_EQ(photo_->adjustments.hslFor(HslBand::green), (HslAdjust{.luminance = 0.01}));
    EXPECT_EQ(dottedBands(), (QStringList{QStringLiteral("green"), QStringLiteral("blue")}));

    // Sets the reset apart from the presses before it, so that it counts as one new entry.
    clock_.advance(2s);
    const qsizetype before = history().size();
    click(QStringLiteral("hsl-reset-all"));
    EXPECT_TRUE(photo_->adjustments.hsl.isEmpty());
    EXPECT_EQ(photo_->adjustments.exposure, 0.4);
    EXPECT_TRUE(dottedBands().isEmpty());
    EXPECT_EQ(history().size(), before + 1);
}

TEST_F(AdjustToolTest, LightResetKeepsGeometryAndBandsAndClearsEverythingElseInOneStep)
{
    // Values from both groups: crop, rotation, angle and the green band have to stay, while
    // exposure, temperature, skin smoothing, vignette and the red curve have to go.
    const Adjustments edited = Adjustments{
        .exposure = 1.2,
        .temperature = 0.3,
        .crop = CropRatio::r1x1,
        .rotation = 1,
        .skinSmooth = 0.6,
        .angle = 4.5,
        .vignette = -0.4,
        .curveR = {0, 0.3, 0.5, 0.8,
                   1}}.withHsl(HslBand::green, HslAdjust{.hue = 10});
    edit(edited);
    showAdjust();
    clock_.advance(2s);
    const qsizetype before = history().size();
    click(QStringLiteral("adjust-light-reset"));
    const Adjustments &now = photo_->adjustments;
    EXPECT_EQ(now.crop, CropRatio::r1x1);
    EXPECT_EQ(now.rotation, 1);
    EXPECT_EQ(now.angle, 4.5);
    EXPECT_EQ(now.hslFor(HslBand::green), (HslAdjust{.hue = 10}));
    EXPECT_EQ(now.exposure, 0);
    EXPECT_EQ(now.temperature, 0);
    EXPECT_EQ(now.skinSmooth, 0);
    EXPECT_EQ(now.vignette, 0);
    EXPECT_FALSE(now.hasCurves());
    EXPECT_EQ(history().size(), before + 1);
    // One undo brings back every value, so the reset was a single step and the entry before it is
    // whole.
    controller_->library().undo(*photo_);
    EXPECT_EQ(photo_->adjustments, edited);
}

TEST_F(AdjustToolTest, EffectsAndGradientsKeepTheirRangesAndSteps)
{
    showAdjust();
    QWidget *grain = track(QStringLiteral("Grain"));
    QWidget *vignette = track(QStringLiteral("Vignette"));
    ASSERT_NE(grain, nullptr);
    ASSERT_NE(vignette, nullptr);
    // One middle height serves both tracks, as only the horizontal position is of interest here.
    const qreal mid = grain->height() / 2.0;
    // The drag ends 40 pixels before the track, and the value stops at the lower end of its range:
    // 0 for grain, -1 for vignette.
    drag(grain, {grain->width() * 0.5, mid}, {-40, mid});
    EXPECT_EQ(photo_->adjustments.grain, 0);
    // Past the right end the value stops at 1 in the same way.
    drag(grain, {0, mid}, {grain->width() + 40.0, mid});
    EXPECT_EQ(photo_->adjustments.grain, 1);
    drag(vignette, {vignette->width() * 0.5, mid}, {-40, mid});
    EXPECT_EQ(photo_->adjustments.vignette, -1);
    EXPECT_EQ(find<ui::AdjustSlider>(QStringLiteral("slider-Vignette"))->isGradient(), false);

    click(QStringLiteral("slider-plus-Temperature"));
    click(QStringLiteral("slider-plus-Temperature"));
    click(QStringLiteral("slider-minus-Tint"));
    // Two presses of 0.01 add up to 0.02. The comparison allows for the rounding of such sums.
    EXPECT_DOUBLE_EQ(photo_->adjustments.temperature, 0.02);
    EXPECT_DOUBLE_EQ(photo_->adjustments.tint, -0.01);
}

TEST_F(AdjustToolTest, EveryTextIsTranslated)
{
    // The panel is looked at in an edited state, with a curve on green and a shifted band.
    edit(Adjustments{.curveG = {0, 0.2, 0.5, 0.8, 1}}.withHsl(HslBand::green, HslAdjust{.saturation = 0.3}));
    const QStringList left =
        untranslatedTexts([this] { return std::make_unique<ui::AdjustToolPanel>(*controller_, photo_); },
                          {QStringLiteral("HSL"), QStringLiteral("RGB"), QStringLiteral("R"), QStringLiteral("G"),
                           QStringLiteral("B"), ui::exposureText(0)},
                          QSize(340, 2200));
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace lumivare::testing
