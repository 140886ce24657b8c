#pragma once
// The named changes of Adjustments::copyWith: every field but the two make-up colours, each
// given or not. Give them by name: a.copyWith({.crop = CropRatio::r1x1}). To clear a list, give
// an empty one by its type (.frame = QList<double>{}); a bare {} means "not given".

#include "engine/model/crop_ratio.h"
#include "engine/model/hsl.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumivare {

struct AdjustmentsChanges {
    std::optional<double> exposure{};
    std::optional<double> contrast{};
    std::optional<double> highlights{};
    std::optional<double> shadows{};
    std::optional<double> temperature{};
    std::optional<double> tint{};
    std::optional<double> saturation{};
    std::optional<double> vibrance{};
    std::optional<HslMap> hsl{};
    std::optional<CropRatio> crop{};
    std::optional<QList<double>> frame{};
    std::optional<QList<double>> faceTargets{};
    std::optional<qint64> rotation{};
    std::optional<bool> flipHorizontal{};
    std::optional<bool> flipVertical{};
    std::optional<double> skinSmooth{};
    std::optional<double> eyeBrighten{};
    std::optional<double> faceSlim{};
    std::optional<double> clothSmooth{};
    std::optional<double> bgBlur{};
    std::optional<double> bgLight{};
    std::optional<double> bgSaturation{};
    std::optional<qint64> bgColor{};
    std::optional<QList<double>> matchStats{};
    std::optional<double> matchStrength{};
    std::optional<double> textureKeep{};
    std::optional<double> blemish{};
    std::optional<double> shine{};
    std::optional<double> evenTone{};
    std::optional<double> eyeBags{};
    std::optional<double> foreheadWrinkle{};
    std::optional<double> eyeWrinkle{};
    std::optional<double> nasolabial{};
    std::optional<double> clothWrinkle{};
    std::optional<double> angle{};
    std::optional<bool> liquify{};
    std::optional<double> teethWhiten{};
    std::optional<double> eyeWhiten{};
    std::optional<double> eyeEnlarge{};
    std::optional<double> redEye{};
    std::optional<double> skinUnify{};
    std::optional<double> skinWhiten{};
    std::optional<double> hairHue{};
    std::optional<double> hairSaturation{};
    std::optional<double> hairGloss{};
    std::optional<double> bgClean{};
    std::optional<double> bgBalance{};
    std::optional<double> clothBlemish{};
    std::optional<double> grain{};
    std::optional<double> vignette{};
    std::optional<double> perspectiveV{};
    std::optional<double> perspectiveH{};
    std::optional<double> noseSlim{};
    std::optional<double> cheekPlump{};
    std::optional<double> smile{};
    std::optional<double> doubleChin{};
    std::optional<double> neckLines{};
    std::optional<double> lipLines{};
    std::optional<double> stubble{};
    std::optional<double> tattoo{};
    std::optional<double> lipstick{};
    std::optional<double> blush{};
    std::optional<double> irisHue{};
    std::optional<double> irisBright{};
    std::optional<double> whiteHair{};
    std::optional<double> skyEnhance{};
    std::optional<qint64> skyStyle{};
    std::optional<double> lensDistortion{};
    std::optional<QList<double>> curveRgb{};
    std::optional<QList<double>> curveR{};
    std::optional<QList<double>> curveG{};
    std::optional<QList<double>> curveB{};
    std::optional<qint64> skinTexture{};
    std::optional<double> skinTextureAmount{};
    std::optional<double> catchlight{};
    std::optional<double> eyebrows{};
    std::optional<double> eyeliner{};
    std::optional<double> eyeshadow{};
    std::optional<double> contour{};
    std::optional<double> bgBokeh{};
    std::optional<QString> lut{};
    std::optional<double> lutAmount{};
    std::optional<double> clarity{};
};

} // namespace lumivare
