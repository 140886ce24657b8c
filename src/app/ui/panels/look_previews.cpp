/*
 * Derives what a look card shows from a photo and an optional look, plus the key for that picture
 * and the adjustments a look leaves on a photo. The stamp starts from the same adjustments the
 * card renders, so the two change together. No state is held between calls.
 */
#include "ui/panels/look_previews.h"

#include "engine/model/crop_ratio.h"
#include "engine/model/fnv_hash.h"

#include <cmath>

namespace lumivare::ui {

Adjustments lookCardAdjustments(const Photo &photo, const std::optional<Preset> &look)
{
    const Adjustments &own = photo.adjustments;
    if (!look)
        return own.geometryOnly();
    return look->adjustments().copyWith({.crop = own.crop, .frame = own.frame, .rotation = own.rotation});
}

QString lookCardStamp(const Photo &photo, const std::optional<Preset> &look)
{
    const Adjustments shown = lookCardAdjustments(photo, look);
    // A look card carries only part of the geometry; hashing all of it would render the look
    // cards again after a flip they do not show.
    const Adjustments geometry =
        look ? Adjustments{}.copyWith({.crop = shown.crop, .frame = shown.frame, .rotation = shown.rotation}) : shown;
    // The digest is padded to eight hex digits, so 0x1a2b is written as 00001a2b.
    return QStringLiteral("%1|%2|%3|%4|r%5")
        .arg(look ? look->id() : QStringLiteral("none"), cropRatioName(shown.crop))
        .arg(shown.rotation)
        .arg(fnv1a32(geometry.toJsonText()), 8, 16, QLatin1Char('0'))
        .arg(photo.revision);
}

Adjustments expectedLookAdjustments(const Adjustments &photo, const Preset &look, double strength)
{
    const Adjustments scaled = look.adjustments().scaled(strength);
    // The look's own framing stays when it sets a ratio; otherwise the photo's replaces it, flips
    // and face targets included.
    if (look.adjustments().crop != CropRatio::original)
        return scaled;
    return scaled.copyWith({
        .crop = photo.crop,
        .frame = photo.frame,
        .faceTargets = photo.faceTargets,
        .rotation = photo.rotation,
        .flipHorizontal = photo.flipHorizontal,
        .flipVertical = photo.flipVertical,
    });
}

QString strengthPercent(double strength)
{
    // Rounding matters: 0.29 * 100 lands just below 29 in floating point and would be cut to 28%.
    return QString::number(std::lround(strength * 100)) + QLatin1Char('%');
}

} // namespace lumivare::ui
