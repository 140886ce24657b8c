#pragma once
// The typical look edit that the render and pool benchmarks measure: exposure, contrast,
// temperature, saturation, vibrance, two HSL bands, a curve, a 3D look at 0.8, vignette and grain.

#include "engine/model/adjustments.h"

#include <QString>

namespace lumivare::bench {

// A look file written once for the whole run.
QString lookPath();

Adjustments lookEdit();

} // namespace lumivare::bench
