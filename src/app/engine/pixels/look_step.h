#pragma once
// A look applied to any band of rows of an 8-bit BGR image, optionally followed by a per-channel
// table of 256 levels (the render pipeline's tone table) in the same pass over the pixels.
//
// Tetrahedral interpolation in whole numbers: with 8-bit input every cell fraction is a whole
// number of 255ths, so the weighted sum of the four grid samples is exact, and the blend with
// the old level rounds as applyInPlace defines it.

#include "engine/pixels/lut3d.h"

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>

namespace lumivare {

class LookStep {
public:
    // amount as applyInPlace takes it (0 or below leaves the levels, above 1 acts as 1). The
    // table must outlive the step. after: empty, or 1 x 256 CV_8UC3, entry i holding the blue,
    // green and red output of level i.
    LookStep(const Lut3d &table, double amount, const cv::Mat &after = cv::Mat());

    // Changes every pixel of the band (a view of any rows, continuous or not), in place.
    void apply(cv::Mat &band) const;
    // count pixels of one row, from `pixel` on.
    void applyToPixels(std::uint8_t *pixel, int count) const;

    // The same pixels through one kernel: eight pixels at a time with AVX2 gathers where the
    // processor has them (the default), or one at a time. Both give the same bytes.
    enum class Kernel { Fastest, OneAtATime };
    void applyToPixels(std::uint8_t *pixel, int count, Kernel kernel) const;
    static bool hasWideKernel();

private:
    const std::uint16_t *samples_;
    int size_;
    std::array<int, 256> fraction_{};                  // 255ths of the way into the cell
    std::array<int, 256> cell_{};                      // the cell's index along an axis
    std::array<std::array<int, 256>, 3> cellOffset_{}; // sample offset of the cell, per axis (r, g, b)
    std::array<double, 256> kept_{};                   // old level x (1 - amount) + 0.5
    double amount_;
    double scale_;                                             // amount / (255 x 257)
    std::array<std::array<std::uint8_t, 256>, 3> after_{};     // blue, green, red
    std::array<std::array<std::int32_t, 256>, 3> wideAfter_{}; // the same, for gathers
    bool hasAfter_ = false;
};

} // namespace lumivare
