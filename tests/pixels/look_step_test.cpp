// The look kernel in whole numbers, alone and with a tone table after it, against the plain
// serial definition: real-number fractions, the six tetrahedra by comparisons, the blend rounded
// halves up.
#include "engine/pixels/look_step.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {
namespace {

// The reference result, computed in place, so callers hand it a clone. Each pixel is located in a
// grid cell, interpolated between four of the cell's eight corners, then blended with its old
// value by the amount.
void serialLook(const Lut3d &table, cv::Mat &image, double amount)
{
    // An amount of 2.0 must act exactly like 1.0. There is no lower limit here, so callers pass
    // amounts of zero or more.
    amount = std::min(amount, 1.0);
    const int n = table.size();
    const std::uint16_t *samples = table.samples().data();
    for (int y = 0; y < image.rows; ++y) {
        for (int x = 0; x < image.cols; ++x) {
            cv::Vec3b &pixel = image.at<cv::Vec3b>(y, x);
            double f[3];
            int cell[3];
            for (int c = 0; c < 3; ++c) { // blue, green, red
                // Levels 0..255 are spread over grid positions 0..n-1. With 17 points, level 100
                // lands at 16 / 255 x 100 = 6.27: cell 6, fraction 0.27.
                const double p = (n - 1) / 255.0 * pixel[c];
                // Level 255 sits on the last grid point, which starts no cell. Capping at n - 2
                // puts it at the far end of the last cell with fraction 1 (n = 33: cell 31), so
                // the corner at cell + 1 stays inside the table.
                cell[c] = std::min(static_cast<int>(std::floor(p)), n - 2);
                f[c] = p - cell[c];
            }
            const double fb = f[0], fg = f[1], fr = f[2];
            auto at = [&](int dr, int dg, int db, int channel) {
                // The samples run red fastest, then green, then blue, three per grid point, while
                // cell[] is in the pixel's blue, green, red order; hence cell[2] is innermost.
                return double(samples[3 * ((cell[2] + dr) + n * ((cell[1] + dg) + n * (cell[0] + db))) + channel]);
            };
            double out[3];
            for (int ch = 0; ch < 3; ++ch) { // red, green, blue of the table
                const double c000 = at(0, 0, 0, ch), c111 = at(1, 1, 1, ch);
                // Each branch walks from corner 000 to 111, one axis at a time, the largest
                // fraction first. The weights are the drops between the sorted fractions and sum
                // to 1: for fr 0.75, fg 0.5, fb 0.25 the four corners get 0.25 each. The mix of
                // strict and loose comparisons sends a tie to one branch only.
                if (fr >= fg && fg >= fb)
                    out[ch] = (1 - fr) * c000 + (fr - fg) * at(1, 0, 0, ch) + (fg - fb) * at(1, 1, 0, ch) + fb * c111;
                else if (fr >= fb && fb > fg)
                    out[ch] = (1 - fr) * c000 + (fr - fb) * at(1, 0, 0, ch) + (fb - fg) * at(1, 0, 1, ch) + fg * c111;
                else if (fb > fr && fr >= fg)
                    out[ch] = (1 - fb) * c000 + (fb - fr) * at(0, 0, 1, ch) + (fr - fg) * at(1, 0, 1, ch) + fg * c111;
                else if (fb >= fg && fg > fr)
                    out[ch] = (1 - fb) * c000 + (fb - fg) * at(0, 0, 1, ch) + (fg - fr) * at(0, 1, 1, ch) + fr * c111;
                else if (fg > fb && fb >= fr)
                    out[ch] = (1 - fg) * c000 + (fg - fb) * at(0, 1, 0, ch) + (fb - fr) * at(0, 1, 1, ch) + fr * c111;
                else
                    out[ch] = (1 - fg) * c000 + (fg - fr) * at(0, 1, 0, ch) + (fr - fb) * at(1, 1, 0, ch) + fb * c111;
            }
            // The table gives red first, the image stores blue first; without this swap the blend
            // would mix channels.
            const double target[3] = {out[2], out[1], out[0]}; // blue, green, red
            for (int c = 0; c < 3; ++c) {
                // Dividing by 257 maps 65535 to 255 exactly. Rounding happens once, after the
                // blend: level 100 towards 255 at 0.35 is 154.25, which gives 154.
                const double value = std::floor(pixel[c] + (target[c] / 257.0 - pixel[c]) * amount + 0.5);
                pixel[c] = static_cast<uchar>(std::clamp(value, 0.0, 255.0));
            }
        }
    }
}

// Neighbouring samples are unrelated, so a wrong corner or weight shows up as a large error that a
// smooth table would hide. The seed makes each table repeatable.
Lut3d randomTable(int n, int seed)
{
    cv::RNG rng(seed);
    std::vector<std::uint16_t> samples(3u * n * n * n);
    // The upper bound of uniform is exclusive, so 65536 lets the samples reach 65535.
    for (auto &s : samples)
        s = static_cast<std::uint16_t>(rng.uniform(0, 65536));
    return Lut3d(n, std::move(samples));
}

// With region set, the image is a view into a larger parent, so its rows do not follow one another
// in memory.
struct Fixture {
    const char *name;
    cv::Size size;
    bool region;
};

const Fixture kFixtures[] = {
    {"odd", {37, 23}, false}, {"one row", {301, 1}, false}, {"region", {29, 40}, true}, {"one pixel", {1, 1}, false}};

// A region shares its pixels with parent, so the caller can see writes that miss it. Every call
// starts from the same seed and allocates a new parent: asking twice for one fixture gives equal
// pictures in separate memory.
cv::Mat photoFor(const Fixture &f, cv::Mat &parent)
{
    // The region starts at (4, 3), so the 9 extra columns and 7 extra rows leave a margin on all
    // four sides: 4 left, 5 right, 3 above, 4 below.
    parent = cv::Mat(f.size + (f.region ? cv::Size(9, 7) : cv::Size()), CV_8UC3);
    cv::RNG(3).fill(parent, cv::RNG::UNIFORM, 0, 256);
    return f.region ? parent(cv::Rect(cv::Point(4, 3), f.size)) : parent;
}

// At most one level anywhere, and a different level in at most one channel in a thousand: the
// whole-number sum is exact, so the two can part only where the real-number blend sits on a
// rounding edge.
void expectSameLooks(const cv::Mat &image, const cv::Mat &expected)
{
    ASSERT_EQ(image.size(), expected.size());
    EXPECT_LE(cv::norm(image, expected, cv::NORM_INF), 1.0);
    cv::Mat differs;
    cv::compare(image, expected, differs, cv::CMP_NE);
    // The integer division makes small images strict: 37 x 23 pixels allow 2 differing channels,
    // while 301 x 1 and 1 x 1 allow none. The reshape is needed because countNonZero takes one
    // channel only.
    EXPECT_LE(cv::countNonZero(differs.reshape(1)), static_cast<int>(image.total() * 3 / 1000));
}

TEST(LookStepKernel, MatchesTheSerialDefinition)
{
    for (const int n : {2, 17, 33}) {
        const Lut3d table = randomTable(n, n);
        for (const double amount : {1.0, 0.8, 0.35, 2.0}) {
            for (const Fixture &f : kFixtures) {
                SCOPED_TRACE(testing::Message() << "n " << n << " amount " << amount << " " << f.name);
                cv::Mat parent;
                cv::Mat image = photoFor(f, parent);
                // Cloned before the kernel runs, since image is changed in place.
                cv::Mat expected = image.clone();
                serialLook(table, expected, amount);
                const cv::Mat before = parent.clone();
                LookStep(table, amount).apply(image);
                expectSameLooks(image, expected);
                if (f.region) { // the parent outside the region is untouched
                    cv::Mat outside(parent.size(), CV_8U, cv::Scalar(255));
                    outside(cv::Rect(cv::Point(4, 3), f.size)).setTo(0);
                    EXPECT_EQ(cv::norm(parent, before, cv::NORM_INF, outside), 0.0);
                }
                // The picture is generated anew because image already holds the result. The clone
                // has no gaps between rows, so the second entry point is checked on continuous
                // memory.
                cv::Mat whole = photoFor(f, parent).clone();
                Lut3d::applyInPlace(table, whole, amount);
                expectSameLooks(whole, expected);
            }
        }
    }
}

TEST(LookStepKernel, AppliesTheTableAfterTheLookInTheSamePass)
{
    const Lut3d look = randomTable(33, 5);
    // One row of 256 entries with three channels gives blue, green and red a curve of their own,
    // so a channel mix-up is noticed.
    cv::Mat tone(1, 256, CV_8UC3);
    cv::RNG(8).fill(tone, cv::RNG::UNIFORM, 0, 256);
    for (const Fixture &f : kFixtures) {
        SCOPED_TRACE(f.name);
        cv::Mat parent;
        cv::Mat image = photoFor(f, parent);
        cv::Mat expected = image.clone();
        // The look is rounded to 8 bits before the tone table is indexed. The combined pass has to
        // round at the same point, as the comparison below allows no difference at all.
        Lut3d::applyInPlace(look, expected, 0.6);
        cv::LUT(expected, tone, expected);
        LookStep(look, 0.6, tone).apply(image);
        EXPECT_EQ(cv::norm(image, expected, cv::NORM_INF), 0.0);
    }
}

TEST(LookStepKernel, EightAtATimeGivesTheBytesOfOneAtATime)
{
    if (!LookStep::hasWideKernel())
        GTEST_SKIP() << "this processor has no AVX2";
    cv::Mat tone(1, 256, CV_8UC3);
    cv::RNG(2).fill(tone, cv::RNG::UNIFORM, 0, 256);
    for (const int n : {2, 17, 33, 65}) {
        const Lut3d table = randomTable(n, 40 + n);
        for (const double amount : {1.0, 0.55, 0.0}) {
            for (const bool withTone : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "n " << n << " amount " << amount << " tone " << withTone);
                // 203 pixels: whole groups of eight and a rest; every level of every channel.
                cv::Mat pixels(1, 203, CV_8UC3);
                // 203 is 25 groups of eight and 3 left over.
                cv::RNG(n).fill(pixels, cv::RNG::UNIFORM, 0, 256);
                // Random data may miss the end levels, where the cell is capped. The channel
                // cycles by 3 and the level by 2, so within six pixels each channel gets both 0
                // and 255.
                for (int i = 0; i < 203; ++i)
                    pixels.at<cv::Vec3b>(0, i)[i % 3] = static_cast<uchar>(i % 2 ? 255 : 0);
                const LookStep step(table, amount, withTone ? tone : cv::Mat());
                cv::Mat wide = pixels.clone(), single = pixels.clone();
                step.applyToPixels(wide.ptr<std::uint8_t>(), wide.cols, LookStep::Kernel::Fastest);
                // Both runs share one step and equal input, so any difference comes from the
                // kernel alone.
                step.applyToPixels(single.ptr<std::uint8_t>(), single.cols, LookStep::Kernel::OneAtATime);
                EXPECT_EQ(cv::norm(wide, single, cv::NORM_INF), 0.0);
            }
        }
    }
}

} // namespace
} // namespace lumivare
