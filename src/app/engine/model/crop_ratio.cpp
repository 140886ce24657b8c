#include "engine/model/crop_ratio.h"

#include "base/enum_names.h"
#include "l10n/tr.h"

namespace lumivare {

namespace {

constexpr EnumName<CropRatio> kNameRows[] = {
    {CropRatio::original, "original", "Original"},
    {CropRatio::r1x1, "r1x1", "1:1"},
    {CropRatio::r4x5, "r4x5", "4:5"},
    {CropRatio::r2x3, "r2x3", "2:3"},
    {CropRatio::r3x4, "r3x4", "3:4"},
    {CropRatio::r5x7, "r5x7", "5:7"},
    {CropRatio::r16x9, "r16x9", "16:9"},
};
constexpr auto kNames = enumNames("CropRatio", kNameRows);

// The longer side over the shorter, in member order; 0 for none.
constexpr double kRatios[] = {0, 1.0, 1.25, 1.5, 4.0 / 3.0, 1.4, 16.0 / 9.0};

} // namespace

QString cropRatioName(CropRatio ratio)
{
    return kNames.name(ratio);
}
std::optional<CropRatio> cropRatioFromName(QStringView name)
{
    return kNames.fromName(name);
}
QString cropRatioText(CropRatio ratio)
{
    return kNames.text(ratio);
}

QString cropRatioLabel(CropRatio ratio)
{
    // Only "Original" is a word; the ratios read the same in every language.
    const QString label = kNames.label(ratio);
    return ratio == CropRatio::original ? l10n::tr(label) : label;
}

std::optional<double> cropRatioValue(CropRatio ratio)
{
    if (ratio == CropRatio::original)
        return std::nullopt;
    return kRatios[static_cast<int>(ratio)];
}

} // namespace lumivare
