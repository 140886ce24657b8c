// Tattoo fading: skin areas that differ from a heavily smoothed copy by more than 55 grey levels
// (30 at full strength), outside the faces, are repainted from their surroundings.
#include "vision/retouch/retouch_tuning.h"
#include "vision/retouch/retouch_util.h"
#include "vision/retouch/skin.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

cv::Mat Skin::removeTattoos(const cv::Mat &source, const PhotoAnalysis &analysis, double amount)
{
    retouch_util::requireBgr8(source, "removeTattoos");
    const int W = source.cols;
    const int H = source.rows;
    const double M = std::max(W, H);
    const cv::Mat skin = retouch_util::hardMask(analysis.mask({Segment::bodySkin, Segment::faceSkin}, W, H, 0));

    // The smoothed copy is a median on a quarter-size image.
    const int k = std::clamp(int(std::lround(0.02 * M)) | 1, 5, 99);
    cv::Mat small;
    // The floor of 8 keeps a very small or narrow image from shrinking to an empty one.
    cv::resize(source, small, cv::Size(std::max(W / 4, 8), std::max(H / 4, 8)), 0, 0, cv::INTER_AREA);
    cv::Mat median;
    // The window shrinks with the image and must be odd: a longer side of 2000 gives k = 41 and a
    // window of 11, about 44 source pixels.
    cv::medianBlur(small, median, (k / 4) | 1);
    cv::Mat back;
    cv::resize(median, back, cv::Size(W, H), 0, 0, cv::INTER_LINEAR);

    cv::Mat diff;
    cv::absdiff(source, back, diff);
    cv::Mat diffGrey;
    cv::cvtColor(diff, diffGrey, cv::COLOR_BGR2GRAY);
    cv::Mat ink;
    // At amount 0.5 the limit is 42.5, so a grey difference of 43 counts as ink.
    cv::threshold(diffGrey, ink, 55 - 25 * retouch_util::clamp01(amount), 255, cv::THRESH_BINARY);
    cv::bitwise_and(ink, skin, ink);
    for (const Face &f : analysis.faces()) {
        const cv::Point centre(int(std::lround((f.x + f.w / 2) * W)), int(std::lround((f.y + f.h / 2) * H)));
        const cv::Size axes(int(std::lround(f.w * W * retouch_tuning::kTattooFaceGuard.rx)),
                            int(std::lround(f.h * H * retouch_tuning::kTattooFaceGuard.ry)));
        // The axes are half lengths, so the cleared ellipse is 1.2 face widths wide and 1.4 face
        // heights high.
        cv::ellipse(ink, centre, axes, 0, 0, 360, cv::Scalar(0), cv::FILLED);
    }

    const cv::Mat element = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(7, 7));
    cv::Mat closed;
    // Closing fills small gaps within the ink, so no leftover islands feed their colour into the
    // repaint.
    cv::morphologyEx(ink, closed, cv::MORPH_CLOSE, element);
    cv::Mat region;
    // Growing the region by 3 pixels takes in the blurred ink edge, because inpainting draws its
    // colours from just outside the region.
    cv::dilate(closed, region, element);

    cv::Mat result;
    cv::inpaint(source, region, result, std::max(M / 300, 3.0), cv::INPAINT_TELEA);
    return result;
}

} // namespace lumivare
