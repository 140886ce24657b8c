#pragma once
// The aspect ratios of the crop tool.

#include <QString>

#include <array>
#include <optional>

namespace lumivare {

enum class CropRatio { original, r1x1, r4x5, r2x3, r3x4, r5x7, r16x9 };

inline constexpr std::array<CropRatio, 7> kCropRatios = {CropRatio::original, CropRatio::r1x1, CropRatio::r4x5,
                                                         CropRatio::r2x3,     CropRatio::r3x4, CropRatio::r5x7,
                                                         CropRatio::r16x9};

// The stored name: "original", "r4x5" ...
QString cropRatioName(CropRatio ratio);
std::optional<CropRatio> cropRatioFromName(QStringView name);
// "CropRatio.r4x5"
QString cropRatioText(CropRatio ratio);
// The user label: "Original" (translated), "1:1", "4:5" ...
QString cropRatioLabel(CropRatio ratio);
// The longer side over the shorter side; nothing for `original`, which keeps the photo's own.
std::optional<double> cropRatioValue(CropRatio ratio);

} // namespace lumivare
