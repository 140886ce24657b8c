/*
 * Measures brightness and blur on small grey samples. sample() cuts and shrinks a region into
 * tightly packed bytes, which exposure() and sharpestTile() then read. sharpestTile() rates the
 * tiles through directionalBlur(), which runs blurAlong() once per direction, and compares them by
 * mean(). Blur values run from near 0 for sharp to 1 for fully blurred or flat.
 */
#include "vision/quality_measures.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lumivare::quality {

namespace {

constexpr int kReblurReach = 4; // the re-blur averages 9 pixels: offsets -4..4
constexpr int kTileGrid = 4;
constexpr int kTileMinContrast = 40;
constexpr int kClippedAbove = 249;

struct Direction {
    int dx, dy;
};
// Horizontal, vertical and both diagonals; the order fixes what each index of the
// directionalBlur() result means.
constexpr std::array<Direction, 4> kDirections = {{{1, 0}, {0, 1}, {1, 1}, {1, -1}}};

} // namespace

GreySample sample(const cv::Mat &grey, const cv::Rect &rect, int maxSide)
{
    const cv::Mat region = grey(rect);
    // The cap of 1 means a region is never enlarged: 4000 x 3000 with maxSide 1000 gives 0.25 and
    // 1000 x 750.
    const double x = std::min(1.0, double(maxSide) / std::max(rect.width, rect.height));
    cv::Mat reduced;
    if (x == 1.0) {
        reduced = region.clone();
    } else {
        // A thin strip could round to 0 pixels, which resize rejects; 3000 x 1 at a factor of 0.1
        // stays one pixel high.
        const cv::Size size(std::max(1, int(std::lround(rect.width * x))),
                            std::max(1, int(std::lround(rect.height * x))));
        cv::resize(region, reduced, size, 0, 0, cv::INTER_AREA);
    }
    GreySample result;
    result.width = reduced.cols;
    result.height = reduced.rows;
    result.bytes.resize(size_t(reduced.cols) * reduced.rows);
    // Goes row by row because matrix rows may be padded, while the sample has none.
    for (int row = 0; row < reduced.rows; ++row)
        std::copy_n(reduced.ptr<std::uint8_t>(row), reduced.cols, result.bytes.data() + size_t(row) * reduced.cols);
    return result;
}

cv::Rect clampRect(int W, int H, double x, double y, double w, double h)
{
    // Stopping at W - 1 leaves room for right to be at least left + 1, so the result has at least
    // one pixel if W and H are positive. With W 100, x -10 and w 5, the columns become 0 to 1.
    const int left = std::clamp(int(std::lround(x)), 0, W - 1);
    const int top = std::clamp(int(std::lround(y)), 0, H - 1);
    const int right = std::clamp(int(std::lround(x + w)), left + 1, W);
    const int bottom = std::clamp(int(std::lround(y + h)), top + 1, H);
    return cv::Rect(left, top, right - left, bottom - top);
}

Exposure exposure(const std::vector<std::uint8_t> &bytes)
{
    if (bytes.empty())
        return {};
    double sum = 0;
    size_t clipped = 0;
    for (std::uint8_t b : bytes) {
        sum += b;
        if (b > kClippedAbove)
            ++clipped;
    }
    return {sum / double(bytes.size()), double(clipped) / double(bytes.size())};
}

double blurAlong(const std::uint8_t *pixels, int width, int height, int dx, int dy)
{
    auto at = [&](int x, int y) { return double(pixels[size_t(y) * width + x]); };
    // S: the mean of 9 pixels along the direction, for every pixel at least 4 from the border.
    std::vector<double> s(size_t(width) * height, 0.0);
    for (int y = kReblurReach; y < height - kReblurReach; ++y) {
        for (int x = kReblurReach; x < width - kReblurReach; ++x) {
            double sum = 0;
            for (int k = -kReblurReach; k <= kReblurReach; ++k)
                sum += at(x + k * dx, y + k * dy);
            s[size_t(y) * width + x] = sum / (2 * kReblurReach + 1);
        }
    }
    double total = 0, lost = 0;
    // One pixel more than the reach, because the neighbour one step back needs a valid mean as
    // well. Below 11 pixels in either dimension nothing is measured and the result is 1.
    const int margin = kReblurReach + 1;
    for (int y = margin; y < height - margin; ++y) {
        for (int x = margin; x < width - margin; ++x) {
            const double d = std::abs(at(x, y) - at(x - dx, y - dy));
            const double ds = std::abs(s[size_t(y) * width + x] - s[size_t(y - dy) * width + (x - dx)]);
            total += d;
            // Re-blurring a sharp step from 0 to 90 cuts its difference to 10, so 80 is lost and
            // the result is 10/90, about 0.11. An already soft edge loses little and stays near 1.
            // Differences that grow count as no loss.
            lost += std::max(0.0, d - ds);
        }
    }
    return total == 0 ? 1.0 : (total - lost) / total;
}

std::array<double, 4> directionalBlur(const std::uint8_t *pixels, int width, int height)
{
    std::array<double, 4> values{};
    for (size_t i = 0; i < kDirections.size(); ++i)
        values[i] = blurAlong(pixels, width, height, kDirections[i].dx, kDirections[i].dy);
    return values;
}

double mean(const std::array<double, 4> &values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum / double(values.size());
}

std::array<double, 4> sharpestTile(const GreySample &whole)
{
    // The division drops up to three columns and rows at the right and bottom. A side under 4
    // gives 0, and the loop condition then keeps the empty tile from being read.
    const int tw = whole.width / kTileGrid, th = whole.height / kTileGrid;
    std::vector<std::uint8_t> tile(size_t(tw) * th);
    std::array<double, 4> best{};
    bool found = false;
    for (int ty = 0; ty < kTileGrid && tw > 0 && th > 0; ++ty) {
        for (int tx = 0; tx < kTileGrid; ++tx) {
            for (int row = 0; row < th; ++row) {
                const std::uint8_t *from = whole.bytes.data() + size_t(ty * th + row) * whole.width + size_t(tx) * tw;
                std::copy_n(from, tw, tile.data() + size_t(row) * tw);
            }
            // Tiles with little contrast have no edges worth judging, so they are skipped.
            const auto [lo, hi] = std::minmax_element(tile.begin(), tile.end());
            if (*hi - *lo < kTileMinContrast)
                continue;
            const std::array<double, 4> values = directionalBlur(tile.data(), tw, th);
            // A lower mean is sharper. All four values come from the same tile, which keeps their
            // differences between directions meaningful.
            if (!found || mean(values) < mean(best)) {
                best = values;
                found = true;
            }
        }
    }
    // When every tile was skipped, the whole sample is measured instead.
    return found ? best : directionalBlur(whole.bytes.data(), whole.width, whole.height);
}

} // namespace lumivare::quality
