/*
 * Maps each tool to the adjustment fields its reset clears and writes the result back through the
 * library. The helpers change nothing in place: each takes the current adjustments and returns a
 * copy with the named fields at neutral. resetPanel picks the helper by tool, while the looks tool
 * goes through applyLook instead. The portrait helper also serves the "Reset all" chip of the
 * portrait panel, so both resets clear the same fields.
 */
#include "ui/panels/panel_reset.h"

#include "library/library.h"
#include "library/photo.h"
#include "presets/preset.h"

namespace lumivare::ui {

namespace studio_panels {

// Zero is neutral for the amounts here except textureKeep, which is read from defaults() so that
// it follows the model. The finish strength is cleared along with the finish kind; a finish picked
// afterwards in the portrait panel then begins at that panel's starting strength, not at an old
// one.
Adjustments resetPortrait(const Adjustments &a)
{
    return a.copyWith({
        .skinSmooth = 0.0,
        .eyeBrighten = 0.0,
        .faceSlim = 0.0,
        .textureKeep = Adjustments::defaults().textureKeep,
        .blemish = 0.0,
        .shine = 0.0,
        .evenTone = 0.0,
        .eyeBags = 0.0,
        .foreheadWrinkle = 0.0,
        .eyeWrinkle = 0.0,
        .nasolabial = 0.0,
        .teethWhiten = 0.0,
        .eyeWhiten = 0.0,
        .eyeEnlarge = 0.0,
        .redEye = 0.0,
        .skinUnify = 0.0,
        .skinWhiten = 0.0,
        .hairHue = 0.0,
        .hairSaturation = 0.0,
        .hairGloss = 0.0,
        .noseSlim = 0.0,
        .cheekPlump = 0.0,
        .smile = 0.0,
        .doubleChin = 0.0,
        .neckLines = 0.0,
        .lipLines = 0.0,
        .stubble = 0.0,
        .tattoo = 0.0,
        .lipstick = 0.0,
        .blush = 0.0,
        .irisHue = 0.0,
        .irisBright = 0.0,
        .whiteHair = 0.0,
        .skinTexture = SkinFinishKind::none,
        .skinTextureAmount = 0.0,
        .catchlight = 0.0,
        .eyebrows = 0.0,
        .eyeliner = 0.0,
        .eyeshadow = 0.0,
        .contour = 0.0,
    });
}

Adjustments resetClothing(const Adjustments &a)
{
    return a.copyWith({.clothSmooth = 0.0, .clothWrinkle = 0.0, .clothBlemish = 0.0});
}

} // namespace studio_panels

namespace {

// The HSL map and the four curves are reset by handing over empty containers, not by filling them
// with zeros.
Adjustments resetAdjust(const Adjustments &a)
{
    return a.copyWith({
        .exposure = 0.0,
        .contrast = 0.0,
        .highlights = 0.0,
        .shadows = 0.0,
        .temperature = 0.0,
        .tint = 0.0,
        .saturation = 0.0,
        .vibrance = 0.0,
        .hsl = HslMap{},
        .grain = 0.0,
        .vignette = 0.0,
        .curveRgb = QList<double>{},
        .curveR = QList<double>{},
        .curveG = QList<double>{},
        .curveB = QList<double>{},
    });
}

// The sky has both an amount and a style, and the two are cleared together.
Adjustments resetSmart(const Adjustments &a)
{
    return a.copyWith({
        .bgBlur = 0.0,
        .bgLight = 0.0,
        .bgSaturation = 0.0,
        .bgColor = 0,
        .bgClean = 0.0,
        .bgBalance = 0.0,
        .skyEnhance = 0.0,
        .skyStyle = SkyStyle::none,
        .bgBokeh = 0.0,
    });
}

// The whole-number rotation and the fractional angle are separate fields, so both have to go to
// zero to undo all turning.
Adjustments resetCrop(const Adjustments &a)
{
    // A new crop ratio empties the frame as well.
    return a.copyWith({
        .crop = CropRatio::original,
        .rotation = 0,
        .flipHorizontal = false,
        .flipVertical = false,
        .angle = 0.0,
        .perspectiveV = 0.0,
        .perspectiveH = 0.0,
        .lensDistortion = 0.0,
    });
}

} // namespace

bool resetPanel(Library &library, Photo &photo, StudioPanel panel)
{
    // This refers into the photo and is no snapshot. Each case below finishes building its new
    // adjustments before the library call begins.
    const Adjustments &a = photo.adjustments;
    switch (panel) {
    case StudioPanel::looks:
        // An empty optional takes the look off. Unlike the other cases, no history label is passed
        // here.
        library.applyLook(photo, std::nullopt, 1);
        return true;
    case StudioPanel::adjust:
        library.setAdjustments(photo, resetAdjust(a), QStringLiteral("Reset adjust"));
        return true;
    case StudioPanel::colorMatch:
        library.setAdjustments(photo, a.copyWith({.matchStats = QList<double>{}, .matchStrength = 0.0}),
                               QStringLiteral("Reset color match"));
        return true;
    case StudioPanel::portrait:
        library.setAdjustments(photo, studio_panels::resetPortrait(a), QStringLiteral("Reset portrait"));
        return true;
    case StudioPanel::clothing:
        library.setAdjustments(photo, studio_panels::resetClothing(a), QStringLiteral("Reset clothing"));
        return true;
    case StudioPanel::smart:
        library.setAdjustments(photo, resetSmart(a), QStringLiteral("Reset background"));
        return true;
    case StudioPanel::crop:
        library.setAdjustments(photo, resetCrop(a), QStringLiteral("Reset crop"));
        return true;
    // The tools without a reset are listed one by one instead of under a default, so a compiler
    // that warns about switches can point out a new panel value that has no case.
    case StudioPanel::eraser:
    case StudioPanel::idPhoto:
    case StudioPanel::liquify:
    case StudioPanel::history:
    case StudioPanel::camera:
    case StudioPanel::booth:
        return false;
    }
    return false;
}

} // namespace lumivare::ui
