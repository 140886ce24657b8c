/*
 * Fills PortraitSteps with two lambdas that capture nothing: the retouch takes over its image and
 * returns a new one, while the colour match edits the caller's image in place.
 */
#include "vision/airetouch/portrait_hook.h"

#include "vision/airetouch/ai_retouch.h"
#include "vision/airetouch/smart_color.h"

namespace lumivare {

PortraitSteps portraitSteps()
{
    return PortraitSteps{
        .retouch =
            [](cv::Mat image, const Adjustments &adjustments, const PhotoAnalysis &analysis) {
                return AiRetouch::apply(std::move(image), adjustments, analysis);
            },
        .colorMatch = [](cv::Mat &image, const LabStats &stats,
                         double strength) { SmartColor::match(image, stats, strength); },
    };
}

} // namespace lumivare
