#pragma once
// What can be told of an image file without decoding it: the size its header declares, and
// whether a JPEG's bytes run to their end marker. A decoder trusts the header and fills what is
// missing with grey, so both are asked before the pixels are.

#include <opencv2/core.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace lumivare::image_checks {

// The most pixels an image may have to be decoded at all; the largest still cameras make about
// 150 million.
inline constexpr double kMaxPixels = 250'000'000;

// The width and height the header of a JPEG, PNG, BMP, WebP or TIFF file declares (as stored,
// before any EXIF turn); none for another format or a header that cannot be read.
std::optional<cv::Size> declaredSize(const std::string &path);
std::optional<cv::Size> declaredSize(std::span<const std::uint8_t> bytes);

// The declared size when it is above kMaxPixels, else none.
std::optional<cv::Size> tooLarge(const std::string &path);

// True for a JPEG whose frame header is there but whose segments or entropy-coded data stop
// before the end-of-image marker (a truncated file, or one still being copied). False for a whole
// JPEG, for anything that is not a JPEG at all, and for bytes broken before the frame header
// (which no decoder reads either).
bool isIncompleteJpeg(std::span<const std::uint8_t> bytes);
bool isIncompleteJpeg(const std::string &path);

} // namespace lumivare::image_checks
