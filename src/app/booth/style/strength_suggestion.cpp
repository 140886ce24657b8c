/*
 * Takes the smallest ratio of limit to value over the look's tone and colour shifts, then rounds
 * it down and clamps it.
 */
#include "booth/style/strength_suggestion.h"

#include <algorithm>
#include <cmath>

namespace lumivare {

double suggestStrength(const Adjustments &look, const QualityIssues &issues)
{
    if (look.saturation <= -0.99)
        return 1;
    double strength = 1;
    const auto limit = [&strength](double value, double most) {
        if (std::abs(value) > most)
            strength = std::min(strength, most / std::abs(value));
    };
    limit(look.exposure, 0.3);
    limit(look.contrast, 0.2);
    limit(look.highlights, 0.3);
    limit(look.shadows, 0.3);
    limit(look.temperature, 0.15);
    limit(look.tint, 0.06);
    if (issues.contains(QualityIssue::overexposed) && look.exposure > 0.1)
        strength = std::min(strength, 0.1 / look.exposure);
    if (issues.contains(QualityIssue::underexposed) && look.exposure < -0.1)
        strength = std::min(strength, 0.1 / std::abs(look.exposure));
    // Rounding down keeps the limits, and 1e-9 saves a quotient that falls just short of a whole
    // step. Contrast 0.3 gives 0.667, or 13.3 steps, so 0.65; exposure 0.5 on an overexposed shot
    // gives 0.2, which the lower bound raises to 0.4.
    return std::clamp(std::floor(strength * 20 + 1e-9) / 20, 0.4, 1.0);
}

} // namespace lumivare
