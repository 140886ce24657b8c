// The derived records and tests of Adjustments, and its value semantics.
#include "engine/model/adjustments.h"

#include <QHashFunctions>

namespace lumivare {

namespace {

template <typename T>
void take(T &field, const std::optional<T> &change)
{
    if (change)
        field = *change;
}

} // namespace

const Adjustments &Adjustments::defaults()
{
    static const Adjustments record;
    return record;
}

Adjustments Adjustments::copyWith(const AdjustmentsChanges &c) const
{
    Adjustments r = *this;
    // A new crop ratio discards the free rectangle unless a rectangle comes with it.
    if (c.crop && !c.frame)
        r.frame = {};
    take(r.frame, c.frame);
    take(r.exposure, c.exposure);
    take(r.contrast, c.contrast);
    take(r.highlights, c.highlights);
    take(r.shadows, c.shadows);
    take(r.temperature, c.temperature);
    take(r.tint, c.tint);
    take(r.saturation, c.saturation);
    take(r.vibrance, c.vibrance);
    take(r.hsl, c.hsl);
    take(r.crop, c.crop);
    take(r.faceTargets, c.faceTargets);
    take(r.rotation, c.rotation);
    take(r.flipHorizontal, c.flipHorizontal);
    take(r.flipVertical, c.flipVertical);
    take(r.skinSmooth, c.skinSmooth);
    take(r.eyeBrighten, c.eyeBrighten);
    take(r.faceSlim, c.faceSlim);
    take(r.clothSmooth, c.clothSmooth);
    take(r.bgBlur, c.bgBlur);
    take(r.bgLight, c.bgLight);
    take(r.bgSaturation, c.bgSaturation);
    take(r.bgColor, c.bgColor);
    take(r.matchStats, c.matchStats);
    take(r.matchStrength, c.matchStrength);
    take(r.textureKeep, c.textureKeep);
    take(r.blemish, c.blemish);
    take(r.shine, c.shine);
    take(r.evenTone, c.evenTone);
    take(r.eyeBags, c.eyeBags);
    take(r.foreheadWrinkle, c.foreheadWrinkle);
    take(r.eyeWrinkle, c.eyeWrinkle);
    take(r.nasolabial, c.nasolabial);
    take(r.clothWrinkle, c.clothWrinkle);
    take(r.angle, c.angle);
    take(r.liquify, c.liquify);
    take(r.teethWhiten, c.teethWhiten);
    take(r.eyeWhiten, c.eyeWhiten);
    take(r.eyeEnlarge, c.eyeEnlarge);
    take(r.redEye, c.redEye);
    take(r.skinUnify, c.skinUnify);
    take(r.skinWhiten, c.skinWhiten);
    take(r.hairHue, c.hairHue);
    take(r.hairSaturation, c.hairSaturation);
    take(r.hairGloss, c.hairGloss);
    take(r.bgClean, c.bgClean);
    take(r.bgBalance, c.bgBalance);
    take(r.clothBlemish, c.clothBlemish);
    take(r.grain, c.grain);
    take(r.vignette, c.vignette);
    take(r.perspectiveV, c.perspectiveV);
    take(r.perspectiveH, c.perspectiveH);
    take(r.noseSlim, c.noseSlim);
    take(r.cheekPlump, c.cheekPlump);
    take(r.smile, c.smile);
    take(r.doubleChin, c.doubleChin);
    take(r.neckLines, c.neckLines);
    take(r.lipLines, c.lipLines);
    take(r.stubble, c.stubble);
    take(r.tattoo, c.tattoo);
    take(r.lipstick, c.lipstick);
    take(r.blush, c.blush);
    take(r.irisHue, c.irisHue);
    take(r.irisBright, c.irisBright);
    take(r.whiteHair, c.whiteHair);
    take(r.skyEnhance, c.skyEnhance);
    take(r.skyStyle, c.skyStyle);
    take(r.lensDistortion, c.lensDistortion);
    take(r.curveRgb, c.curveRgb);
    take(r.curveR, c.curveR);
    take(r.curveG, c.curveG);
    take(r.curveB, c.curveB);
    take(r.skinTexture, c.skinTexture);
    take(r.skinTextureAmount, c.skinTextureAmount);
    take(r.catchlight, c.catchlight);
    take(r.eyebrows, c.eyebrows);
    take(r.eyeliner, c.eyeliner);
    take(r.eyeshadow, c.eyeshadow);
    take(r.contour, c.contour);
    take(r.bgBokeh, c.bgBokeh);
    take(r.lut, c.lut);
    take(r.lutAmount, c.lutAmount);
    take(r.clarity, c.clarity);
    return r;
}

Adjustments Adjustments::scaled(double k) const
{
    HslMap scaledHsl;
    scaledHsl.reserve(hsl.size());
    for (const HslEntry &entry : hsl)
        scaledHsl.append({entry.band, {entry.shift.hue * k, entry.shift.saturation * k, entry.shift.luminance * k}});

    return copyWith({
        .exposure = exposure * k,
        .contrast = contrast * k,
        .highlights = highlights * k,
        .shadows = shadows * k,
        .temperature = temperature * k,
        .tint = tint * k,
        .saturation = saturation * k,
        .vibrance = vibrance * k,
        .hsl = scaledHsl,
        .skinSmooth = skinSmooth * k,
        .eyeBrighten = eyeBrighten * k,
        .faceSlim = faceSlim * k,
        .clothSmooth = clothSmooth * k,
        .bgBlur = bgBlur * k,
        .bgLight = bgLight * k,
        .bgSaturation = bgSaturation * k,
        .matchStrength = matchStrength * k,
        .blemish = blemish * k,
        .shine = shine * k,
        .evenTone = evenTone * k,
        .eyeBags = eyeBags * k,
        .foreheadWrinkle = foreheadWrinkle * k,
        .eyeWrinkle = eyeWrinkle * k,
        .nasolabial = nasolabial * k,
        .clothWrinkle = clothWrinkle * k,
        .teethWhiten = teethWhiten * k,
        .eyeWhiten = eyeWhiten * k,
        .eyeEnlarge = eyeEnlarge * k,
        .redEye = redEye * k,
        .skinUnify = skinUnify * k,
        .skinWhiten = skinWhiten * k,
        .hairHue = hairHue * k,
        .hairSaturation = hairSaturation * k,
        .hairGloss = hairGloss * k,
        .bgClean = bgClean * k,
        .bgBalance = bgBalance * k,
        .clothBlemish = clothBlemish * k,
        .grain = grain * k,
        .vignette = vignette * k,
        .noseSlim = noseSlim * k,
        .cheekPlump = cheekPlump * k,
        .smile = smile * k,
        .doubleChin = doubleChin * k,
        .neckLines = neckLines * k,
        .lipLines = lipLines * k,
        .stubble = stubble * k,
        .tattoo = tattoo * k,
        .lipstick = lipstick * k,
        .blush = blush * k,
        .irisHue = irisHue * k,
        .irisBright = irisBright * k,
        .whiteHair = whiteHair * k,
        .skyEnhance = skyEnhance * k,
        .skinTextureAmount = skinTextureAmount * k,
        .catchlight = catchlight * k,
        .eyebrows = eyebrows * k,
        .eyeliner = eyeliner * k,
        .eyeshadow = eyeshadow * k,
        .contour = contour * k,
        .bgBokeh = bgBokeh * k,
        .lutAmount = lutAmount * k,
        .clarity = clarity * k,
    });
}

Adjustments Adjustments::geometryOnly() const
{
    return Adjustments{
        .crop = crop,
        .frame = frame,
        .rotation = rotation,
        .flipHorizontal = flipHorizontal,
        .flipVertical = flipVertical,
        .angle = angle,
        .liquify = liquify,
        .perspectiveV = perspectiveV,
        .perspectiveH = perspectiveH,
        .lensDistortion = lensDistortion,
    };
}

HslAdjust Adjustments::hslFor(HslBand band) const
{
    for (const HslEntry &entry : hsl)
        if (entry.band == band)
            return entry.shift;
    return {};
}

Adjustments Adjustments::withHsl(HslBand band, const HslAdjust &shift) const
{
    HslMap map = hsl;
    bool found = false;
    for (HslEntry &entry : map) {
        if (entry.band == band) {
            entry.shift = shift;
            found = true;
            break;
        }
    }
    if (!found)
        map.append({band, shift});
    return copyWith({.hsl = map});
}

bool Adjustments::hasCurves() const
{
    return curveRgb.size() == 5 || curveR.size() == 5 || curveG.size() == 5 || curveB.size() == 5;
}

bool Adjustments::hasFrame() const
{
    return frame.size() == 4;
}

bool Adjustments::hasColorMatch() const
{
    return matchStats.size() == 6 && matchStrength > 0;
}

bool Adjustments::hasLut() const
{
    return !lut.isEmpty() && lutAmount > 0;
}

bool Adjustments::hasHsl() const
{
    for (const HslEntry &entry : hsl)
        if (!entry.shift.isNeutral())
            return true;
    return false;
}

bool Adjustments::hasAi() const
{
    const auto anyPositive = [](std::initializer_list<double> values) {
        for (double v : values)
            if (v > 0)
                return true;
        return false;
    };
    const auto anySet = [](std::initializer_list<double> values) {
        for (double v : values)
            if (v != 0)
                return true;
        return false;
    };
    return anyPositive({skinSmooth, eyeBrighten, faceSlim, clothSmooth, bgBlur}) || anySet({bgLight, bgSaturation})
           || bgColor != 0
           || anyPositive({blemish, shine, evenTone, eyeBags, foreheadWrinkle, eyeWrinkle, nasolabial, clothWrinkle,
                           teethWhiten, eyeWhiten, eyeEnlarge, redEye, skinUnify, skinWhiten})
           || anySet({hairHue, hairSaturation})
           || anyPositive({hairGloss, bgClean, bgBalance, clothBlemish, noseSlim, cheekPlump, smile, doubleChin,
                           neckLines, lipLines, stubble, tattoo, lipstick, blush})
           || anySet({irisHue}) || anyPositive({irisBright, whiteHair, skyEnhance}) || skyStyle != 0
           || (skinTexture != 0 && skinTextureAmount > 0)
           || anyPositive({catchlight, eyebrows, eyeliner, eyeshadow, contour, bgBokeh});
}

bool Adjustments::isIdentity() const
{
    return *this == defaults();
}

bool operator==(const Adjustments &a, const Adjustments &b)
{
    return a.toJsonText() == b.toJsonText();
}

size_t Adjustments::hashCode() const
{
    return qHash(toJsonText());
}

} // namespace lumivare
