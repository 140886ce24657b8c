#include "engine/model/hsl.h"

#include "base/json_read.h"
#include "l10n/tr.h"

#include <QHashFunctions>

namespace lumivare {

namespace {

const char *const kNames[] = {"red", "orange", "yellow", "green", "aqua", "blue", "purple", "magenta"};
const char *const kLabels[] = {"Red", "Orange", "Yellow", "Green", "Aqua", "Blue", "Purple", "Magenta"};

} // namespace

QString hslBandName(HslBand band)
{
    return QString::fromLatin1(kNames[static_cast<int>(band)]);
}

std::optional<HslBand> hslBandFromName(QStringView name)
{
    for (HslBand band : kHslBands)
        if (name == QLatin1String(kNames[static_cast<int>(band)]))
            return band;
    return std::nullopt;
}

QString hslBandText(HslBand band)
{
    return QStringLiteral("HslBand.") + hslBandName(band);
}

QString hslBandLabel(HslBand band)
{
    return l10n::tr(QString::fromLatin1(kLabels[static_cast<int>(band)]));
}

HslAdjust HslAdjust::copyWith(const HslAdjustChanges &changes) const
{
    return {changes.hue.value_or(hue), changes.saturation.value_or(saturation),
            changes.luminance.value_or(luminance)};
}

json::Object HslAdjust::toJson() const
{
    json::Object object;
    object.add("h", hue).add("s", saturation).add("l", luminance);
    return object;
}

HslAdjust HslAdjust::fromJson(const QJsonObject &object)
{
    return {json::readReal(object, u"h").value_or(0), json::readReal(object, u"s").value_or(0),
            json::readReal(object, u"l").value_or(0)};
}

size_t HslAdjust::hashCode() const
{
    return qHashMulti(0, hue, saturation, luminance);
}

} // namespace lumivare
