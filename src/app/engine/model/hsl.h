#pragma once
// The eight colour bands of the HSL panel and the shift of one band.

#include "base/json_text.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace lumivare {

// -0.0 equals 0 but is written "-0.0", and a record's text is its identity and upload key: the
// edit values are kept as +0.0 however a zero was reached.
inline double plainZero(double value)
{
    return value == 0 ? 0.0 : value;
}

// In the order of every loop over bands and of the JSON writer.
enum class HslBand { red, orange, yellow, green, aqua, blue, purple, magenta };

inline constexpr std::array<HslBand, 8> kHslBands = {HslBand::red,  HslBand::orange, HslBand::yellow, HslBand::green,
                                                     HslBand::aqua, HslBand::blue,   HslBand::purple, HslBand::magenta};

// The stored name: "red", "orange" ...
QString hslBandName(HslBand band);
std::optional<HslBand> hslBandFromName(QStringView name);
// "HslBand.red"
QString hslBandText(HslBand band);
// The translated user label: "Red", "Orange" ...
QString hslBandLabel(HslBand band);

struct HslAdjustChanges {
    std::optional<double> hue{};
    std::optional<double> saturation{};
    std::optional<double> luminance{};
};

// The shift of one band; all zero is the neutral shift, the same as no shift.
struct HslAdjust {
    double hue = 0; // degrees
    double saturation = 0;
    double luminance = 0;

    HslAdjust copyWith(const HslAdjustChanges &changes) const;
    bool isNeutral() const { return hue == 0 && saturation == 0 && luminance == 0; }

    // {"h": hue, "s": saturation, "l": luminance}, always all three.
    json::Object toJson() const;
    // "h", "s", "l", each 0 when missing or null; json::TypeError when one is not a number.
    static HslAdjust fromJson(const QJsonObject &object);

    // Numeric equality of the three values.
    friend bool operator==(const HslAdjust &, const HslAdjust &) = default;
    size_t hashCode() const;
};

inline size_t qHash(const HslAdjust &shift, size_t seed = 0)
{
    return shift.hashCode() ^ seed;
}

// One band of a record's band map.
struct HslEntry {
    HslBand band = HslBand::red;
    HslAdjust shift{};
    friend bool operator==(const HslEntry &, const HslEntry &) = default;
};

// The band map of a record: each band at most once, in the order the bands were put in.
using HslMap = QList<HslEntry>;

} // namespace lumivare
