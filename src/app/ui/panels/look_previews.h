#pragma once
// What the looks panel derives from a photo and a look: the adjustments and cache stamp of a
// look card's thumbnail, and the adjustments a look leaves on the photo when nothing was changed
// on top of it.

#include "library/photo.h"
#include "presets/preset.h"

#include <QString>

#include <optional>

namespace lumivare::ui {

// The thumbnail of a card: the photo's geometry for "Original" (no look); otherwise the look at
// full strength carrying the photo's crop ratio, frame and rotation.
Adjustments lookCardAdjustments(const Photo &photo, const std::optional<Preset> &look);

// The cache stamp of a card's thumbnail: the look ("none" for "Original"), the crop ratio, the
// rotation, a digest of the whole geometry the thumbnail renders, and the source revision, so
// that every change of its picture makes a new key and nothing else does.
QString lookCardStamp(const Photo &photo, const std::optional<Preset> &look);

// What applying the look at the strength makes of adjustments: the look scaled, taking the
// photo's framing unless the look has a crop ratio of its own.
Adjustments expectedLookAdjustments(const Adjustments &photo, const Preset &look, double strength);

// round(strength × 100) followed by "%".
QString strengthPercent(double strength);

} // namespace lumivare::ui
