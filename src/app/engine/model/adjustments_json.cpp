// The JSON form of Adjustments: writing in field order and reading with type checks.
#include "engine/model/adjustments.h"

#include "base/json_read.h"

namespace lumivare {

namespace {

json::Object hslJson(const HslMap &map)
{
    json::Object object;
    for (HslBand band : kHslBands) {
        for (const HslEntry &entry : map) {
            if (entry.band != band)
                continue;
            if (!entry.shift.isNeutral())
                object.add(hslBandName(band), entry.shift.toJson());
            break;
        }
    }
    return object;
}

HslMap hslFromJson(const QJsonObject &object)
{
    HslMap map;
    for (HslBand band : kHslBands) {
        const QString name = hslBandName(band);
        if (const auto shift = json::readObject(object, name))
            map.append({band, HslAdjust::fromJson(*shift)});
    }
    return map;
}

} // namespace

json::Object Adjustments::toJson() const
{
    using json::Array;
    json::Object o;
    o.add("exposure", exposure)
        .add("contrast", contrast)
        .add("highlights", highlights)
        .add("shadows", shadows)
        .add("temperature", temperature)
        .add("tint", tint)
        .add("saturation", saturation)
        .add("vibrance", vibrance)
        .add("hsl", hslJson(hsl))
        .add("crop", cropRatioName(crop))
        .add("frame", Array::ofReals(frame));
    if (!faceTargets.isEmpty())
        o.add("faces", Array::ofReals(faceTargets));
    o.add("rotation", rotation)
        .add("flipH", flipHorizontal)
        .add("flipV", flipVertical)
        .add("skinSmooth", skinSmooth)
        .add("eyeBrighten", eyeBrighten)
        .add("faceSlim", faceSlim)
        .add("clothSmooth", clothSmooth)
        .add("bgBlur", bgBlur)
        .add("bgLight", bgLight)
        .add("bgSaturation", bgSaturation)
        .add("bgColor", bgColor)
        .add("matchStats", Array::ofReals(matchStats))
        .add("matchStrength", matchStrength)
        .add("textureKeep", textureKeep)
        .add("blemish", blemish)
        .add("shine", shine)
        .add("evenTone", evenTone)
        .add("eyeBags", eyeBags)
        .add("foreheadWrinkle", foreheadWrinkle)
        .add("eyeWrinkle", eyeWrinkle)
        .add("nasolabial", nasolabial)
        .add("clothWrinkle", clothWrinkle)
        .add("angle", angle)
        .add("liquify", liquify)
        .add("teethWhiten", teethWhiten)
        .add("eyeWhiten", eyeWhiten)
        .add("eyeEnlarge", eyeEnlarge)
        .add("redEye", redEye)
        .add("skinUnify", skinUnify)
        .add("skinWhiten", skinWhiten)
        .add("hairHue", hairHue)
        .add("hairSaturation", hairSaturation)
        .add("hairGloss", hairGloss)
        .add("bgClean", bgClean)
        .add("bgBalance", bgBalance)
        .add("clothBlemish", clothBlemish)
        .add("grain", grain)
        .add("vignette", vignette)
        .add("perspectiveV", perspectiveV)
        .add("perspectiveH", perspectiveH)
        .add("noseSlim", noseSlim)
        .add("cheekPlump", cheekPlump)
        .add("smile", smile)
        .add("doubleChin", doubleChin)
        .add("neckLines", neckLines)
        .add("lipLines", lipLines)
        .add("stubble", stubble)
        .add("tattoo", tattoo)
        .add("lipstick", lipstick)
        .add("lipstickColor", lipstickColor)
        .add("blush", blush)
        .add("irisHue", irisHue)
        .add("irisBright", irisBright)
        .add("whiteHair", whiteHair)
        .add("skyEnhance", skyEnhance)
        .add("skyStyle", skyStyle)
        .add("lensDistortion", lensDistortion)
        .add("curveRgb", Array::ofReals(curveRgb))
        .add("curveR", Array::ofReals(curveR))
        .add("curveG", Array::ofReals(curveG))
        .add("curveB", Array::ofReals(curveB))
        .add("skinTexture", skinTexture)
        .add("skinTextureAmount", skinTextureAmount)
        .add("catchlight", catchlight)
        .add("eyebrows", eyebrows)
        .add("eyeliner", eyeliner)
        .add("eyeshadow", eyeshadow)
        .add("eyeshadowColor", eyeshadowColor)
        .add("contour", contour)
        .add("bgBokeh", bgBokeh);
    if (!lut.isEmpty())
        o.add("lut", lut).add("lutAmount", lutAmount);
    if (clarity != 0) // NaN included
        o.add("clarity", clarity);
    return o;
}

QByteArray Adjustments::toJsonText() const
{
    return json::write(toJson());
}

Adjustments Adjustments::fromJson(const QJsonObject &object)
{
    const auto real = [&object](QStringView key, double fallback = 0) {
        return json::readReal(object, key).value_or(fallback);
    };
    const auto integer = [&object](QStringView key, qint64 fallback = 0) {
        return json::readInteger(object, key).value_or(fallback);
    };
    const auto truth = [&object](QStringView key) { return json::readTrue(object, key); };
    const auto reals = [&object](QStringView key) { return json::readReals(object, key).value_or(QList<double>{}); };
    const Adjustments &d = defaults();

    Adjustments a;
    a.exposure = real(u"exposure");
    a.contrast = real(u"contrast");
    a.highlights = real(u"highlights");
    a.shadows = real(u"shadows");
    a.temperature = real(u"temperature");
    a.tint = real(u"tint");
    a.saturation = real(u"saturation");
    a.vibrance = real(u"vibrance");
    if (const auto hslObject = json::readObject(object, u"hsl"))
        a.hsl = hslFromJson(*hslObject);
    const QJsonValue crop = object.value(u"crop");
    a.crop = crop.isString() ? cropRatioFromName(crop.toString()).value_or(CropRatio::original) : CropRatio::original;
    a.frame = reals(u"frame");
    a.faceTargets = reals(u"faces");
    a.rotation = integer(u"rotation");
    a.flipHorizontal = truth(u"flipH");
    a.flipVertical = truth(u"flipV");
    a.skinSmooth = real(u"skinSmooth");
    a.eyeBrighten = real(u"eyeBrighten");
    a.faceSlim = real(u"faceSlim");
    a.clothSmooth = real(u"clothSmooth");
    a.bgBlur = real(u"bgBlur");
    a.bgLight = real(u"bgLight");
    a.bgSaturation = real(u"bgSaturation");
    a.bgColor = integer(u"bgColor");
    a.matchStats = reals(u"matchStats");
    a.matchStrength = real(u"matchStrength");
    a.textureKeep = real(u"textureKeep", d.textureKeep);
    a.blemish = real(u"blemish");
    a.shine = real(u"shine");
    a.evenTone = real(u"evenTone");
    a.eyeBags = real(u"eyeBags");
    a.foreheadWrinkle = real(u"foreheadWrinkle");
    a.eyeWrinkle = real(u"eyeWrinkle");
    a.nasolabial = real(u"nasolabial");
    a.clothWrinkle = real(u"clothWrinkle");
    a.angle = real(u"angle");
    a.liquify = truth(u"liquify");
    a.teethWhiten = real(u"teethWhiten");
    a.eyeWhiten = real(u"eyeWhiten");
    a.eyeEnlarge = real(u"eyeEnlarge");
    a.redEye = real(u"redEye");
    a.skinUnify = real(u"skinUnify");
    a.skinWhiten = real(u"skinWhiten");
    a.hairHue = real(u"hairHue");
    a.hairSaturation = real(u"hairSaturation");
    a.hairGloss = real(u"hairGloss");
    a.bgClean = real(u"bgClean");
    a.bgBalance = real(u"bgBalance");
    a.clothBlemish = real(u"clothBlemish");
    a.grain = real(u"grain");
    a.vignette = real(u"vignette");
    a.perspectiveV = real(u"perspectiveV");
    a.perspectiveH = real(u"perspectiveH");
    a.noseSlim = real(u"noseSlim");
    a.cheekPlump = real(u"cheekPlump");
    a.smile = real(u"smile");
    a.doubleChin = real(u"doubleChin");
    a.neckLines = real(u"neckLines");
    a.lipLines = real(u"lipLines");
    a.stubble = real(u"stubble");
    a.tattoo = real(u"tattoo");
    a.lipstick = real(u"lipstick");
    a.lipstickColor = integer(u"lipstickColor", d.lipstickColor);
    a.blush = real(u"blush");
    a.irisHue = real(u"irisHue");
    a.irisBright = real(u"irisBright");
    a.whiteHair = real(u"whiteHair");
    a.skyEnhance = real(u"skyEnhance");
    a.skyStyle = integer(u"skyStyle");
    a.lensDistortion = real(u"lensDistortion");
    a.curveRgb = reals(u"curveRgb");
    a.curveR = reals(u"curveR");
    a.curveG = reals(u"curveG");
    a.curveB = reals(u"curveB");
    a.skinTexture = integer(u"skinTexture");
    a.skinTextureAmount = real(u"skinTextureAmount");
    a.catchlight = real(u"catchlight");
    a.eyebrows = real(u"eyebrows");
    a.eyeliner = real(u"eyeliner");
    a.eyeshadow = real(u"eyeshadow");
    a.eyeshadowColor = integer(u"eyeshadowColor", d.eyeshadowColor);
    a.contour = real(u"contour");
    a.bgBokeh = real(u"bgBokeh");
    a.lut = json::readText(object, u"lut").value_or(QString());
    a.lutAmount = real(u"lutAmount");
    a.clarity = real(u"clarity");
    return a;
}

} // namespace lumivare
