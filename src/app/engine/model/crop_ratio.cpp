#include "engine/model/crop_ratio.h"

#include "l10n/tr.h"

namespace lumivare {

namespace {

struct RatioInfo {
    const char *name;
    const char *label;
    double ratio; // 0 for none
};

const RatioInfo kInfo[] = {
    {"original", "Original", 0},  {"r1x1", "1:1", 1.0},  {"r4x5", "4:5", 1.25},         {"r2x3", "2:3", 1.5},
    {"r3x4", "3:4", 4.0 / 3.0},   {"r5x7", "5:7", 1.4},  {"r16x9", "16:9", 16.0 / 9.0},
};

const RatioInfo &info(CropRatio ratio)
{
    return kInfo[static_cast<int>(ratio)];
}

} // namespace

QString cropRatioName(CropRatio ratio)
{
    return QString::fromLatin1(info(ratio).name);
}

std::optional<CropRatio> cropRatioFromName(QStringView name)
{
    for (CropRatio ratio : kCropRatios)
        if (name == QLatin1String(info(ratio).name))
            return ratio;
    return std::nullopt;
}

QString cropRatioText(CropRatio ratio)
{
    return QStringLiteral("CropRatio.") + cropRatioName(ratio);
}

QString cropRatioLabel(CropRatio ratio)
{
    if (ratio == CropRatio::original)
        return l10n::tr(QStringLiteral("Original"));
    return QString::fromLatin1(info(ratio).label);
}

std::optional<double> cropRatioValue(CropRatio ratio)
{
    if (ratio == CropRatio::original)
        return std::nullopt;
    return info(ratio).ratio;
}

} // namespace lumivare
