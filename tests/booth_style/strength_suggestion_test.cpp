/*
 * Checks suggestStrength() with a table of looks and quality issues, comparing the strength it
 * proposes for each pair, from 1 for full strength down to a floor of 0.4.
 */
#include "booth/style/strength_suggestion.h"

#include <gtest/gtest.h>

namespace lumivare {
namespace {

TEST(SuggestStrength, StrongLooksAreToneDownedInStepsOfAFifth)
{
    const QualityIssues none;
    const QualityIssues bright{QualityIssue::overexposed};
    const QualityIssues dark{QualityIssue::underexposed};
    const struct {
        const char *what;
        Adjustments look;
        QualityIssues issues;
        double expected;
    } cases[] = {
        {"neutral", Adjustments{}, none, 1},
        {"exposure 0.6 and contrast 0.3", Adjustments{.exposure = 0.6, .contrast = 0.3}, none, 0.5},
        {"the same on a bright shot, held at the floor", Adjustments{.exposure = 0.6, .contrast = 0.3}, bright, 0.4},
        {"black and white", Adjustments{.exposure = 3, .temperature = 2, .saturation = -1}, bright, 1},
        {"warm: 0.15 / 0.2 rounds down", Adjustments{.temperature = 0.2}, none, 0.75},
        {"tint 0.1", Adjustments{.tint = 0.1}, none, 0.6},
        {"a brightening look on a dark shot", Adjustments{.exposure = 0.25}, dark, 1},
        {"a darkening look on a dark shot", Adjustments{.exposure = -0.2}, dark, 0.5},
        {"shadows at the limit", Adjustments{.highlights = -0.3, .shadows = 0.3}, none, 1},
    };
    // The case's text is printed on failure, since the loop alone would not tell which row broke.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(suggestStrength(c.look, c.issues), c.expected) << c.what;
}

} // namespace
} // namespace lumivare
