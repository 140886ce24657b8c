#pragma once
// The measures behind ShotQuality, on grey byte samples.

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace lumivare::quality {

struct GreySample {
    std::vector<std::uint8_t> bytes; // row by row
    int width = 0;
    int height = 0;
};

// The rectangle of the grey image, reduced with INTER_AREA so that its longer side is at most
// maxSide.
GreySample sample(const cv::Mat &grey, const cv::Rect &rect, int maxSide);

// A never-empty rectangle inside a W x H image from a box in pixels.
cv::Rect clampRect(int W, int H, double x, double y, double w, double h);

struct Exposure {
    double mean = 128;  // mean byte value
    double clipped = 0; // fraction of bytes above 249
};
Exposure exposure(const std::vector<std::uint8_t> &bytes);

double blurAlong(const std::uint8_t *pixels, int width, int height, int dx, int dy);
std::array<double, 4> directionalBlur(const std::uint8_t *pixels, int width, int height);

// The four blur values of the crispest contrasty tile of a 4 x 4 grid, or of the whole sample
// when no tile has contrast.
std::array<double, 4> sharpestTile(const GreySample &sample);

double mean(const std::array<double, 4> &values);

} // namespace lumivare::quality
