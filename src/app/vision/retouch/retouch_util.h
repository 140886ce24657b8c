#pragma once
// Small helpers shared by the retouch routines.

#include "vision/retouch/rgb.h"

#include <opencv2/core.hpp>

#include <functional>
#include <optional>

namespace lumivare::retouch_util {

// -1, 0 or +1.
inline int signOf(double v) { return (v > 0) - (v < 0); }

inline double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The pixels where a soft 0..1 mask exceeds about one half, as an 8-bit 0/255 mask.
cv::Mat hardMask(const cv::Mat &soft);

// One single-channel plane repeated into three channels.
cv::Mat merge3(const cv::Mat &plane);

// Throws std::invalid_argument unless the image is an 8-bit three-channel BGR matrix.
void requireBgr8(const cv::Mat &image, const char *routine);

// Runs `edit` over the pixels of an 8-bit BGR image inside the ellipse at (cx, cy) with radii
// rx, ry (pixels), in place. `edit` sees the pixel's colour and its offsets from the centre in
// radius units (dx, dy, d2 = dx^2 + dy^2 < 1); a returned colour is rounded, clamped and
// written back. Patches narrower or lower than two pixels are left alone.
using PatchEdit = std::function<std::optional<Rgb>(const Rgb &colour, double dx, double dy, double d2)>;
void editEllipsePatch(cv::Mat &image, double cx, double cy, double rx, double ry, const PatchEdit &edit);

} // namespace lumivare::retouch_util
