#pragma once
// The complete edit of one photo: an immutable value, changed only by deriving a new record
// (copyWith and the other views). Its JSON form is a flat object keyed by field name in field
// order; the compact text of that form is the record's identity (equality, hash, upload keys).

#include "base/json_text.h"
#include "engine/model/adjustments_changes.h"
#include "engine/model/adjustments_fields.h"
#include "engine/model/crop_ratio.h"
#include "engine/model/hsl.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumivare {

// Built with designated initialisers: Adjustments{.exposure = 0.5, .crop = CropRatio::r1x1}.
// Fields never given keep their defaults; the default record is the identity edit. Nothing here
// clamps: the render steps clamp where they need to. The members, in order, with their defaults
// and comments, are the rows of adjustments_fields.h.
struct Adjustments {
#define LUMIVARE_ADJUSTMENTS_MEMBER(member, key, Type, initial, scaling, writing, analysis) Type member = initial;
    LUMIVARE_ADJUSTMENTS_FIELDS(LUMIVARE_ADJUSTMENTS_MEMBER, LUMIVARE_ADJUSTMENTS_MEMBER)
#undef LUMIVARE_ADJUSTMENTS_MEMBER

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
    // The JSON keys of the fields that make the edit need the analysis, in field order (a skin
    // finish counts as "skinTexture" when it has both a kind and an amount).
    QStringList aiFields() const;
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

inline size_t qHash(const Adjustments &adjustments, size_t seed = 0)
{
    return adjustments.hashCode() ^ seed;
}

} // namespace lumivare
