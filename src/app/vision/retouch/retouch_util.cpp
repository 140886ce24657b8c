#include "vision/retouch/retouch_util.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace lumivare::retouch_util {

cv::Mat hardMask(const cv::Mat &soft)
{
    cv::Mat bytes;
    soft.convertTo(bytes, CV_8U, 255);
    cv::Mat hard;
    cv::threshold(bytes, hard, 128, 255, cv::THRESH_BINARY);
    return hard;
}

cv::Mat merge3(const cv::Mat &plane)
{
    cv::Mat merged;
    cv::merge(std::vector<cv::Mat>{plane, plane, plane}, merged);
    return merged;
}

void requireBgr8(const cv::Mat &image, const char *routine)
{
    if (image.type() != CV_8UC3)
        throw std::invalid_argument(std::string(routine) + ": expects an 8-bit three-channel BGR image");
}

namespace {

uchar toByte(double v)
{
    return uchar(std::clamp(std::round(v), 0.0, 255.0));
}

} // namespace

void editEllipsePatch(cv::Mat &image, double cx, double cy, double rx, double ry, const PatchEdit &edit)
{
    requireBgr8(image, "elliptical pixel edit");
    const int x0 = std::max(0, int(std::floor(cx - rx)));
    const int y0 = std::max(0, int(std::floor(cy - ry)));
    const int x1 = std::min(image.cols, int(std::ceil(cx + rx)));
    const int y1 = std::min(image.rows, int(std::ceil(cy + ry)));
    if (x1 - x0 < 2 || y1 - y0 < 2)
        return;
    const cv::Rect box(x0, y0, x1 - x0, y1 - y0);
    cv::Mat patch = image(box).clone();
    for (int i = 0; i < patch.rows; ++i) {
        auto *row = patch.ptr<cv::Vec3b>(i);
        const double dy = (y0 + i + 0.5 - cy) / ry;
        for (int j = 0; j < patch.cols; ++j) {
            const double dx = (x0 + j + 0.5 - cx) / rx;
            const double d2 = dx * dx + dy * dy;
            if (!(d2 < 1))
                continue;
            cv::Vec3b &px = row[j];
            const std::optional<Rgb> out = edit(Rgb{double(px[2]), double(px[1]), double(px[0])}, dx, dy, d2);
            if (out)
                px = cv::Vec3b(toByte(out->b), toByte(out->g), toByte(out->r));
        }
    }
    patch.copyTo(image(box));
}

} // namespace lumivare::retouch_util
