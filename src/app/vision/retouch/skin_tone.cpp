// Skin tone in Lab: unify pulls the chroma of each skin area towards the mean chroma of all skin
// (85 % at full strength) and leaves lightness alone; whiten lowers chroma by up to 18 % and
// lifts lightness (l' = 0.88 l + 14 at full strength).
#include "vision/retouch/retouch_surfaces.h"
#include "vision/retouch/retouch_util.h"
#include "vision/retouch/skin.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace lumivare {

namespace {

constexpr double kUnifyPull = 0.85;
constexpr double kChromaCut = 0.18;
constexpr double kLightnessCut = 0.12;
constexpr double kLightnessLift = 14;

// The skin's local average of a plane (weighted by the soft mask) less its mean over the hard mask.
cv::Mat chromaDeviation(const cv::Mat &plane, const cv::Mat &mask, const cv::Mat &hard, double sigma)
{
    const double mean = cv::mean(plane, hard)[0];
    const cv::Mat num = RetouchSurfaces::gauss(plane.mul(mask), sigma);
    cv::Mat den;
    RetouchSurfaces::gauss(mask, sigma).convertTo(den, CV_32F, 1, 0.001);
    cv::Mat local;
    cv::divide(num, den, local);
    cv::Mat dev;
    local.convertTo(dev, CV_32F, 1, -mean);
    return dev;
}

} // namespace

cv::Mat Skin::skinTone(const cv::Mat &work, const cv::Mat &skinMask, double unify, double whiten)
{
    cv::Mat f;
    work.convertTo(f, CV_32FC3, 1.0 / 255);
    cv::Mat lab;
    cv::cvtColor(f, lab, cv::COLOR_BGR2Lab);
    std::vector<cv::Mat> planes;
    cv::split(lab, planes);
    const cv::Mat hard = retouch_util::hardMask(skinMask);
    const double sigma = 0.012 * std::max(work.cols, work.rows);

    std::vector<cv::Mat> outs(3);
    for (int c = 0; c < 3; ++c) {
        const bool chroma = c > 0;
        cv::Mat out = planes[size_t(c)].clone();
        if (chroma && unify > 0)
            cv::addWeighted(planes[size_t(c)], 1, chromaDeviation(planes[size_t(c)], skinMask, hard, sigma),
                            -kUnifyPull * unify, 0, out);
        if (whiten > 0) {
            if (chroma)
                out.convertTo(out, CV_32F, 1 - kChromaCut * whiten);
            else
                out.convertTo(out, CV_32F, 1 - kLightnessCut * whiten, kLightnessLift * whiten);
        }
        outs[size_t(c)] = out;
    }
    cv::Mat merged;
    cv::merge(outs, merged);
    cv::Mat bgr;
    cv::cvtColor(merged, bgr, cv::COLOR_Lab2BGR);
    cv::Mat result;
    bgr.convertTo(result, CV_32FC3, 255);
    return result;
}

} // namespace lumivare
