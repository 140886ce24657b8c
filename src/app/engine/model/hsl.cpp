/*
 * Converts colour bands to and from their names through one table, and copies, reads, writes and
 * hashes the shift of a band. Zeros pass through plainZero on the way in and on the way out, so
 * that equal shifts also give equal text.
 */
#include "engine/model/hsl.h"

#include "base/enum_names.h"
#include "base/json_read.h"
#include "l10n/tr.h"

#include <QHashFunctions>

namespace lumivare {

namespace {

constexpr EnumName<HslBand> kNameRows[] = {
    {HslBand::red, "red", "Red"},          {HslBand::orange, "orange", "Orange"},
    {HslBand::yellow, "yellow", "Yellow"}, {HslBand::green, "green", "Green"},
    {HslBand::aqua, "aqua", "Aqua"},       {HslBand::blue, "blue", "Blue"},
    {HslBand::purple, "purple", "Purple"}, {HslBand::magenta, "magenta", "Magenta"},
};
constexpr auto kNames = enumNames("HslBand", kNameRows);

} // namespace

QString hslBandName(HslBand band)
{
    return kNames.name(band);
}
std::optional<HslBand> hslBandFromName(QStringView name)
{
    return kNames.fromName(name);
}
QString hslBandText(HslBand band)
{
    return kNames.text(band);
}
QString hslBandLabel(HslBand band)
{
    return l10n::tr(kNames.label(band));
}

HslAdjust HslAdjust::copyWith(const HslAdjustChanges &changes) const
{
    // A change that is absent keeps the present value; a change to 0 is a real change and is
    // taken.
    return {plainZero(changes.hue.value_or(hue)), plainZero(changes.saturation.value_or(saturation)),
            plainZero(changes.luminance.value_or(luminance))};
}

json::Object HslAdjust::toJson() const
{
    json::Object object;
    // The members are public and can be set to -0.0 directly, so they are normalised again before
    // writing.
    object.add("h", plainZero(hue)).add("s", plainZero(saturation)).add("l", plainZero(luminance));
    return object;
}

HslAdjust HslAdjust::fromJson(const QJsonObject &object)
{
    return {plainZero(json::readReal(object, u"h").value_or(0)), plainZero(json::readReal(object, u"s").value_or(0)),
            plainZero(json::readReal(object, u"l").value_or(0))};
}

size_t HslAdjust::hashCode() const
{
    // Qt hashes 0.0 and -0.0 alike, which matches the numeric operator==.
    return qHashMulti(0, hue, saturation, luminance);
}

} // namespace lumivare
