// Teeth whitening: light, weakly coloured pixels of the mouth lose their yellow and are lifted;
// dark, strongly coloured and red pixels (lips, gums) are left alone.
#include "vision/retouch/eyes_teeth.h"
#include "vision/retouch/retouch_tuning.h"

#include <algorithm>
#include <cmath>

namespace lumivare {

using namespace retouch_tuning;

void EyesTeeth::whitenTeeth(cv::Mat &source, const std::vector<Face> &faces, double strength)
{
    const ColourRule rule = [strength](const Rgb &p, double wt) -> std::optional<Rgb> {
        const double mx = std::max({p.r, p.g, p.b});
        const double mn = std::min({p.r, p.g, p.b});
        const double luma = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
        const double k = wt * ramp(luma, 95, 140) * (1 - ramp(mx - mn, 70, 110)) *
                         (1 - ramp(p.r - (p.g + p.b) / 2, 25, 45)) * strength;
        if (k <= 0)
            return std::nullopt;
        const double b1 = p.b + std::max(0.0, (p.r + p.g) / 2 - p.b) * 0.75 * k; // yellow out through blue
        const double avg = (p.r + p.g + b1) / 3;
        return Rgb{p.r + (avg - p.r) * 0.4 * k + 10 * k, p.g + (avg - p.g) * 0.3 * k + 10 * k, b1 + 10 * k};
    };
    const PixelEdit edit = weighted(rule);
    const int W = source.cols;
    const int H = source.rows;
    for (const Face &f : faces) {
        const FacePoint &p3 = f.landmark(FaceLandmark::mouthRight);
        const FacePoint &p4 = f.landmark(FaceLandmark::mouthLeft);
        const double d = std::max(kMinMouthWidth, std::abs(p4.x - p3.x) * W);
        editEllipse(source, (p3.x + p4.x) / 2 * W, (p3.y + p4.y) / 2 * H, kTeeth.rx * d, kTeeth.ry * d, edit);
    }
}

} // namespace lumivare
