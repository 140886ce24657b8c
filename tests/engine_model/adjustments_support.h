/*
 * Sends test texts through parseObject() and on to Adjustments::fromJson(), so broken test input
 * fails with std::runtime_error before the record's own reading rules come into play. The record
 * from everyFieldChanged() and the expected text in the JSON test spell out the same values and
 * have to be changed together. The functions are inline because more than one test file includes
 * them.
 */
#pragma once
// Shared by the adjustments tests: a record with every field changed, reading a JSON text, and
// readable failure messages.

#include "engine/model/adjustments.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <ostream>

namespace lumivare {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Adjustments; elsewhere a failed comparison would no longer print the JSON text.
inline void PrintTo(const Adjustments &a, std::ostream *os)
{
    *os << a.toJsonText().toStdString();
}

// Every one of the 85 fields away from its default.
inline Adjustments everyFieldChanged()
{
    // No two of the single real fields share a value, so two keys swapped in the writer or reader
    // show up in a comparison. Designated initializers must follow the declaration order, so a new
    // field goes in at its declared place.
    return Adjustments{
        .exposure = 1.25,
        .contrast = -0.1,
        .highlights = 0.2,
        .shadows = -0.3,
        .temperature = 0.4,
        .tint = -0.5,
        .saturation = 0.6,
        .vibrance = -0.7,
        .hsl = {{HslBand::blue, {10, 0, 0}}, {HslBand::red, {-4.5, 0.25, -0.125}}},
        .crop = CropRatio::r16x9,
        .frame = {0.1, 0.2, 0.7, 0.6},
        .faceTargets = {0.4, 0.3, 0.6, 0.35},
        .rotation = 3,
        .flipHorizontal = true,
        .flipVertical = true,
        .skinSmooth = 0.01,
        .eyeBrighten = 0.02,
        .faceSlim = 0.03,
        .clothSmooth = 0.04,
        .bgBlur = 0.05,
        .bgLight = -0.06,
        .bgSaturation = -0.07,
        .bgColor = 0xFF4A90D9,
        .matchStats = {60.5, 12.25, 1.5, 3.0, -2.5, 4.75},
        .matchStrength = 0.85,
        .textureKeep = 0.9,
        .blemish = 0.08,
        .shine = 0.09,
        .evenTone = 0.11,
        .eyeBags = 0.12,
        .foreheadWrinkle = 0.13,
        .eyeWrinkle = 0.14,
        .nasolabial = 0.15,
        .clothWrinkle = 0.16,
        .angle = -12.5,
        .liquify = true,
        .teethWhiten = 0.17,
        .eyeWhiten = 0.18,
        .eyeEnlarge = 0.19,
        .redEye = 0.21,
        .skinUnify = 0.22,
        .skinWhiten = 0.23,
        .hairHue = -30,
        .hairSaturation = 0.24,
        .hairGloss = 0.26,
        .bgClean = 0.27,
        .bgBalance = 0.28,
        .clothBlemish = 0.29,
        .grain = 0.31,
        .vignette = -0.32,
        .perspectiveV = 0.33,
        .perspectiveH = -0.34,
        .noseSlim = 0.35,
        .cheekPlump = 0.36,
        .smile = 0.37,
        .doubleChin = 0.38,
        .neckLines = 0.39,
        .lipLines = 0.41,
        .stubble = 0.42,
        .tattoo = 0.43,
        .lipstick = 0.44,
        .lipstickColor = 0xFF112233,
        .blush = 0.45,
        .irisHue = -0.46,
        .irisBright = 0.47,
        .whiteHair = 0.48,
        .skyEnhance = 0.49,
        .skyStyle = SkyStyle::overcast,
        .lensDistortion = -0.51,
        .curveRgb = {0, 0.3, 0.55, 0.8, 1},
        .curveR = {0.05, 0.25, 0.5, 0.75, 0.95},
        .curveG = {0.1, 0.2},
        .curveB = {0, 0.2, 0.5, 0.8, 1},
        .skinTexture = SkinFinishKind::dewy,
        .skinTextureAmount = 0.52,
        .catchlight = 0.53,
        .eyebrows = 0.54,
        .eyeliner = 0.55,
        .eyeshadow = 0.56,
        .eyeshadowColor = 0xFF445566,
        .contour = 0.57,
        .bgBokeh = 0.58,
        .lut = QStringLiteral("/home/u/Ảnh/looks/warm \"film\".cube"),
        .lutAmount = 0.59,
        .clarity = -0.2,
    };
}

inline QJsonObject parseObject(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // A text can be valid JSON and still be an array, so the check for an object is needed besides
    // the parse error.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error("test input is not a JSON object: " + text.toStdString());
    return document.object();
}

// A json::TypeError from the record's reader passes through to the caller, which lets tests tell a
// wrong value type from a malformed text.
inline Adjustments readAdjustments(const QByteArray &text)
{
    return Adjustments::fromJson(parseObject(text));
}

} // namespace lumivare
