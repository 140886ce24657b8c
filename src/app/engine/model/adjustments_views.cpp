// The derived records and tests of Adjustments, and its value semantics.
#include "engine/model/adjustments.h"
#include "engine/model/adjustments_each_field.h"

#include <QHashFunctions>

namespace lumivare {

namespace {

// A negative strength at intensity 0 is -0.0: kept as 0.
double scaledBy(double value, double k)
{
    // The product of -40 and 0 is -0.0, which plainZero turns into 0, so the record's text does
    // not change.
    return plainZero(value * k);
}

// Every band keeps its place, all-zero shifts included.
HslMap scaledBy(const HslMap &map, double k)
{
    HslMap scaled;
    scaled.reserve(map.size());
    for (const HslEntry &entry : map)
        scaled.append(
            {entry.band,
             {scaledBy(entry.shift.hue, k), scaledBy(entry.shift.saturation, k), scaledBy(entry.shift.luminance, k)}});
    return scaled;
}

HslMap withPlainZeros(HslMap map)
{
    for (HslEntry &entry : map)
        entry.shift = {plainZero(entry.shift.hue), plainZero(entry.shift.saturation), plainZero(entry.shift.luminance)};
    return map;
}

// A value given to copyWith, with a zero kept as +0.0.
template <typename T>
T given(const T &value)
{
    if constexpr (std::is_same_v<T, double>)
        return plainZero(value);
    else if constexpr (std::is_same_v<T, HslMap>)
        return withPlainZeros(value);
    else
        return value;
}

// A number field's value; a kind's stored integer.
template <typename T>
auto numberOf(T value)
{
    // A scoped enum does not compare with 0, so needsAnalysis is handed the underlying integer.
    if constexpr (adjustments_fields::isIntegerKind<T>)
        return static_cast<std::underlying_type_t<T>>(value);
    else
        return value;
}

// Tests one field against its own analysis rule: for a value of -5, positive says no and nonZero
// says yes. Bools, strings, lists and maps have no number to compare, so the constexpr test drops
// the switch for them and they answer false.
template <typename T>
bool needsAnalysis(const AdjustmentsField<T> &field, const Adjustments &a)
{
    if constexpr ((std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || adjustments_fields::isIntegerKind<T>) {
        switch (field.analysis) {
        case FieldAnalysis::positive:
            return numberOf(a.*field.member) > 0;
        case FieldAnalysis::nonZero:
            return numberOf(a.*field.member) != 0;
        // A special field answers false here as well; aiFields decides it with a test of its own.
        case FieldAnalysis::none:
        case FieldAnalysis::special:
            break;
        }
    }
    return false;
}

} // namespace

const Adjustments &Adjustments::defaults()
{
    // Built on the first call, which C++ makes thread-safe, and alive until the program ends.
    static const Adjustments record;
    return record;
}

Adjustments Adjustments::copyWith(const AdjustmentsChanges &c) const
{
    Adjustments r = *this;
    // A new crop ratio discards the free rectangle unless a rectangle comes with it.
    if (c.crop && !c.frame)
        r.frame = {};
    forEachAdjustmentsField([&r, &c](const auto &field) {
        // A field without a change member, or one the caller left empty, keeps this record's
        // value.
        if (field.change && c.*field.change)
            r.*field.member = given(*(c.*field.change));
    });
    return r;
}

// Multiplies the strength fields by k and copies the rest. Nothing is clamped here: with k = 1.5 a
// strength of 80 becomes 120.
Adjustments Adjustments::scaled(double k) const
{
    Adjustments r = *this;
    forEachAdjustmentsField([&r, k](const auto &field) {
        using T = typename std::decay_t<decltype(field)>::Type;
        // These are the two types scaledBy accepts; a field of another type is copied even if it
        // is marked as a strength.
        if constexpr (std::is_same_v<T, double> || std::is_same_v<T, HslMap>) {
            if (field.scaling == FieldScaling::strength)
                r.*field.member = scaledBy(r.*field.member, k);
        }
    });
    return r;
}

Adjustments Adjustments::geometryOnly() const
{
    // Fields not named here take their defaults. A new geometry field has to be added by hand, at
    // its place in declaration order, which designated initialisers demand.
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

// Gives the neutral shift for a band that is not in the map, so a caller cannot tell it from a
// stored all-zero shift.
HslAdjust Adjustments::hslFor(HslBand band) const
{
    for (const HslEntry &entry : hsl)
        if (entry.band == band)
            return entry.shift;
    return {};
}

// Replaces the band's shift where it stands or appends the band, which keeps each band at most
// once. An all-zero shift is stored too, not removed.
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
    // Going through copyWith turns a -0.0 in the new shift into 0.
    return copyWith({.hsl = map});
}

// A curve counts only with exactly five elements; a list of another length reads as no curve.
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

// Looks at the shifts and not at the map's size, because withHsl and scaled can leave entries that
// are all zero.
bool Adjustments::hasHsl() const
{
    for (const HslEntry &entry : hsl)
        if (!entry.shift.isNeutral())
            return true;
    return false;
}

bool Adjustments::hasAi() const
{
    return !aiFields().isEmpty();
}

// Collects the keys in the order the fields are visited. hasAi is true exactly when this list is
// not empty, so a changed rule here changes both.
QStringList Adjustments::aiFields() const
{
    QStringList keys;
    forEachAdjustmentsField([this, &keys](const auto &field) {
        if (needsAnalysis(field, *this))
            keys << field.key.toString();
        else if (field.analysis == FieldAnalysis::special && field.key == u"skinTexture" &&
                 skinTexture != SkinFinishKind::none && skinTextureAmount > 0)
            keys << field.key.toString(); // a finish needs a kind and an amount
    });
    return keys;
}

bool Adjustments::isIdentity() const
{
    return *this == defaults();
}

// Equality is that of the written text. hashCode hashes the same text, so equal records hash
// alike; the two have to change together.
bool operator==(const Adjustments &a, const Adjustments &b)
{
    return a.toJsonText() == b.toJsonText();
}

size_t Adjustments::hashCode() const
{
    return qHash(toJsonText());
}

} // namespace lumivare
