#include "engine/pixels/effects.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

// Rounds halves away from zero, as std::round does.
int roundToInt(double value)
{
    return static_cast<int>(std::lround(value));
}

// The size of an auxiliary image computed at a long side of `longSide`, each side at least 2.
cv::Size scaledSize(cv::Size size, double longSide)
{
    const double s = longSide / std::max(size.width, size.height);
    return {std::max(2, roundToInt(size.width * s)), std::max(2, roundToInt(size.height * s))};
}

void merge3Into(const cv::Mat &plane, cv::Mat &out)
{
    const cv::Mat planes[] = {plane, plane, plane};
    cv::merge(planes, 3, out);
}

} // namespace

void Finish::inBands(cv::Mat &image, const cv::Mat &auxiliary, const BandStep &step)
{
    for (int offset = 0; offset < image.rows; offset += kBandRows) {
        const int rows = std::min(kBandRows, image.rows - offset);
        cv::Mat band = image.rowRange(offset, offset + rows);
        const cv::Mat auxiliaryBand = auxiliary.rowRange(offset, offset + rows);
        step(band, auxiliaryBand);
    }
}

cv::Mat Finish::merge3(const cv::Mat &plane)
{
    cv::Mat out;
    merge3Into(plane, out);
    return out;
}

// The band buffers below are reused from one band to the next (same size, no reallocation), so
// at most one band of real-number temporaries exists at any time. Results are converted
// straight into the band view, which writes into the photo.

void Finish::grain(cv::Mat &image, double amount)
{
    cv::Mat grainImage;
    {
        cv::Mat noise = cv::Mat::zeros(scaledSize(image.size(), 2000.0), CV_32F);
        cv::randn(noise, 0.0, 1.0);
        cv::Mat blurred;
        cv::GaussianBlur(noise, blurred, cv::Size(3, 3), 0.6);
        cv::Mat grain8;
        blurred.convertTo(grain8, CV_8U, amount * 12.0, 128.0);
        cv::resize(grain8, grainImage, image.size(), 0, 0, cv::INTER_LINEAR);
    }
    cv::Mat photo, plane, plane3;
    inBands(image, grainImage, [&](cv::Mat &band, const cv::Mat &grainBand) {
        band.convertTo(photo, CV_32FC3);
        grainBand.convertTo(plane, CV_32F, 1.0, -128.0);
        merge3Into(plane, plane3);
        cv::add(photo, plane3, photo);
        photo.convertTo(band, CV_8UC3);
    });
}

void Finish::vignette(cv::Mat &image, double amount)
{
    cv::Mat weightImage;
    {
        constexpr int kTable = 128;
        cv::Mat table(kTable, kTable, CV_32F);
        for (int i = 0; i < kTable; ++i) {
            auto *row = table.ptr<float>(i);
            const double v = (i + 0.5) / kTable * 2.0 - 1.0;
            for (int j = 0; j < kTable; ++j) {
                const double u = (j + 0.5) / kTable * 2.0 - 1.0;
                const double r = std::sqrt(u * u + v * v) / 1.4142135623730951;
                const double t = std::clamp((r - 0.35) / 0.65, 0.0, 1.0);
                const double s = t * t * (3.0 - 2.0 * t);
                row[j] = static_cast<float>((1.0 - s * (amount * 0.65)) * 16384.0);
            }
        }
        cv::Mat table16;
        table.convertTo(table16, CV_16U);
        cv::resize(table16, weightImage, image.size(), 0, 0, cv::INTER_CUBIC);
    }
    cv::Mat photo, weight, weight3;
    inBands(image, weightImage, [&](cv::Mat &band, const cv::Mat &weightBand) {
        band.convertTo(photo, CV_32FC3);
        weightBand.convertTo(weight, CV_32F, 1.0 / 16384.0);
        merge3Into(weight, weight3);
        cv::multiply(photo, weight3, photo);
        photo.convertTo(band, CV_8UC3);
    });
}

void Finish::clarity(cv::Mat &image, double amount)
{
    cv::Mat guide;
    {
        cv::Mat grey;
        cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
        cv::Mat base;
        {
            cv::Mat small, blurred;
            cv::resize(grey, small, scaledSize(image.size(), 400.0), 0, 0, cv::INTER_AREA);
            cv::GaussianBlur(small, blurred, cv::Size(0, 0), 6.0);
            cv::resize(blurred, base, image.size(), 0, 0, cv::INTER_LINEAR);
        }
        const cv::Mat planes[] = {grey, base, base};
        cv::merge(planes, 3, guide);
    }
    constexpr double kUnit = 0.00392156862745098; // 1 / 255
    const double deltaScale = amount * 0.8 * 255.0;
    std::vector<cv::Mat> planes;
    cv::Mat lum, blur, detail, inverse, weight, delta, delta3, photo;
    inBands(image, guide, [&](cv::Mat &band, const cv::Mat &guideBand) {
        cv::split(guideBand, planes);
        planes[0].convertTo(lum, CV_32F, kUnit);
        planes[1].convertTo(blur, CV_32F, kUnit);
        cv::subtract(lum, blur, detail);
        lum.convertTo(inverse, CV_32F, -1.0, 1.0);
        cv::multiply(lum, inverse, weight, 4.0);
        cv::multiply(detail, weight, delta, deltaScale);
        merge3Into(delta, delta3);
        band.convertTo(photo, CV_32FC3);
        cv::add(photo, delta3, photo);
        photo.convertTo(band, CV_8UC3);
    });
}

std::array<cv::Point2f, 4> Finish::perspectiveCorners(cv::Size size, double vertical, double horizontal)
{
    const double w = size.width, h = size.height;
    // top-left, top-right, bottom-right, bottom-left
    double x[4] = {0, w, w, 0};
    double y[4] = {0, 0, h, h};
    const double e = std::abs(vertical) * 0.2;
    if (vertical > 0) {
        x[0] = e * w;
        x[1] = w - e * w;
    } else if (vertical < 0) {
        x[3] = e * w;
        x[2] = w - e * w;
    }
    const double f = std::abs(horizontal) * 0.2;
    if (horizontal > 0) {
        y[0] += f * h;
        y[3] -= f * h;
    } else if (horizontal < 0) {
        y[1] += f * h;
        y[2] -= f * h;
    }
    std::array<cv::Point2f, 4> corners;
    for (int i = 0; i < 4; ++i)
        corners[i] = cv::Point2f(static_cast<float>(std::round(x[i])), static_cast<float>(std::round(y[i])));
    return corners;
}

cv::Mat Finish::perspective(const cv::Mat &image, double vertical, double horizontal)
{
    const auto source = perspectiveCorners(image.size(), vertical, horizontal);
    const auto w = static_cast<float>(image.cols), h = static_cast<float>(image.rows);
    const cv::Point2f target[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const cv::Mat m = cv::getPerspectiveTransform(source.data(), target);
    cv::Mat out;
    cv::warpPerspective(image, out, m, image.size(), cv::INTER_CUBIC, cv::BORDER_REFLECT);
    return out;
}

} // namespace lumivare
