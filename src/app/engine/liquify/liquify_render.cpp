// Turning the cell field into per-pixel sampling positions. The maps hold offsets first; the
// pixel's own column and row are added in place, so remap gets absolute positions (the same
// samples as a remap of relative maps, which this OpenCV lacks).
#include "engine/liquify/liquify_field.h"

#include <opencv2/imgproc.hpp>

namespace lumivare {

namespace {

// Offsets of one plane in pixels at the image's size: the cell plane scaled from cells to
// pixels, then upscaled smoothly.
cv::Mat pixelOffsets(const std::vector<float> &plane, int cellsAcross, int cellsDown, double pixelsPerCell,
                     cv::Size size)
{
    const cv::Mat cells(cellsDown, cellsAcross, CV_32F, const_cast<float *>(plane.data()));
    cv::Mat scaled;
    cells.convertTo(scaled, CV_32F, pixelsPerCell);
    cv::Mat offsets;
    cv::resize(scaled, offsets, size, 0, 0, cv::INTER_CUBIC);
    return offsets;
}

void addPixelPositions(cv::Mat &mapX, cv::Mat &mapY)
{
    constexpr int kBandRows = 64;
    const int bands = (mapX.rows + kBandRows - 1) / kBandRows;
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range &range) {
        for (int band = range.start; band < range.end; ++band) {
            const int end = std::min(mapX.rows, (band + 1) * kBandRows);
            for (int y = band * kBandRows; y < end; ++y) {
                float *xs = mapX.ptr<float>(y);
                float *ys = mapY.ptr<float>(y);
                const auto row = static_cast<float>(y);
                for (int x = 0; x < mapX.cols; ++x) {
                    xs[x] += static_cast<float>(x);
                    ys[x] += row;
                }
            }
        }
    });
}

} // namespace

cv::Mat LiquifyField::apply(const cv::Mat &image) const
{
    const cv::Size size = image.size();
    cv::Mat mapX = pixelOffsets(dx_, width_, height_, static_cast<double>(size.width) / width_, size);
    cv::Mat mapY = pixelOffsets(dy_, width_, height_, static_cast<double>(size.height) / height_, size);
    addPixelPositions(mapX, mapY);
    cv::Mat result;
    cv::remap(image, result, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REFLECT);
    return result;
}

} // namespace lumivare
