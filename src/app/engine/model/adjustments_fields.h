#pragma once
// Every field of Adjustments, written once. The record's members, its change set and every
// operation that goes over all fields (the JSON form, copyWith, scaled, hasAi) are made from this
// table, so a new field is one new row. Row order is the JSON key order, part of the canonical
// text that equality and the upload keys rest on: never reorder rows.
//
// FIELD rows are changed by copyWith; KEPT rows are kept, copied and written but never changed by
// a copy. Each row: member, JSON key, type, default, then
//   scaling:  `strength` is multiplied by a look's intensity in scaled, `fixed` is copied;
//   writing:  `always`; `unlessDefault` writes the key only while the value is not its default
//             (a NaN is not 0); `withLut` writes it only together with a look table;
//   analysis: the edit needs the face and person analysis when the value is `positive` (> 0)
//             or `nonZero`; `none` never; `special` rows are decided by hasAi itself.
// Types are double, qint64 (colours as ARGB), bool, QList<double>, HslMap, CropRatio, QString and
// the retouch kinds SkyStyle and SkinFinishKind (stored as integers); each has one JSON writer and
// reader in adjustments_json.cpp.

#include "engine/model/crop_ratio.h"
#include "engine/model/hsl.h"
#include "engine/model/retouch_kinds.h"

#include <QList>
#include <QString>

// clang-format off
#define LUMIVARE_ADJUSTMENTS_FIELDS(FIELD, KEPT) \
    /* Light and colour. */ \
    FIELD(exposure,          "exposure",          double,        0,                   strength, always,        none)     /* EV */ \
    FIELD(contrast,          "contrast",          double,        0,                   strength, always,        none) \
    FIELD(highlights,        "highlights",        double,        0,                   strength, always,        none) \
    FIELD(shadows,           "shadows",           double,        0,                   strength, always,        none) \
    FIELD(temperature,       "temperature",       double,        0,                   strength, always,        none)     /* negative cooler */ \
    FIELD(tint,              "tint",              double,        0,                   strength, always,        none)     /* negative greener */ \
    FIELD(saturation,        "saturation",        double,        0,                   strength, always,        none) \
    FIELD(vibrance,          "vibrance",          double,        0,                   strength, always,        none) \
    FIELD(hsl,               "hsl",               HslMap,        {},                  strength, always,        none) \
    /* Crop: a ratio, and a free rectangle x, y, w, h (fractions of the turned and corrected */ \
    /* image) that only takes effect with exactly 4 values. */ \
    FIELD(crop,              "crop",              CropRatio,     CropRatio::original, fixed,    always,        none) \
    FIELD(frame,             "frame",             QList<double>, {},                  fixed,    always,        none) \
    /* Centres x, y of the faces chosen for retouch; empty means every face. */ \
    FIELD(faceTargets,       "faces",             QList<double>, {},                  fixed,    unlessDefault, none) \
    FIELD(rotation,          "rotation",          qint64,        0,                   fixed,    always,        none)     /* quarter turns clockwise, used modulo 4 */ \
    FIELD(flipHorizontal,    "flipH",             bool,          false,               fixed,    always,        none) \
    FIELD(flipVertical,      "flipV",             bool,          false,               fixed,    always,        none) \
    /* Portrait, clothing and background. */ \
    FIELD(skinSmooth,        "skinSmooth",        double,        0,                   strength, always,        positive) \
    FIELD(eyeBrighten,       "eyeBrighten",       double,        0,                   strength, always,        positive) \
    FIELD(faceSlim,          "faceSlim",          double,        0,                   strength, always,        positive) \
    FIELD(clothSmooth,       "clothSmooth",       double,        0,                   strength, always,        positive) \
    FIELD(bgBlur,            "bgBlur",            double,        0,                   strength, always,        positive) \
    FIELD(bgLight,           "bgLight",           double,        0,                   strength, always,        nonZero) \
    FIELD(bgSaturation,      "bgSaturation",      double,        0,                   strength, always,        nonZero) \
    FIELD(bgColor,           "bgColor",           qint64,        0,                   fixed,    always,        nonZero)  /* 0 keeps the background, else ARGB */ \
    FIELD(matchStats,        "matchStats",        QList<double>, {},                  fixed,    always,        none)     /* colour-match target: 6 Lab statistics */ \
    FIELD(matchStrength,     "matchStrength",     double,        0,                   strength, always,        none) \
    FIELD(textureKeep,       "textureKeep",       double,        0.5,                 fixed,    always,        none) \
    FIELD(blemish,           "blemish",           double,        0,                   strength, always,        positive) \
    FIELD(shine,             "shine",             double,        0,                   strength, always,        positive) \
    FIELD(evenTone,          "evenTone",          double,        0,                   strength, always,        positive) \
    FIELD(eyeBags,           "eyeBags",           double,        0,                   strength, always,        positive) \
    FIELD(foreheadWrinkle,   "foreheadWrinkle",   double,        0,                   strength, always,        positive) \
    FIELD(eyeWrinkle,        "eyeWrinkle",        double,        0,                   strength, always,        positive) \
    FIELD(nasolabial,        "nasolabial",        double,        0,                   strength, always,        positive) \
    FIELD(clothWrinkle,      "clothWrinkle",      double,        0,                   strength, always,        positive) \
    FIELD(angle,             "angle",             double,        0,                   fixed,    always,        none)     /* straightening, degrees */ \
    FIELD(liquify,           "liquify",           bool,          false,               fixed,    always,        none)     /* a stored liquify field is applied */ \
    FIELD(teethWhiten,       "teethWhiten",       double,        0,                   strength, always,        positive) \
    FIELD(eyeWhiten,         "eyeWhiten",         double,        0,                   strength, always,        positive) \
    FIELD(eyeEnlarge,        "eyeEnlarge",        double,        0,                   strength, always,        positive) \
    FIELD(redEye,            "redEye",            double,        0,                   strength, always,        positive) \
    FIELD(skinUnify,         "skinUnify",         double,        0,                   strength, always,        positive) \
    FIELD(skinWhiten,        "skinWhiten",        double,        0,                   strength, always,        positive) \
    FIELD(hairHue,           "hairHue",           double,        0,                   strength, always,        nonZero)  /* degrees */ \
    FIELD(hairSaturation,    "hairSaturation",    double,        0,                   strength, always,        nonZero) \
    FIELD(hairGloss,         "hairGloss",         double,        0,                   strength, always,        positive) \
    FIELD(bgClean,           "bgClean",           double,        0,                   strength, always,        positive) \
    FIELD(bgBalance,         "bgBalance",         double,        0,                   strength, always,        positive) \
    FIELD(clothBlemish,      "clothBlemish",      double,        0,                   strength, always,        positive) \
    FIELD(grain,             "grain",             double,        0,                   strength, always,        none) \
    FIELD(vignette,          "vignette",          double,        0,                   strength, always,        none) \
    FIELD(perspectiveV,      "perspectiveV",      double,        0,                   fixed,    always,        none) \
    FIELD(perspectiveH,      "perspectiveH",      double,        0,                   fixed,    always,        none) \
    FIELD(noseSlim,          "noseSlim",          double,        0,                   strength, always,        positive) \
    FIELD(cheekPlump,        "cheekPlump",        double,        0,                   strength, always,        positive) \
    FIELD(smile,             "smile",             double,        0,                   strength, always,        positive) \
    FIELD(doubleChin,        "doubleChin",        double,        0,                   strength, always,        positive) \
    FIELD(neckLines,         "neckLines",         double,        0,                   strength, always,        positive) \
    FIELD(lipLines,          "lipLines",          double,        0,                   strength, always,        positive) \
    FIELD(stubble,           "stubble",           double,        0,                   strength, always,        positive) \
    FIELD(tattoo,            "tattoo",            double,        0,                   strength, always,        positive) \
    /* Make-up (from stored records only); no render step reads the two colours. */ \
    FIELD(lipstick,          "lipstick",          double,        0,                   strength, always,        positive) \
    KEPT (lipstickColor,     "lipstickColor",     qint64,        0xFFC2185B,          fixed,    always,        none) \
    FIELD(blush,             "blush",             double,        0,                   strength, always,        positive) \
    FIELD(irisHue,           "irisHue",           double,        0,                   strength, always,        nonZero) \
    FIELD(irisBright,        "irisBright",        double,        0,                   strength, always,        positive) \
    FIELD(whiteHair,         "whiteHair",         double,        0,                   strength, always,        positive) \
    /* Sky and lens. */ \
    FIELD(skyEnhance,        "skyEnhance",        double,        0,                   strength, always,        positive) \
    FIELD(skyStyle,          "skyStyle",          SkyStyle,      SkyStyle::none,      fixed,    always,        nonZero) \
    FIELD(lensDistortion,    "lensDistortion",    double,        0,                   fixed,    always,        none) \
    /* Tone curves: output levels at inputs 0, 0.25, 0.5, 0.75, 1; any other length is no curve. */ \
    FIELD(curveRgb,          "curveRgb",          QList<double>, {},                  fixed,    always,        none) \
    FIELD(curveR,            "curveR",            QList<double>, {},                  fixed,    always,        none) \
    FIELD(curveG,            "curveG",            QList<double>, {},                  fixed,    always,        none) \
    FIELD(curveB,            "curveB",            QList<double>, {},                  fixed,    always,        none) \
    FIELD(skinTexture,       "skinTexture",       SkinFinishKind, SkinFinishKind::none, fixed,  always,        special) \
    FIELD(skinTextureAmount, "skinTextureAmount", double,        0,                   strength, always,        special) \
    FIELD(catchlight,        "catchlight",        double,        0,                   strength, always,        positive) \
    FIELD(eyebrows,          "eyebrows",          double,        0,                   strength, always,        positive) \
    FIELD(eyeliner,          "eyeliner",          double,        0,                   strength, always,        positive) \
    FIELD(eyeshadow,         "eyeshadow",         double,        0,                   strength, always,        positive) \
    KEPT (eyeshadowColor,    "eyeshadowColor",    qint64,        0xFF8D6E63,          fixed,    always,        none) \
    FIELD(contour,           "contour",           double,        0,                   strength, always,        positive) \
    FIELD(bgBokeh,           "bgBokeh",           double,        0,                   strength, always,        positive) \
    /* Look table and finish. */ \
    FIELD(lut,               "lut",               QString,       {},                  fixed,    unlessDefault, none)     /* path of a ".qxlut" or ".cube" file; empty for none */ \
    FIELD(lutAmount,         "lutAmount",         double,        0,                   strength, withLut,       none) \
    FIELD(clarity,           "clarity",           double,        0,                   strength, unlessDefault, none)
// clang-format on
