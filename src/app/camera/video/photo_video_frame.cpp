/*
 * Does the scaling and composing of single pictures for the slideshow. A photo is first shrunk on
 * loading, then photoVideoFrame gives it the exact frame size, using scaledCentre either for the
 * whole frame or for a small backdrop.
 */
#include "camera/video/photo_video_frame.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

int roundToInt(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

cv::Mat shrinkToShortSide(const cv::Mat &image, int shortSide)
{
    const double scale = double(shortSide) / std::min(image.cols, image.rows);
    // The returned Mat shares its pixels with the argument; nothing is copied.
    if (scale >= 1)
        return image;
    cv::Mat shrunk;
    cv::resize(image, shrunk, cv::Size(roundToInt(image.cols * scale), roundToInt(image.rows * scale)), 0, 0,
               cv::INTER_AREA);
    return shrunk;
}

cv::Mat scaledCentre(const cv::Mat &image, int w, int h, double scale)
{
    // Rounding could leave a side one pixel short; the lower bound keeps the crop rectangle inside
    // the resized image.
    const int width = std::max(w, roundToInt(image.cols * scale));
    const int height = std::max(h, roundToInt(image.rows * scale));
    cv::Mat resized;
    cv::resize(image, resized, cv::Size(width, height), 0, 0, cv::INTER_AREA);
    return resized(cv::Rect((width - w) / 2, (height - h) / 2, w, h)).clone();
}

cv::Mat photoVideoFrame(const cv::Mat &image, int width, int height)
{
    const double byWidth = double(width) / image.cols;
    const double byHeight = double(height) / image.rows;
    const double cover = std::max(byWidth, byHeight);
    const double contain = std::min(byWidth, byHeight);
    // A 1440 x 1080 photo in a 1620 x 1080 frame gives 1.0 / 1.125 = 0.89, so it gets the blurred
    // backdrop.
    if (contain / cover > 0.97)
        return scaledCentre(image, width, height, cover);

    // Blurring at an eighth of the size is cheap, and a sigma of 6 there spreads like about 48
    // pixels once enlarged.
    const cv::Mat small = scaledCentre(image, width / 8, height / 8, cover / 8);
    cv::Mat blurred;
    cv::GaussianBlur(small, blurred, cv::Size(0, 0), 6);
    cv::Mat enlarged;
    cv::resize(blurred, enlarged, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
    cv::Mat frame;
    enlarged.convertTo(frame, CV_8U);

    const int fitWidth = std::clamp(roundToInt(image.cols * contain), 1, width);
    const int fitHeight = std::clamp(roundToInt(image.rows * contain), 1, height);
    cv::Mat fitted;
    cv::resize(image, fitted, cv::Size(fitWidth, fitHeight), 0, 0, cv::INTER_AREA);
    // The region is a view into frame, so the copy writes straight into it. The 1440-pixel photo
    // above starts at x = 90.
    fitted.copyTo(frame(cv::Rect((width - fitWidth) / 2, (height - fitHeight) / 2, fitWidth, fitHeight)));
    return frame;
}

} // namespace lumivare
