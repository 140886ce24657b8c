/*
 * Computes the live view crop and then its output size on integer pixels; the clamps keep a
 * non-empty crop at least one pixel wide and high, and never larger than its frame.
 */
#include "host/camera/hdmi/hdmi_geometry.h"

#include <algorithm>
#include <cmath>

namespace lumivare::host {

namespace {

// std::round takes halves away from zero.
int rounded(double value)
{
    return int(std::round(value));
}

} // namespace

double hdmiAspect(double requested)
{
    return requested > 0 ? requested : kDefaultHdmiAspect;
}

QRect hdmiCrop(QSize frame, double aspect)
{
    aspect = hdmiAspect(aspect);
    const int w = frame.width();
    const int h = frame.height();
    if (w <= 0 || h <= 0)
        return QRect();
    // At aspect 1.5, a 1920x1080 frame is too wide: 1620 columns stay, starting at x 150. A
    // 1080x1920 frame keeps 720 rows from y 600.
    if (double(w) / h > aspect) {
        const int cw = std::clamp(rounded(aspect * h), 1, w);
        return QRect(rounded((w - cw) * 0.5), 0, cw, h);
    }
    const int ch = std::clamp(rounded(w / aspect), 1, h);
    return QRect(0, rounded((h - ch) * 0.5), w, ch);
}

QSize hdmiOutputSize(QSize crop)
{
    if (crop.height() <= kHdmiMaxHeight)
        return crop;
    const double scale = double(kHdmiMaxHeight) / crop.height();
    return QSize(std::max(1, rounded(crop.width() * scale)), kHdmiMaxHeight);
}

} // namespace lumivare::host
