// Lens-like background blur: a disc blur in a cubed (roughly linear-light) space, fed only by the
// background pixels and normalised by the blurred mask, so the subject does not bleed into the
// background and bright points bloom into discs.
#include "vision/retouch/background_sky.h"
#include "vision/retouch/retouch_util.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {
constexpr double kWorkingSide = 900;
} // namespace

cv::Mat BackgroundSky::bokeh(const cv::Mat &work, const cv::Mat &backgroundMask, double amount)
{
    const int W = work.cols;
    const int H = work.rows;
    const double s = std::min(kWorkingSide / std::max(W, H), 1.0);
    const cv::Size smallSize(std::max(1, int(std::lround(W * s))), std::max(1, int(std::lround(H * s))));
    cv::Mat small, m;
    cv::resize(work, small, smallSize, 0, 0, cv::INTER_AREA);
    cv::resize(backgroundMask, m, smallSize, 0, 0, cv::INTER_AREA);
    const cv::Mat m3 = retouch_util::merge3(m);

    cv::Mat lin;
    small.convertTo(lin, CV_32FC3, 1.0 / 255);
    const cv::Mat cube = lin.mul(lin).mul(lin);
    const cv::Mat weighted = cube.mul(m3);

    const int r = std::max(2, int(std::lround(std::max(smallSize.width, smallSize.height) * (0.006 + 0.024 * amount))));
    cv::Mat disc(2 * r + 1, 2 * r + 1, CV_32F, cv::Scalar(0));
    cv::circle(disc, cv::Point(r, r), r, cv::Scalar(1), cv::FILLED, cv::LINE_8);
    cv::Mat kernel;
    disc.convertTo(kernel, CV_32F, 1.0 / cv::sum(disc)[0]);

    cv::Mat num, denRaw, den;
    cv::filter2D(weighted, num, -1, kernel);
    cv::filter2D(m3, denRaw, -1, kernel);
    denRaw.convertTo(den, -1, 1, 0.0001);
    cv::Mat q;
    cv::divide(num, den, q);
    // The cube root is taken through a logarithm: a negative mean (rounding in the filter, or
    // a work image dipping below 0) would give NaN pixels.
    cv::max(q, 0, q);
    cv::Mat root;
    cv::pow(q, 1.0 / 3, root);
    cv::Mat out;
    root.convertTo(out, CV_32FC3, 255);
    cv::Mat result;
    cv::resize(out, result, cv::Size(W, H), 0, 0, cv::INTER_CUBIC);
    return result;
}

} // namespace lumivare
