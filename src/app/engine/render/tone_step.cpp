// The tone step: white balance, exposure, shadows, highlights, contrast and the four tone
// curves, all folded into one 256-entry table per channel.
#include "engine/render/editor_engine.h"
#include "engine/render/render_steps.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumivare {

double EditorEngine::curveAt(const QList<double> &points, double x)
{
    if (points.size() != 5)
        return x;
    constexpr double step = 0.25;
    std::array<double, 5> y{}, m{};
    std::array<double, 4> d{};
    for (int k = 0; k < 5; ++k)
        y[k] = points[k];
    for (int k = 0; k < 4; ++k)
        d[k] = (y[k + 1] - y[k]) / step;
    m[0] = d[0];
    m[4] = d[3];
    for (int k = 1; k < 4; ++k)
        m[k] = d[k - 1] * d[k] > 0 ? (d[k - 1] + d[k]) / 2 : 0;
    // Fritsch-Carlson limits, interval by interval: a later interval sees the tangent as the
    // earlier one left it.
    for (int k = 0; k < 4; ++k) {
        if (d[k] == 0) {
            m[k] = m[k + 1] = 0;
            continue;
        }
        const double a = m[k] / d[k], b = m[k + 1] / d[k];
        const double s = a * a + b * b;
        if (s > 9) {
            const double t = 3 / std::sqrt(s);
            m[k] = t * a * d[k];
            m[k + 1] = t * b * d[k];
        }
    }
    x = std::clamp(x, 0.0, 1.0);
    const int k = std::min(static_cast<int>(std::floor(x / step)), 3);
    const double u = (x - step * k) / step;
    const double u2 = u * u, u3 = u2 * u;
    const double h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return h00 * y[k] + h10 * step * m[k] + h01 * y[k + 1] + h11 * step * m[k + 1];
}

namespace render_steps {

bool hasTone(const Adjustments &a)
{
    return a.hasCurves() || a.exposure != 0 || a.contrast != 0 || a.highlights != 0 || a.shadows != 0 ||
           a.temperature != 0 || a.tint != 0;
}

cv::Mat toneLut(const Adjustments &a)
{
    // Blue, green, red.
    const std::array<double, 3> gains = {1 - 0.25 * a.temperature, 1 - 0.2 * a.tint, 1 + 0.25 * a.temperature};
    const std::array<const QList<double> *, 3> curves = {&a.curveB, &a.curveG, &a.curveR};
    const double exposureGain = std::exp2(a.exposure);

    cv::Mat table(1, 256, CV_8UC3);
    for (int i = 0; i < 256; ++i) {
        cv::Vec3b &entry = table.at<cv::Vec3b>(0, i);
        for (int c = 0; c < 3; ++c) {
            double v = std::clamp(i / 255.0 * gains[c] * exposureGain, 0.0, 1.0);
            v = v + a.shadows * 0.7 * v * (1 - v) * (1 - v);
            v = std::clamp(v + a.highlights * 0.7 * v * v * (1 - v), 0.0, 1.0);
            if (a.contrast > 0)
                v = v + (v * v * (3 - 2 * v) - v) * a.contrast * 1.5;
            else if (a.contrast < 0)
                v = v + (0.5 - v) * (-a.contrast) * 0.5;
            v = std::clamp(v, 0.0, 1.0);
            v = std::clamp(EditorEngine::curveAt(a.curveRgb, v), 0.0, 1.0);
            v = std::clamp(EditorEngine::curveAt(*curves[c], v), 0.0, 1.0);
            entry[c] = static_cast<uchar>(std::round(v * 255));
        }
    }
    return table;
}

} // namespace render_steps

} // namespace lumivare
