// The geometry of an edit, in this order: quarter turns, flips, lens distortion, perspective,
// straighten, crop.
#include "engine/pixels/effects.h"
#include "engine/pixels/lens_distortion.h"
#include "engine/render/render_steps.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumivare::render_steps {

namespace {

int roundedInt(double value)
{
    return static_cast<int>(std::round(value));
}

cv::Mat straighten(const cv::Mat &image, double degrees)
{
    const cv::Point2f centre(image.cols / 2.0f, image.rows / 2.0f);
    const cv::Mat turn = cv::getRotationMatrix2D(centre, -degrees, straightenZoom(image.size(), degrees));
    cv::Mat result;
    cv::warpAffine(image, result, turn, image.size(), cv::INTER_CUBIC, cv::BORDER_REFLECT);
    return result;
}

} // namespace

double straightenZoom(cv::Size size, double degrees)
{
    const double t = std::abs(degrees) * std::numbers::pi / 180;
    const double w = size.width, h = size.height;
    return std::cos(t) + std::sin(t) * std::max(w / h, h / w);
}

cv::Rect pixelRect(const FractionRect &rect, cv::Size size)
{
    const int w = size.width, h = size.height;
    const int x0 = std::clamp(roundedInt(rect.x * w), 0, w - 1);
    const int y0 = std::clamp(roundedInt(rect.y * h), 0, h - 1);
    const int x1 = std::clamp(roundedInt(rect.right() * w), x0 + 1, w);
    const int y1 = std::clamp(roundedInt(rect.bottom() * h), y0 + 1, h);
    return {x0, y0, x1 - x0, y1 - y0};
}

cv::Rect cropRect(cv::Size size, const Adjustments &a)
{
    const int w = size.width, h = size.height;
    if (const std::optional<FractionRect> frame = FractionRect::fromList(a.frame))
        return pixelRect(*frame, size);
    const std::optional<double> ratio = cropRatioValue(a.crop);
    if (!ratio)
        return {0, 0, w, h};
    const double aspect = w >= h ? *ratio : 1 / *ratio;
    double cw = w, ch = w / aspect;
    if (ch > h) {
        ch = h;
        cw = aspect * h;
    }
    // The rounded rectangle always lies inside; the clamps only keep a tiny image non-empty.
    const int left = std::clamp(roundedInt((w - cw) / 2), 0, w - 1);
    const int top = std::clamp(roundedInt((h - ch) / 2), 0, h - 1);
    return {left, top, std::clamp(roundedInt(cw), 1, w - left), std::clamp(roundedInt(ch), 1, h - top)};
}

cv::Mat geometry(cv::Mat image, const Adjustments &a)
{
    if (const qint64 quarterTurns = a.rotation & 3) {
        const int code = quarterTurns == 1   ? cv::ROTATE_90_CLOCKWISE
                         : quarterTurns == 2 ? cv::ROTATE_180
                                             : cv::ROTATE_90_COUNTERCLOCKWISE;
        cv::Mat turned;
        cv::rotate(image, turned, code);
        image = turned;
    }
    if (a.flipHorizontal || a.flipVertical) {
        cv::Mat flipped;
        cv::flip(image, flipped, a.flipHorizontal && a.flipVertical ? -1 : a.flipHorizontal ? 1 : 0);
        image = flipped;
    }
    if (a.lensDistortion != 0)
        image = lensDistortion(image, std::clamp(a.lensDistortion, -1.0, 1.0));
    if (a.perspectiveV != 0 || a.perspectiveH != 0)
        image = Finish::perspective(image, a.perspectiveV, a.perspectiveH);
    if (a.angle != 0)
        image = straighten(image, a.angle);

    const cv::Rect crop = cropRect(image.size(), a);
    if (crop.size() == image.size())
        return image;
    return image(crop).clone();
}

} // namespace lumivare::render_steps
