/*
 * Supplies the names of the studio's tools and decides whether a tool has changed a given photo.
 * Names come from one table indexed by the StudioPanel value and are translated when asked for.
 * isActiveOn() picks a test per tool, mostly on the photo's adjustments, and the tests share two
 * helpers that differ in how they treat negative values.
 */
#include "ui/panels/studio_panel.h"

#include "l10n/tr.h"
#include "library/photo.h"

#include <initializer_list>

namespace lumivare::ui {

namespace {

// Rows are found by the numeric value of StudioPanel without a bounds check, so they must stand in
// the order of that enum, with one row for each value.
constexpr std::array<StudioPanelInfo, 13> kInfo{{
    {"looks", "Presets", "Presets", 0xF720, false},
    {"adjust", "Adjust", "Adjust", 0xE429, false},
    {"colorMatch", "AI Color Match", "Color", 0xE40A, false},
    {"portrait", "Portrait", "Portrait", 0xEF4E, false},
    {"eraser", "Smart Eraser", "Eraser", 0xE6D0, false},
    {"clothing", "Clothing Beautify", "Clothing", 0xEF7B, true},
    {"smart", "AI Tools", "AI Tools", 0xE65F, false},
    {"idPhoto", "ID Photo", "ID Photo", 0xEA67, false},
    {"liquify", "Liquify", "Liquify", 0xE155, false},
    {"crop", "Crop", "Crop", 0xE3BE, true},
    {"history", "History", "History", 0xE8B3, false},
    {"camera", "Tethered Capture", "Tether", 0xE412, false},
    {"booth", "Self-portrait Booth", "Booth", 0xEF69, false},
}};

// For values that work in both directions: -0.2 counts as a change. The comparison is exact, so
// even a tiny remainder counts.
bool anyNonZero(std::initializer_list<double> values)
{
    for (const double value : values)
        if (value != 0.0)
            return true;
    return false;
}

// For strengths that start at 0: here -0.2 does not count.
bool anyPositive(std::initializer_list<double> values)
{
    for (const double value : values)
        if (value > 0.0)
            return true;
    return false;
}

// Grain counts only above 0, while the vignette counts with either sign.
bool adjustActive(const Adjustments &a)
{
    return anyNonZero(
               {a.exposure, a.contrast, a.highlights, a.shadows, a.temperature, a.tint, a.saturation, a.vibrance}) ||
           a.hasHsl() || a.grain > 0.0 || a.vignette != 0.0 || a.hasCurves();
}

// Hair hue, hair saturation and iris hue may be negative and are tested against 0; the other
// numbers are strengths. A new portrait field must be added here, or a photo with only that change
// appears untouched.
bool portraitActive(const Adjustments &a)
{
    return anyPositive({a.skinSmooth, a.blemish, a.shine, a.evenTone, a.eyeBags, a.foreheadWrinkle, a.eyeWrinkle,
                        a.nasolabial, a.eyeBrighten, a.faceSlim, a.teethWhiten, a.eyeWhiten, a.eyeEnlarge, a.redEye,
                        a.skinUnify, a.skinWhiten}) ||
           anyNonZero({a.hairHue, a.hairSaturation}) ||
           anyPositive({a.hairGloss, a.noseSlim, a.cheekPlump, a.smile, a.doubleChin, a.neckLines, a.lipLines,
                        a.stubble, a.tattoo, a.lipstick, a.blush}) ||
           a.irisHue != 0.0 || anyPositive({a.irisBright, a.whiteHair}) || a.skinTexture != SkinFinishKind::none ||
           anyPositive({a.catchlight, a.eyebrows, a.eyeliner, a.eyeshadow, a.contour});
}

bool smartActive(const Adjustments &a)
{
    // The tool's reset clears the lens blur as well, so a photo with only that must show the
    // dot and the reset.
    return a.bgBlur > 0.0 || a.bgBokeh > 0.0 || anyNonZero({a.bgLight, a.bgSaturation}) || a.bgColor != 0 ||
           anyPositive({a.bgClean, a.bgBalance, a.skyEnhance}) || a.skyStyle != SkyStyle::none;
}

// A frame counts only when it holds exactly four values; an empty list means none is set.
bool cropActive(const Adjustments &a)
{
    return a.crop != CropRatio::original || a.frame.size() == 4 || a.rotation != 0 ||
           anyNonZero({a.angle, a.perspectiveV, a.perspectiveH, a.lensDistortion}) || a.flipHorizontal ||
           a.flipVertical;
}

} // namespace

// The reference points into a constant table and stays valid for the whole run.
const StudioPanelInfo &studioPanelInfo(StudioPanel panel)
{
    return kInfo[static_cast<size_t>(panel)];
}

QString studioPanelLabel(StudioPanel panel)
{
    return l10n::tr(QString::fromUtf8(studioPanelInfo(panel).label));
}

QString studioPanelShortLabel(StudioPanel panel)
{
    return l10n::tr(QString::fromUtf8(studioPanelInfo(panel).shortLabel));
}

// Two answers do not come from the adjustments: looks checks the photo's lookId, and the eraser
// relies on what the caller passes in hasErasing.
bool isActiveOn(StudioPanel panel, const Photo &photo, bool hasErasing)
{
    const Adjustments &a = photo.adjustments;
    switch (panel) {
    case StudioPanel::looks:
        return photo.lookId.has_value();
    case StudioPanel::adjust:
        return adjustActive(a);
    case StudioPanel::colorMatch:
        return a.hasColorMatch();
    case StudioPanel::portrait:
        return portraitActive(a);
    case StudioPanel::eraser:
        return hasErasing;
    case StudioPanel::clothing:
        return anyPositive({a.clothSmooth, a.clothWrinkle, a.clothBlemish});
    case StudioPanel::smart:
        return smartActive(a);
    case StudioPanel::liquify:
        return a.liquify;
    case StudioPanel::crop:
        return cropActive(a);
    // Listed by name instead of under a default, so compilers can warn when a new panel has no
    // case.
    case StudioPanel::idPhoto:
    case StudioPanel::history:
    case StudioPanel::camera:
    case StudioPanel::booth:
        return false;
    }
    // Reached only by a value outside the enum.
    return false;
}

} // namespace lumivare::ui
