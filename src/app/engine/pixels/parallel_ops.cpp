#include "engine/pixels/parallel_ops.h"

#include "engine/pixels/row_bands.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace lumivare::parallel_ops {

namespace {

constexpr int kConvertRows = 64;

void allocate(const cv::Mat &src, cv::Mat &dst, int type)
{
    if (dst.size() != src.size() || dst.type() != type || dst.data == src.data)
        dst.create(src.size(), type);
    CV_Assert(dst.data != src.data);
}

} // namespace

void convertTo(const cv::Mat &src, cv::Mat &dst, int type, double alpha, double beta)
{
    const int target = CV_MAKETYPE(CV_MAT_DEPTH(type), src.channels());
    if (src.empty()) {
        dst.release();
        return;
    }
    allocate(src, dst, target);
    inParallelBands<NoScratch>(src.rows, kConvertRows, [&](const cv::Range &rows, NoScratch &) {
        cv::Mat out = dst.rowRange(rows);
        src.rowRange(rows).convertTo(out, target, alpha, beta);
    });
}

void gaussianBlur(const cv::Mat &src, cv::Mat &dst, cv::Size ksize, double sigmaX, double sigmaY, int borderType)
{
    CV_Assert((borderType & cv::BORDER_ISOLATED) == 0);
    if (src.empty()) {
        dst.release();
        return;
    }
    // OpenCV blurs a whole 8-bit image with its own fixed-point code but a view with the float
    // one, and a single column its own way: those go to one call, as do images of one band.
    if (src.depth() != CV_32F || src.cols == 1) {
        cv::GaussianBlur(src, dst, ksize, sigmaX, sigmaY, borderType);
        return;
    }
    allocate(src, dst, src.type());
    // Bands well taller than the kernel, so that the rows each band reads around itself cost
    // little, yet many enough for every core.
    const int bandRows = std::max(32, 2 * std::max(ksize.height, 1));
    inParallelBands<NoScratch>(src.rows, bandRows, [&](const cv::Range &rows, NoScratch &) {
        cv::Mat out = dst.rowRange(rows);
        cv::GaussianBlur(src.rowRange(rows), out, ksize, sigmaX, sigmaY, borderType);
    });
}

} // namespace lumivare::parallel_ops
