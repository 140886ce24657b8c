#include "engine/pixels/look_step.h"

#include "engine/pixels/look_wide.h"

#include <algorithm>
#include <utility>

namespace lumivare {

LookStep::LookStep(const Lut3d &table, double amount, const cv::Mat &after)
    : samples_(table.samples().data()), size_(table.size())
{
    amount = std::clamp(amount, 0.0, 1.0);
    const int n = size_;
    const int strides[3] = {3, 3 * n, 3 * n * n}; // red, green, blue
    for (int v = 0; v < 256; ++v) {
        // The cell of v is floor((n - 1) v / 255), at most n - 2 (255 sits at the far end of
        // the last cell), and the fraction what is left of (n - 1) v in 255ths.
        const int scaled = (n - 1) * v;
        const int cell = std::min(scaled / 255, n - 2);
        fraction_[v] = scaled - 255 * cell;
        cell_[v] = cell;
        for (int axis = 0; axis < 3; ++axis)
            cellOffset_[axis][v] = strides[axis] * cell;
        kept_[v] = v - v * amount + 0.5;
    }
    // The interpolated sample is the weighted sum over 255, and 16 bits become 8 over 257.
    amount_ = amount;
    scale_ = amount / (255.0 * 257.0);
    CV_Assert(after.empty() || (after.type() == CV_8UC3 && after.total() == 256));
    hasAfter_ = !after.empty();
    for (int v = 0; v < 256; ++v)
        for (int c = 0; c < 3; ++c)
            wideAfter_[c][v] = after_[c][v] =
                after.empty() ? static_cast<std::uint8_t>(v) : after.ptr<cv::Vec3b>()[v][c];
}

namespace {

template <bool WithAfter>
void lookPixels(std::uint8_t *pixel, int count, int n, const std::uint16_t *samples,
                const std::array<int, 256> &fractionTable, const std::array<std::array<int, 256>, 3> &offsetTable,
                const std::array<double, 256> &keptTable,
                const std::array<std::array<std::uint8_t, 256>, 3> &afterTable, double scale)
{
    const int dr = 3, dg = 3 * n, db = 3 * n * n;
    // Local copies: the byte stores below could alias the tables, which would make every
    // table read reload.
    const std::array<int, 256> fraction = fractionTable;
    const std::array<std::array<int, 256>, 3> offset = offsetTable;
    const std::array<double, 256> kept = keptTable;
    std::array<std::array<std::uint8_t, 256>, 3> after;
    if constexpr (WithAfter)
        after = afterTable;
    // The blend lies between two levels of 0..255, so truncating after adding a half rounds
    // halves away from zero.
    const auto blend = [&](int old, int sum) { return std::min(static_cast<int>(kept[old] + sum * scale), 255); };
    for (int x = 0; x < count; ++x, pixel += 3) {
        const int b = pixel[0], g = pixel[1], r = pixel[2];
        const std::uint16_t *c000 = samples + offset[0][r] + offset[1][g] + offset[2][b];
        // The six tetrahedra of the cell by the order of the fractions: walk from the cell's
        // first corner along the axis of the largest fraction, then of the middle one. Ties
        // choose either tetrahedron; their weights make the result the same.
        int high = fraction[r], middle = fraction[g], low = fraction[b];
        int highStep = dr, middleStep = dg, lowStep = db;
        if (middle > high) {
            std::swap(middle, high);
            std::swap(middleStep, highStep);
        }
        if (low > middle) {
            std::swap(low, middle);
            std::swap(lowStep, middleStep);
        }
        if (middle > high) {
            std::swap(middle, high);
            std::swap(middleStep, highStep);
        }
        const std::uint16_t *c1 = c000 + highStep, *c2 = c1 + middleStep, *c3 = c000 + dr + dg + db;
        const int w0 = 255 - high, w1 = high - middle, w2 = middle - low, w3 = low;
        // All reads before the writes.
        const int red = w0 * c000[0] + w1 * c1[0] + w2 * c2[0] + w3 * c3[0];
        const int green = w0 * c000[1] + w1 * c1[1] + w2 * c2[1] + w3 * c3[1];
        const int blue = w0 * c000[2] + w1 * c1[2] + w2 * c2[2] + w3 * c3[2];
        if constexpr (WithAfter) {
            pixel[0] = after[0][blend(b, blue)];
            pixel[1] = after[1][blend(g, green)];
            pixel[2] = after[2][blend(r, red)];
        } else {
            pixel[0] = static_cast<std::uint8_t>(blend(b, blue));
            pixel[1] = static_cast<std::uint8_t>(blend(g, green));
            pixel[2] = static_cast<std::uint8_t>(blend(r, red));
        }
    }
}

} // namespace

void LookStep::applyToPixels(std::uint8_t *pixel, int count) const
{
    applyToPixels(pixel, count, Kernel::Fastest);
}

void LookStep::applyToPixels(std::uint8_t *pixel, int count, Kernel kernel) const
{
#if LUMIVARE_LOOK_WIDE
    if (kernel == Kernel::Fastest && hasWideKernel()) {
        const int done = lookWide(pixel, count, size_, samples_, cell_.data(), amount_, scale_,
                                  hasAfter_ ? wideAfter_.data() : nullptr);
        pixel += 3 * static_cast<std::ptrdiff_t>(done);
        count -= done;
    }
#else
    (void)kernel;
#endif
    if (hasAfter_)
        lookPixels<true>(pixel, count, size_, samples_, fraction_, cellOffset_, kept_, after_, scale_);
    else
        lookPixels<false>(pixel, count, size_, samples_, fraction_, cellOffset_, kept_, after_, scale_);
}

bool LookStep::hasWideKernel()
{
#if LUMIVARE_LOOK_WIDE
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

void LookStep::apply(cv::Mat &band) const
{
    CV_Assert(band.type() == CV_8UC3);
    if (band.isContinuous()) {
        applyToPixels(band.ptr<std::uint8_t>(), static_cast<int>(band.total()));
        return;
    }
    for (int y = 0; y < band.rows; ++y)
        applyToPixels(band.ptr<std::uint8_t>(y), band.cols);
}

} // namespace lumivare
