#pragma once
// The range each develop setting has in the preset format itself. A value outside it is not one
// any preset was saved with, and unclamped it can drive the colour pipeline to infinities.

#include <QString>

#include <optional>
#include <utility>

namespace lumivare::lightroom {

// The lowest and highest value the setting may take, or none for a setting the pipeline does not
// read as a number.
std::optional<std::pair<double, double>> settingRange(const QString &setting);

// Point tone curves are written in 0..255 on both axes.
constexpr double kCurveMax = 255;

} // namespace lumivare::lightroom
