// Lens distortion correction: a radial field evaluated on a 64 x 64 grid of positions spread
// corner to corner over the image, interpolated bicubically to every pixel.
#include "engine/pixels/lens_distortion.h"

#include <opencv2/imgproc.hpp>

#include <array>
#include <cmath>
#include <vector>

namespace lumivare {

namespace {

constexpr int kGrid = 64;
constexpr double kStrength = 0.18;

// The four taps of a bicubic interpolation for every pixel of one axis: pixel p sits at grid
// position p x (kGrid - 1) / n. Indices count the extra node before the first, so they run
// 0..kGrid + 1. The kernel is Catmull-Rom (A = -0.5), which reproduces straight and quadratic
// runs exactly; OpenCV's resize kernel (A = -0.75) does not, and would ripple the field by a few
// pixels between grid nodes on a large photo.
struct Taps {
    std::array<int, 4> index;
    std::array<float, 4> weight;
};

std::vector<Taps> tapsFor(int n)
{
    constexpr double A = -0.5;
    std::vector<Taps> taps(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p) {
        const double u = double(p) * (kGrid - 1) / n;
        const int i = int(std::floor(u));
        const double x = u - i;
        const double w0 = ((A * (x + 1) - 5 * A) * (x + 1) + 8 * A) * (x + 1) - 4 * A;
        const double w1 = ((A + 2) * x - (A + 3)) * x * x + 1;
        const double w2 = ((A + 2) * (1 - x) - (A + 3)) * (1 - x) * (1 - x) + 1;
        taps[size_t(p)] = {{i, i + 1, i + 2, i + 3}, {float(w0), float(w1), float(w2), float(1 - w0 - w1 - w2)}};
    }
    return taps;
}

// A (kGrid + 2)^2 grid (one extra node on every side, so the ends interpolate as well as the
// middle) interpolated to width x height.
cv::Mat stretchGrid(const cv::Mat &grid, const std::vector<Taps> &across, const std::vector<Taps> &down)
{
    const int width = int(across.size());
    const int height = int(down.size());
    cv::Mat rows(grid.rows, width, CV_32F);
    for (int i = 0; i < grid.rows; ++i) {
        const float *g = grid.ptr<float>(i);
        float *r = rows.ptr<float>(i);
        for (int x = 0; x < width; ++x) {
            const Taps &t = across[size_t(x)];
            r[x] = t.weight[0] * g[t.index[0]] + t.weight[1] * g[t.index[1]] + t.weight[2] * g[t.index[2]] +
                   t.weight[3] * g[t.index[3]];
        }
    }
    cv::Mat full(height, width, CV_32F);
    for (int y = 0; y < height; ++y) {
        const Taps &t = down[size_t(y)];
        const float *r0 = rows.ptr<float>(t.index[0]);
        const float *r1 = rows.ptr<float>(t.index[1]);
        const float *r2 = rows.ptr<float>(t.index[2]);
        const float *r3 = rows.ptr<float>(t.index[3]);
        float *out = full.ptr<float>(y);
        for (int x = 0; x < width; ++x)
            out[x] = t.weight[0] * r0[x] + t.weight[1] * r1[x] + t.weight[2] * r2[x] + t.weight[3] * r3[x];
    }
    return full;
}

} // namespace

cv::Mat lensDistortion(const cv::Mat &image, double amount)
{
    const int W = image.cols;
    const int H = image.rows;
    const double k = -kStrength * amount;
    const double cx = W / 2.0;
    const double cy = H / 2.0;
    const double R = std::sqrt(cx * cx + cy * cy);
    const double f = k >= 0 ? 1 : 1 + k; // enlarges the picture so no empty corners appear
    cv::Mat gridX(kGrid + 2, kGrid + 2, CV_32F);
    cv::Mat gridY(kGrid + 2, kGrid + 2, CV_32F);
    for (int i = -1; i <= kGrid; ++i) {
        const double ny = (double(i) / (kGrid - 1) * H - cy) / R;
        for (int j = -1; j <= kGrid; ++j) {
            const double nx = (double(j) / (kGrid - 1) * W - cx) / R;
            const double s = ((nx * nx + ny * ny) * k + 1) * f;
            gridX.at<float>(i + 1, j + 1) = float(nx * s * R + cx);
            gridY.at<float>(i + 1, j + 1) = float(ny * s * R + cy);
        }
    }
    const std::vector<Taps> across = tapsFor(W);
    const std::vector<Taps> down = tapsFor(H);
    const cv::Mat mapX = stretchGrid(gridX, across, down);
    const cv::Mat mapY = stretchGrid(gridY, across, down);
    cv::Mat result;
    cv::remap(image, result, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REFLECT);
    return result;
}

} // namespace lumivare
