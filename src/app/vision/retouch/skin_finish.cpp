// Skin finishes: matte (fine bright detail removed, slightly darker), satin (a soft blurred sheen,
// slightly brighter) and dewy (a glow on the brightest skin).
#include "vision/retouch/retouch_surfaces.h"
#include "vision/retouch/retouch_util.h"
#include "vision/retouch/skin.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace lumivare {

cv::Mat Skin::skinFinish(const cv::Mat &work, SkinFinishKind kind, double amount)
{
    const double a = retouch_util::clamp01(amount);
    const double L = std::max(work.cols, work.rows);
    cv::Mat result;
    switch (kind) {
    case SkinFinishKind::matte: {
        const cv::Mat blur = RetouchSurfaces::gauss(work, 0.008 * L);
        cv::Mat detail = work - blur;
        cv::max(detail, 0, detail);
        cv::addWeighted(work, 1, detail, -0.85 * a, -3 * a, result);
        return result;
    }
    case SkinFinishKind::satin: {
        const cv::Mat blur = RetouchSurfaces::gauss(work, 0.006 * L);
        const double e = 0.12 * a;
        cv::addWeighted(work, 1 - e, blur, e, 5 * a, result);
        return result;
    }
    case SkinFinishKind::dewy: {
        cv::Mat grey;
        cv::cvtColor(work, grey, cv::COLOR_BGR2GRAY);
        cv::Mat m;
        grey.convertTo(m, CV_32F, 1.0 / 90, -150.0 / 90);
        cv::max(m, 0, m); // not limited above: the brightest skin glows most
        const cv::Mat g = RetouchSurfaces::gauss(m, 0.005 * L);
        cv::addWeighted(work, 1, retouch_util::merge3(g), 55 * a, 3 * a, result);
        return result;
    }
    default:
        return work.clone();
    }
}

} // namespace lumivare
