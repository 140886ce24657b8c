#pragma once
// The closed sets of the portrait retouch that Adjustments keeps. Each is stored as its integer,
// and whatever integer a record holds is kept as it is, so a record read from JSON writes the same
// text back; a value that names no member changes nothing.

#include <QtGlobal>

namespace lumivare {

// Adjustments::skyStyle: the gradient that replaces the sky.
enum class SkyStyle : qint64 { none = 0, clearBlue = 1, sunset = 2, dusk = 3, overcast = 4 };

// Adjustments::skinTexture: the finish of the skin, at the strength skinTextureAmount.
enum class SkinFinishKind : qint64 { none = 0, matte = 1, satin = 2, dewy = 3 };

} // namespace lumivare
