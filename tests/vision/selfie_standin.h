#pragma once
// What the segmentation stand-in answers for a colour: the class probabilities of
// softmax(rgb x WEIGHTS + BIAS), with the constants of make_selfie_standin.py.

#include <array>
#include <cmath>

namespace lumivare::testing {

inline constexpr float kStandinWeights[3][6] = {
    {0, 0, 3, 6, 0, 1}, // red
    {6, 0, 1, 0, 0, 1}, // green
    {0, 0, 0, 0, 6, 1}, // blue
};
inline constexpr float kStandinBias[6] = {0, 2, 0, 0, 0, 0};

// r, g, b in 0..255.
inline std::array<double, 6> standinClasses(int r, int g, int b)
{
    const double rgb[3] = {r / 255.0, g / 255.0, b / 255.0};
    std::array<double, 6> p{};
    double sum = 0;
    for (int k = 0; k < 6; ++k) {
        double score = kStandinBias[k];
        for (int c = 0; c < 3; ++c)
            score += rgb[c] * kStandinWeights[c][k];
        p[k] = std::exp(score);
        sum += p[k];
    }
    for (double &v : p)
        v /= sum;
    return p;
}

} // namespace lumivare::testing
