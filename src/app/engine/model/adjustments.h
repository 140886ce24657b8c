#pragma once
// The complete edit of one photo: an immutable value, changed only by deriving a new record
// (copyWith and the other views). Its JSON form is a flat object keyed by field name in field
// order; the compact text of that form is the record's identity (equality, hash, upload keys).

#include "base/json_text.h"
#include "engine/model/adjustments_changes.h"
#include "engine/model/crop_ratio.h"
#include "engine/model/hsl.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace lumivare {

// Built with designated initialisers: Adjustments{.exposure = 0.5, .crop = CropRatio::r1x1}.
// Fields never given keep their defaults; the default record is the identity edit. Nothing here
// clamps: the render steps clamp where they need to.
struct Adjustments {
    // Light and colour.
    double exposure = 0; // EV
    double contrast = 0;
    double highlights = 0;
    double shadows = 0;
    double temperature = 0; // negative cooler
    double tint = 0;        // negative greener
    double saturation = 0;
    double vibrance = 0;
    HslMap hsl{};
    // Crop: a ratio, and a free rectangle x, y, w, h (fractions of the turned and corrected
    // image) that only takes effect with exactly 4 values.
    CropRatio crop = CropRatio::original;
    QList<double> frame{};
    // Centres x, y of the faces chosen for retouch; empty means every face.
    QList<double> faceTargets{};
    qint64 rotation = 0; // quarter turns clockwise, used modulo 4
    bool flipHorizontal = false;
    bool flipVertical = false;
    // Portrait, clothing and background.
    double skinSmooth = 0;
    double eyeBrighten = 0;
    double faceSlim = 0;
    double clothSmooth = 0;
    double bgBlur = 0;
    double bgLight = 0;
    double bgSaturation = 0;
    qint64 bgColor = 0; // 0 keeps the background, else ARGB
    QList<double> matchStats{}; // colour-match target: 6 Lab statistics
    double matchStrength = 0;
    double textureKeep = 0.5;
    double blemish = 0;
    double shine = 0;
    double evenTone = 0;
    double eyeBags = 0;
    double foreheadWrinkle = 0;
    double eyeWrinkle = 0;
    double nasolabial = 0;
    double clothWrinkle = 0;
    double angle = 0; // straightening, degrees
    bool liquify = false; // a stored liquify field is applied
    double teethWhiten = 0;
    double eyeWhiten = 0;
    double eyeEnlarge = 0;
    double redEye = 0;
    double skinUnify = 0;
    double skinWhiten = 0;
    double hairHue = 0; // degrees
    double hairSaturation = 0;
    double hairGloss = 0;
    double bgClean = 0;
    double bgBalance = 0;
    double clothBlemish = 0;
    double grain = 0;
    double vignette = 0;
    double perspectiveV = 0;
    double perspectiveH = 0;
    double noseSlim = 0;
    double cheekPlump = 0;
    double smile = 0;
    double doubleChin = 0;
    double neckLines = 0;
    double lipLines = 0;
    double stubble = 0;
    double tattoo = 0;
    // Make-up (from stored records only).
    double lipstick = 0;
    qint64 lipstickColor = 0xFFC2185B; // kept and written, never changed by a copy
    double blush = 0;
    double irisHue = 0;
    double irisBright = 0;
    double whiteHair = 0;
    // Sky and lens.
    double skyEnhance = 0;
    qint64 skyStyle = 0; // 0 none, 1 clear blue, 2 sunset, 3 dusk, 4 overcast
    double lensDistortion = 0;
    // Tone curves: output levels at inputs 0, 0.25, 0.5, 0.75, 1; any other length is no curve.
    QList<double> curveRgb{};
    QList<double> curveR{};
    QList<double> curveG{};
    QList<double> curveB{};
    qint64 skinTexture = 0; // 0 none, 1 matte, 2 satin, 3 dewy
    double skinTextureAmount = 0;
    double catchlight = 0;
    double eyebrows = 0;
    double eyeliner = 0;
    double eyeshadow = 0;
    qint64 eyeshadowColor = 0xFF8D6E63; // kept and written, never changed by a copy
    double contour = 0;
    double bgBokeh = 0;
    // Look table and finish.
    QString lut{}; // path of a ".qxlut" or ".cube" file; empty for none
    double lutAmount = 0;
    double clarity = 0;

    // The shared default record.
    static const Adjustments &defaults();

    // The JSON form, keys in field order. "faces" only when faceTargets is not empty, "lut" and
    // "lutAmount" only with a look table, "clarity" only when not 0, and in "hsl" only the bands
    // that shift something.
    json::Object toJson() const;
    // The canonical text: toJson written compactly.
    QByteArray toJsonText() const;
    // Reads the JSON form; every key is optional and unknown keys are ignored. A value of the
    // wrong type throws json::TypeError: no default stands in for it.
    static Adjustments fromJson(const QJsonObject &object);

    // The record with the given fields changed. Giving `crop` without `frame` empties the frame.
    // The two make-up colours are never changed by a copy.
    Adjustments copyWith(const AdjustmentsChanges &changes) const;
    // A look at intensity k: every strength multiplied by k, unclamped; geometry, kinds,
    // colours, curves, targets and the look table itself unchanged.
    Adjustments scaled(double k) const;
    // The geometry of this record on an otherwise default record.
    Adjustments geometryOnly() const;
    // The band's shift, the neutral shift when the band has none.
    HslAdjust hslFor(HslBand band) const;
    // The record with one band set (a band already in the map keeps its place).
    Adjustments withHsl(HslBand band, const HslAdjust &shift) const;

    bool hasAi() const; // the edit needs the face and person analysis
    bool hasColorMatch() const;
    bool hasCurves() const;
    bool hasHsl() const;
    bool hasLut() const;
    bool hasFrame() const;
    bool isIdentity() const;

    // Equality and hash are those of the canonical text (computed on every call).
    friend bool operator==(const Adjustments &a, const Adjustments &b);
    size_t hashCode() const;
};

inline size_t qHash(const Adjustments &adjustments, size_t seed = 0) { return adjustments.hashCode() ^ seed; }

} // namespace lumivare
