// Background light balance: large-scale light and colour variations of the background are
// removed towards its mean (all of them at amount 1).
#include "vision/retouch/background_sky.h"
#include "vision/retouch/retouch_surfaces.h"
#include "vision/retouch/retouch_util.h"

#include <algorithm>

namespace lumivare {

cv::Mat BackgroundSky::balanceBackground(const cv::Mat &work, const cv::Mat &backgroundMask, double amount)
{
    const cv::Scalar mean = cv::mean(work, retouch_util::hardMask(backgroundMask));
    const cv::Mat low = RetouchSurfaces::gauss(work, 0.08 * std::max(work.cols, work.rows));
    const cv::Mat flat(work.size(), CV_32FC3, cv::Scalar(mean[0], mean[1], mean[2]));
    const cv::Mat dev = low - flat;
    cv::Mat result;
    cv::addWeighted(work, 1, dev, -retouch_util::clamp01(amount), 0, result);
    return result;
}

} // namespace lumivare
