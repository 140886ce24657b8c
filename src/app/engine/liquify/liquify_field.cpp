/*
 * Keeps a grid of displacements with a freeze mask and lets brush dabs change them in place. A dab
 * works in cell units: it converts the fractional centre, radius and movement, then visits the
 * cells under the brush. Freezing and thawing change only the mask, while the other tools change
 * the displacements, held back by that mask. Displacements point to where the picture is sampled,
 * so content appears to move the opposite way.
 */
#include "engine/liquify/liquify_field.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lumivare {

namespace {

// round(value) halves away from zero, kept within 2..256 (a NaN aspect counts as the maximum).
int cellCount(double value)
{
    const double rounded = std::round(value);
    // Tested before the cast, because converting an infinite or NaN double to int is undefined.
    if (!(rounded < LiquifyField::kMaxCells))
        return LiquifyField::kMaxCells;
    return std::max(LiquifyField::kMinCells, static_cast<int>(rounded));
}

} // namespace

LiquifyField::LiquifyField(int width, int height) : width_(width), height_(height)
{
    if (width < kMinCells || width > kMaxCells || height < kMinCells || height > kMaxCells)
        throw std::invalid_argument("a liquify field has 2 to 256 cells on each side");
    const auto cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    dx_.assign(cells, 0.0f);
    dy_.assign(cells, 0.0f);
    frozen_.assign(cells, 0.0f);
}

LiquifyField LiquifyField::forAspect(double aspect)
{
    // An aspect of 1.5 gives 256 x 171 cells and 0.5 gives 128 x 256. A NaN fails this test and
    // ends as 256 x 256.
    if (aspect >= 1)
        return LiquifyField(kMaxCells, cellCount(kMaxCells / aspect));
    return LiquifyField(cellCount(aspect * kMaxCells), kMaxCells);
}

bool LiquifyField::isEmpty() const
{
    const auto moves = [](float v) { return std::abs(v) > 0.0001f; };
    return std::none_of(dx_.begin(), dx_.end(), moves) && std::none_of(dy_.begin(), dy_.end(), moves);
}

void LiquifyField::dab(LiquifyTool tool, cv::Point2d point, double density, cv::Point2d move, double strength,
                       double radius, double rate)
{
    const int w = width_, h = height_;
    // A radius of 0.1 on a 256-cell side is 25.6 cells. The minimum lets a tiny brush inside the
    // grid still reach cell centres.
    const double r = std::max(radius * std::max(w, h), 1.5);
    const double cx = point.x * w, cy = point.y * h;
    // The window is cut to the grid; for a brush wholly outside, the bounds cross and the loops do
    // nothing.
    const int c0 = std::max(0, static_cast<int>(std::floor(cx - r)));
    const int c1 = std::min(w - 1, static_cast<int>(std::ceil(cx + r)));
    const int r0 = std::max(0, static_cast<int>(std::floor(cy - r)));
    const int r1 = std::min(h - 1, static_cast<int>(std::ceil(cy + r)));
    // The exponent runs from 3 (soft) to 0.5 (hard): halfway to the rim, where q is 0.25, the
    // weight is about 0.42 or 0.87 of the strength.
    const double exponent = 3 - 2.5 * std::clamp(density, 0.0, 1.0);

    // Smoothing averages the field as it was before this dab, whatever the order of the cells.
    std::vector<float> dxBefore, dyBefore;
    if (tool == LiquifyTool::smooth) {
        dxBefore = dx_;
        dyBefore = dy_;
    }
    // Averages the 5 x 5 cells around one, dividing by the number really inside the grid, which is
    // 9 in a corner.
    const auto meanAround = [&](const std::vector<float> &plane, int i, int j) {
        double sum = 0;
        int count = 0;
        for (int y = std::max(0, j - 2); y <= std::min(h - 1, j + 2); ++y)
            for (int x = std::max(0, i - 2); x <= std::min(w - 1, i + 2); ++x, ++count)
                sum += plane[static_cast<std::size_t>(y) * w + x];
        return sum / count;
    };

    for (int j = r0; j <= r1; ++j) {
        for (int i = c0; i <= c1; ++i) {
            // Distances are taken from the cell's centre, hence the half.
            const double gx = i + 0.5 - cx, gy = j + 0.5 - cy;
            const double q = (gx * gx + gy * gy) / (r * r);
            // Also keeps the base of the power above zero.
            if (q >= 1)
                continue;
            double weight = std::pow(1 - q, exponent) * strength;
            const std::size_t cell = static_cast<std::size_t>(j) * w + i;
            float &frozen = frozen_[cell];
            if (tool == LiquifyTool::freeze) {
                frozen = static_cast<float>(std::min(1.0, frozen + weight));
                continue;
            }
            // Both mask tools come before the weight is reduced by the mask; otherwise a fully
            // frozen cell could never be thawed.
            if (tool == LiquifyTool::thaw) {
                frozen = static_cast<float>(std::max(0.0, frozen - weight));
                continue;
            }
            // A half-frozen cell moves half as far, and a fully frozen one is skipped below.
            weight *= 1 - static_cast<double>(frozen);
            if (weight <= 0)
                continue;
            double dx = dx_[cell], dy = dy_[cell];
            switch (tool) {
            case LiquifyTool::warp:
                // Subtracted so that the picture follows the brush: a move of 0.01 on 256 columns
                // samples 2.56 cells further back at full weight.
                dx -= move.x * w * weight;
                dy -= move.y * h * weight;
                break;
            case LiquifyTool::pushLeft:
            case LiquifyTool::pushRight: {
                // The shift is at right angles to the stroke. With pushLeft, a stroke to the right
                // raises dy, so cells sample from below and the picture moves up, to the left of
                // the direction of travel.
                const double side = tool == LiquifyTool::pushLeft ? 1 : -1;
                dx -= move.y * h * side * weight;
                dy += move.x * w * side * weight;
                break;
            }
            case LiquifyTool::pinch:
                // Sampling further from the centre draws the picture inwards; at weight 0.5 and
                // rate 1 the shift is 3 % of the distance.
                dx += gx * weight * 0.06 * rate;
                dy += gy * weight * 0.06 * rate;
                break;
            case LiquifyTool::bloat:
                dx -= gx * weight * 0.06 * rate;
                dy -= gy * weight * 0.06 * rate;
                break;
            case LiquifyTool::twirl: {
                // In radians. The sampling offset from the centre is turned by this angle, so the
                // picture turns the other way.
                const double angle = weight * 0.08 * rate;
                dx += gx * std::cos(angle) - gy * std::sin(angle) - gx;
                dy += gx * std::sin(angle) + gy * std::cos(angle) - gy;
                break;
            }
            case LiquifyTool::smooth:
                // Full weight replaces the displacement with the mean, and less moves it part of
                // the way.
                dx += (meanAround(dxBefore, i, j) - dx) * weight;
                dy += (meanAround(dyBefore, i, j) - dy) * weight;
                break;
            case LiquifyTool::restore:
                // At full weight each dab halves the displacement, 8 to 4 to 2, so it fades out
                // over several dabs.
                dx *= 1 - 0.5 * weight;
                dy *= 1 - 0.5 * weight;
                break;
            // Cells of these two tools have already left the loop body above.
            case LiquifyTool::freeze:
            case LiquifyTool::thaw:
                break;
            }
            dx_[cell] = static_cast<float>(dx);
            dy_[cell] = static_cast<float>(dy);
        }
    }
}

} // namespace lumivare
