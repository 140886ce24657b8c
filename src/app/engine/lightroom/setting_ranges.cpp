/*
 * Answers which numeric range a develop setting has, from two constant tables. Full names are
 * compared first, then the prefix and suffix families, and a name found in neither has no range.
 * LightroomPreset::number() clamps with the answer.
 */
#include "engine/lightroom/setting_ranges.h"

#include <array>

namespace lumivare::lightroom {

namespace {

// low must not exceed high, because the pair goes to std::clamp, which requires that order. The
// same holds for Family.
struct Range {
    const char *name;
    double low, high;
};

// Settings named in full.
constexpr std::array kNamed = {
    Range{"Exposure2012", -5, 5},
    Range{"Exposure", -5, 5},
    Range{"Contrast2012", -100, 100},
    Range{"Highlights2012", -100, 100},
    Range{"Shadows2012", -100, 100},
    Range{"Whites2012", -100, 100},
    Range{"Blacks2012", -100, 100},
    Range{"ParametricShadows", -100, 100},
    Range{"ParametricDarks", -100, 100},
    Range{"ParametricLights", -100, 100},
    Range{"ParametricHighlights", -100, 100},
    Range{"ParametricShadowSplit", 0, 100},
    Range{"ParametricMidtoneSplit", 0, 100},
    Range{"ParametricHighlightSplit", 0, 100},
    Range{"Temperature", 2000, 50000},
    Range{"Tint", -150, 150},
    Range{"IncrementalTemperature", -100, 100},
    Range{"IncrementalTint", -100, 100},
    Range{"Dehaze", -100, 100},
    Range{"Saturation", -100, 100},
    Range{"Vibrance", -100, 100},
    Range{"Texture", -100, 100},
    Range{"Clarity2012", -100, 100},
    Range{"Clarity", -100, 100},
    Range{"PostCropVignetteAmount", -100, 100},
    Range{"VignetteAmount", -100, 100},
    Range{"GrainAmount", 0, 100},
    Range{"RedHue", -100, 100},
    Range{"RedSaturation", -100, 100},
    Range{"GreenHue", -100, 100},
    Range{"GreenSaturation", -100, 100},
    Range{"BlueHue", -100, 100},
    Range{"BlueSaturation", -100, 100},
    Range{"ColorGradeBlending", 0, 100},
    Range{"ColorGradeBalance", -100, 100},
    Range{"SplitToningBalance", -100, 100},
    Range{"SplitToningShadowHue", 0, 360},
    Range{"SplitToningHighlightHue", 0, 360},
    Range{"SplitToningShadowSaturation", 0, 100},
    Range{"SplitToningHighlightSaturation", 0, 100},
};

// Families: a prefix and a suffix around a band or zone name ("HueAdjustmentOrange",
// "ColorGradeShadowSat").
struct Family {
    const char *prefix, *suffix;
    double low, high;
};

// An empty suffix matches every ending, so those families cover whatever follows the prefix. The
// three ColorGrade rows share a prefix and differ only in the suffix, which is why
// ColorGradeBlending and ColorGradeBalance, ending in none of the three, are listed by full name.
constexpr std::array kFamilies = {
    Family{"HueAdjustment", "", -100, 100},       Family{"SaturationAdjustment", "", -100, 100},
    Family{"LuminanceAdjustment", "", -100, 100}, Family{"GrayMixer", "", -100, 100},
    Family{"ColorGrade", "Hue", 0, 360},          Family{"ColorGrade", "Sat", 0, 100},
    Family{"ColorGrade", "Lum", -100, 100},
};

} // namespace

std::optional<std::pair<double, double>> settingRange(const QString &setting)
{
    // The whole name must match, including letter case, so "Saturation" does not catch
    // "SaturationAdjustmentRed"; that one falls through to its family.
    for (const Range &range : kNamed)
        if (setting == QLatin1String(range.name))
            return std::pair(range.low, range.high);
    // The first family that fits wins. "ColorGradeShadowSat" fails on the suffix "Hue", then
    // matches "Sat" and gets 0 to 100.
    for (const Family &family : kFamilies)
        if (setting.startsWith(QLatin1String(family.prefix)) && setting.endsWith(QLatin1String(family.suffix)))
            return std::pair(family.low, family.high);
    // number() then returns the parsed value without clamping it.
    return std::nullopt;
}

} // namespace lumivare::lightroom
