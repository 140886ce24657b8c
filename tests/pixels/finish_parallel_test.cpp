// Grain, vignette and clarity in parallel bands, with their auxiliary images enlarged band by
// band, against the plain serial definitions: whole-image auxiliaries, then 256-row bands
// through float copies. The per-pixel changes are exact; the enlargement is within one level.
#include "engine/pixels/band_resize.h"
#include "engine/pixels/effects.h"
#include "engine/pixels/row_bands.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <functional>

namespace lumivare {
namespace {

// The serial definitions, written as the operations they are defined by.

void serialInBands(cv::Mat &image, const cv::Mat &auxiliary,
                   const std::function<void(cv::Mat &, const cv::Mat &)> &step)
{
    // A height that is no multiple of 256 ends in a shorter band: 257 rows give bands of 256 and
    // 1. An image without rows never enters the loop.
    for (int offset = 0; offset < image.rows; offset += 256) {
        const int rows = std::min(256, image.rows - offset);
        cv::Mat band = image.rowRange(offset, offset + rows);
        // Both slices take the same rows, so the auxiliary must already have the image's height.
        // `band` is a view that shares pixels with `image`, which is how the step's result gets
        // back to the caller.
        step(band, auxiliary.rowRange(offset, offset + rows));
    }
}

// Expects one 8-bit grain level per pixel, with 128 meaning no change. The same offset goes to all
// three channels, so grain alters brightness and adds no colour noise of its own.
void serialAddGrain(cv::Mat &image, const cv::Mat &grainImage)
{
    serialInBands(image, grainImage, [](cv::Mat &band, const cv::Mat &grainBand) {
        cv::Mat photo, plane;
        band.convertTo(photo, CV_32FC3);
        grainBand.convertTo(plane, CV_32F, 1.0, -128.0);
        cv::add(photo, Finish::merge3(plane), photo);
        // The conversion rounds and clips to 0..255, which happens once, after the sum: 250 with
        // grain 140 gives 250 + 12 = 262 and is stored as 255. `band` already has this size and
        // type, so the data is written into the image and not into a new buffer.
        photo.convertTo(band, CV_8UC3);
    });
}

cv::Mat serialGrainFromNoise(const cv::Mat &noise, double amount)
{
    cv::Mat blurred, grain8;
    cv::GaussianBlur(noise, blurred, cv::Size(3, 3), 0.6);
    // Noise becomes levels around 128, 12 levels per unit at full amount. A blurred value of 1.0
    // at amount 0.7 gives 8.4 + 128 = 136.4, stored as 136, which later adds 8 to the pixel.
    blurred.convertTo(grain8, CV_8U, amount * 12.0, 128.0);
    return grain8;
}

void serialWeighVignette(cv::Mat &image, const cv::Mat &weights)
{
    serialInBands(image, weights, [](cv::Mat &band, const cv::Mat &weightBand) {
        cv::Mat photo, weight;
        band.convertTo(photo, CV_32FC3);
        // Weights are fixed point with 16384 as 1.0, so 8192 halves a pixel and 40960 multiplies
        // it by 2.5; a channel of 120 would then reach 300 and clip to 255.
        weightBand.convertTo(weight, CV_32F, 1.0 / 16384.0);
        cv::multiply(photo, Finish::merge3(weight), photo);
        photo.convertTo(band, CV_8UC3);
    });
}

void serialGrain(cv::Mat &image, const cv::Mat &noise, double amount)
{
    cv::Mat grainImage;
    // The grain is rounded to 8 bits before it is enlarged, not after. Changing that order would
    // round differently and shift some levels.
    cv::resize(serialGrainFromNoise(noise, amount), grainImage, image.size(), 0, 0, cv::INTER_LINEAR);
    serialAddGrain(image, grainImage);
}

void serialVignette(cv::Mat &image, double amount)
{
    cv::Mat weights;
    // Cubic here, where grain and clarity enlarge with linear interpolation. The parallel effect
    // is compared with this result, so the interpolation has to stay the same on both sides.
    cv::resize(Finish::vignetteTable(amount), weights, image.size(), 0, 0, cv::INTER_CUBIC);
    serialWeighVignette(image, weights);
}

void serialAddClarity(cv::Mat &image, const cv::Mat &base, double amount)
{
    // Grey is taken from the whole image before any band is written, so no band sees levels
    // already changed by clarity. It travels with the base in one image because serialInBands
    // passes a single auxiliary; the third plane only fills the merge and is not read.
    cv::Mat grey, guide;
    cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
    const cv::Mat planes[] = {grey, base, base};
    cv::merge(planes, 3, guide);
    serialInBands(image, guide, [amount](cv::Mat &band, const cv::Mat &guideBand) {
        std::vector<cv::Mat> split;
        cv::split(guideBand, split);
        cv::Mat lum, blur, detail, inverse, weight, delta, photo;
        // The factor is 1/255, which brings both planes to 0..1 so that the weight below can use 1
        // - lum.
        split[0].convertTo(lum, CV_32F, 0.00392156862745098);
        split[1].convertTo(blur, CV_32F, 0.00392156862745098);
        cv::subtract(lum, blur, detail);
        lum.convertTo(inverse, CV_32F, -1.0, 1.0);
        // The weight is 4 * lum * (1 - lum): 1 at mid grey, 0.75 at a quarter, and 0 at black and
        // white, so the ends of the range get no change at all.
        cv::multiply(lum, inverse, weight, 4.0);
        // Brings the detail back to 0..255 levels, with 0.8 of it at full amount. For grey 128
        // over base 102, the detail is 26/255, the weight almost 1 and the delta about 26 * 0.8 =
        // 20.8 levels on each channel. A negative amount turns the sign and flattens the detail.
        cv::multiply(detail, weight, delta, amount * 0.8 * 255.0);
        band.convertTo(photo, CV_32FC3);
        cv::add(photo, Finish::merge3(delta), photo);
        photo.convertTo(band, CV_8UC3);
    });
}

void serialClarity(cv::Mat &image, double amount)
{
    cv::Mat grey, small, blurred, base;
    cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
    // Scales the longer side to 400, whichever way the photo lies. All the fixtures are smaller
    // than that, so here the "small" image is really larger: 37x23 becomes 400x249.
    const double s = 400.0 / std::max(image.cols, image.rows);
    // The floor of 2 keeps a very long, thin photo from rounding to an empty size: 1000x1 has a
    // scale of 0.4 and its height would round to 0.
    const cv::Size smallSize(std::max(2, int(std::lround(image.cols * s))),
                             std::max(2, int(std::lround(image.rows * s))));
    cv::resize(grey, small, smallSize, 0, 0, cv::INTER_AREA);
    cv::GaussianBlur(small, blurred, cv::Size(0, 0), 6.0);
    cv::resize(blurred, base, image.size(), 0, 0, cv::INTER_LINEAR);
    serialAddClarity(image, base, amount);
}

// The per-pixel change in the parallel bands of the effects.
void inEffectBands(cv::Mat &image, const cv::Mat &auxiliary,
                   const std::function<void(cv::Mat &, const cv::Mat &)> &step)
{
    // The step runs on separate row ranges that may be worked on at the same time. It may
    // therefore write only to its own band and must not change anything it captures. NoScratch
    // stands in because these steps need no buffers kept between bands.
    lumivare::inParallelBands<NoScratch>(image.rows, Finish::kParallelBandRows,
                                         [&](const cv::Range &rows, NoScratch &) {
                                             cv::Mat band = image.rowRange(rows);
                                             step(band, auxiliary.rowRange(rows));
                                         });
}

// The fixtures: odd sizes, one row, the edges of the parallel and the serial bands, and a region
// of a larger image (not continuous in memory).
struct Fixture {
    const char *name;
    cv::Size size;
    bool region;
};

// 257 rows is one more than a serial band, so a second band of a single row follows the first. The
// one-row and one-column sizes leave interpolation with no neighbour in one direction.
const Fixture kFixtures[] = {
    {"odd", {37, 23}, false},
    {"one row", {41, 1}, false},
    {"one column", {1, 45}, false},
    {"parallel band edge", {9, 33}, false},
    {"serial band edge", {7, 257}, false},
    {"region", {29, 70}, true},
};

cv::Mat randomMat(cv::Size size, int type, double low, double high, int seed)
{
    cv::Mat m(size, type);
    // A fresh generator with a fixed seed gives the same pixels on every run. The upper bound is
    // exclusive for integer types, so 256 is what lets 8-bit images reach 255.
    cv::RNG(seed).fill(m, cv::RNG::UNIFORM, low, high);
    return m;
}

// A random photo of the fixture's size; a region is a view into a larger image, and `parent`
// keeps that image so a test can see that nothing outside the region changed.
cv::Mat photoFor(const Fixture &f, cv::Mat &parent, int seed = 5)
{
    // Without a region the returned image and `parent` share the same pixels, so there is no
    // outside to check.
    if (!f.region) {
        parent = randomMat(f.size, CV_8UC3, 0, 256, seed);
        return parent;
    }
    // 11 extra columns and 9 extra rows with the view at (5, 4) leave a margin on every side: 5
    // left, 6 right, 4 above and 5 below. expectOutsideUntouched repeats this rectangle, so the
    // two must change together.
    parent = randomMat(f.size + cv::Size(11, 9), CV_8UC3, 0, 256, seed);
    cv::Mat region = parent(cv::Rect(cv::Point(5, 4), f.size));
    EXPECT_FALSE(region.isContinuous());
    return region;
}

double largestDifference(const cv::Mat &a, const cv::Mat &b)
{
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(a.type(), b.type());
    // The largest absolute difference over all pixels and channels. cv::norm needs equal sizes and
    // types and throws otherwise; the checks above put the mismatch in the test output first.
    return cv::norm(a, b, cv::NORM_INF);
}

// Pixels of the parent outside the region are as they were.
void expectOutsideUntouched(const Fixture &f, const cv::Mat &parent, const cv::Mat &before)
{
    if (!f.region)
        return;
    // The norm counts only pixels whose mask is not zero, so clearing the region leaves just the
    // margin to compare.
    cv::Mat mask(parent.size(), CV_8U, cv::Scalar(255));
    mask(cv::Rect(cv::Point(5, 4), f.size)).setTo(0);
    EXPECT_EQ(cv::norm(parent, before, cv::NORM_INF, mask), 0.0);
}

TEST(FinishParallel, GrainBandsAddExactlyWhatTheFloatRoundTripAdds)
{
    for (const Fixture &f : kFixtures) {
        SCOPED_TRACE(f.name);
        cv::Mat parent;
        cv::Mat image = photoFor(f, parent);
        // The copy has to be taken before the effect runs, since `image` is a view into `parent`
        // and changes it.
        const cv::Mat before = parent.clone();
        // Grain levels over the whole range, so both clips are reached.
        const cv::Mat grain = randomMat(f.size, CV_8U, 0, 256, 9);
        cv::Mat expected = image.clone();
        serialAddGrain(expected, grain);
        inEffectBands(image, grain, [](cv::Mat &band, const cv::Mat &g) { Finish::addGrain(band, g); });
        EXPECT_EQ(largestDifference(image, expected), 0.0);
        expectOutsideUntouched(f, parent, before);
    }
}

TEST(FinishParallel, GrainNoiseIsBlurredAsOneWholeImage)
{
    // Noise heights around the 64-row stripes, so stripe edges are crossed.
    for (const cv::Size size : {cv::Size(31, 1), cv::Size(17, 64), cv::Size(23, 65), cv::Size(40, 200)}) {
        SCOPED_TRACE(testing::Message() << size);
        // With amount 0.7 the noise moves the grain at most 3 * 8.4 = 25.2 levels from 128, so
        // nothing clips and no difference is hidden by saturation.
        const cv::Mat noise = randomMat(size, CV_32F, -3, 3, 4);
        // Equality must be exact: a stripe blurred without the rows of its neighbour would fall
        // back on border pixels at row 64 and differ there. 65 rows leave a last stripe of one
        // row, and 200 rows end in one of 8.
        EXPECT_EQ(largestDifference(Finish::grainFromNoise(noise, 0.7), serialGrainFromNoise(noise, 0.7)), 0.0);
    }
}

TEST(FinishParallel, GrainNoiseIsUnitNormalAndRepeatsFromTheSameGeneratorState)
{
    cv::theRNG().state = 99;
    const cv::Mat first = Finish::grainNoise({500, 300});
    // Both calls must start from the same state, because drawing noise may move the generator on.
    cv::theRNG().state = 99;
    const cv::Mat second = Finish::grainNoise({500, 300});
    EXPECT_EQ(largestDifference(first, second), 0.0);
    cv::Scalar mean, deviation;
    cv::meanStdDev(first, mean, deviation);
    // 150000 samples give the mean a standard error of about 0.0026, so 0.01 is nearly four of
    // them. The fixed state keeps the outcome the same from run to run.
    EXPECT_NEAR(mean[0], 0.0, 0.01);
    EXPECT_NEAR(deviation[0], 1.0, 0.01);
    // Stripes draw from generators of their own: neighbouring stripes are not copies.
    EXPECT_GT(cv::norm(first.rowRange(0, 64), first.rowRange(64, 128), cv::NORM_INF), 0.0);
}

TEST(FinishParallel, VignetteBandsWeighExactlyAsTheFloatProduct)
{
    for (const Fixture &f : kFixtures) {
        SCOPED_TRACE(f.name);
        for (const bool realWeights : {true, false}) {
            cv::Mat parent;
            cv::Mat image = photoFor(f, parent);
            const cv::Mat before = parent.clone();
            // The real weights of a strong lightening, and random ones up to 2.5 (clipping).
            cv::Mat weights = randomMat(f.size, CV_16U, 0, 40960, 3);
            // Replaces the random weights; in the other pass they stay and reach just under 40960
            // / 16384 = 2.5.
            if (realWeights)
                cv::resize(Finish::vignetteTable(-1.0), weights, f.size, 0, 0, cv::INTER_CUBIC);
            cv::Mat expected = image.clone();
            serialWeighVignette(expected, weights);
            inEffectBands(image, weights, [](cv::Mat &band, const cv::Mat &w) { Finish::weighVignette(band, w); });
            EXPECT_EQ(largestDifference(image, expected), 0.0);
            expectOutsideUntouched(f, parent, before);
        }
    }
}

TEST(FinishParallel, ClarityBandsAddExactlyWhatTheFloatStepsAdd)
{
    for (const Fixture &f : kFixtures) {
        SCOPED_TRACE(f.name);
        for (const double amount : {1.0, -0.7}) {
            cv::Mat parent;
            cv::Mat image = photoFor(f, parent);
            const cv::Mat before = parent.clone();
            // A random base, not a blur of the photo, gives large differences of both signs, so
            // the sums are pushed past both ends of the range.
            const cv::Mat base = randomMat(f.size, CV_8U, 0, 256, 12);
            cv::Mat expected = image.clone();
            serialAddClarity(expected, base, amount);
            // Only the base is handed over, so the parallel step has to get its grey from the
            // band's own pixels before it overwrites them.
            inEffectBands(image, base,
                          [amount](cv::Mat &band, const cv::Mat &b) { Finish::addClarity(band, b, amount); });
            EXPECT_EQ(largestDifference(image, expected), 0.0);
            expectOutsideUntouched(f, parent, before);
        }
    }
}

TEST(FinishParallel, GreyLevelsAreCvtColorsAndShrinkWithinOneLevelOfResize)
{
    const cv::Mat photo = randomMat({611, 407}, CV_8UC3, 0, 256, 6);
    cv::Mat grey;
    cv::cvtColor(photo, grey, cv::COLOR_BGR2GRAY);
    cv::Mat computed(photo.size(), CV_8U);
    for (int y = 0; y < photo.rows; ++y)
        for (int x = 0; x < photo.cols; ++x) {
            // OpenCV stores blue, green, red, and greyLevel takes them in that order; swapping two
            // would change the weights.
            const cv::Vec3b p = photo.at<cv::Vec3b>(y, x);
            computed.at<std::uint8_t>(y, x) = greyLevel(p[0], p[1], p[2]);
        }
    EXPECT_EQ(largestDifference(computed, grey), 0.0);
    // Whole, fractional and tiny scales, and a size the photo cannot be shrunk to.
    for (const cv::Size size :
         {cv::Size(61, 37), cv::Size(400, 267), cv::Size(1, 1), cv::Size(611, 2), cv::Size(700, 300)}) {
        SCOPED_TRACE(testing::Message() << size);
        cv::Mat expected;
        cv::resize(grey, expected, size, 0, 0, cv::INTER_AREA);
        // 407 / 37 is exactly 11 while 611 / 61 is not whole, so one size mixes both kinds of
        // scale. The shrink starts from the colour photo and the reference from rounded grey,
        // hence the tolerance of one level.
        EXPECT_LE(largestDifference(areaShrunkGrey(photo, size), expected), 1.0);
    }
}

TEST(FinishParallel, WholeEffectsMatchTheSerialDefinitionsWithinOneLevel)
{
    for (const Fixture &f : kFixtures) {
        for (const double amount : {1.0, -0.6, 0.25}) {
            SCOPED_TRACE(testing::Message() << f.name << " " << amount);
            struct Effect {
                const char *name;
                std::function<void(cv::Mat &)> serial, parallel;
            };
            const cv::Size noiseSize = Finish::grainNoiseSize(f.size);
            const Effect effects[] = {
                {"clarity", [&](cv::Mat &m) { serialClarity(m, amount); },
                 [&](cv::Mat &m) { Finish::clarity(m, amount); }},
                {"vignette", [&](cv::Mat &m) { serialVignette(m, amount); },
                 [&](cv::Mat &m) { Finish::vignette(m, amount); }},
                {"grain",
                 [&](cv::Mat &m) {
                     // The same state is set before both versions, so they draw the same noise and
                     // the comparison sees only how it is applied. The noise size must also be the
                     // one Finish::grain uses for this image.
                     cv::theRNG().state = 31;
                     serialGrain(m, Finish::grainNoise(noiseSize), std::abs(amount));
                 },
                 [&](cv::Mat &m) {
                     cv::theRNG().state = 31;
                     Finish::grain(m, std::abs(amount));
                 }},
            };
            for (const Effect &effect : effects) {
                SCOPED_TRACE(effect.name);
                cv::Mat parent;
                // Each effect starts from a new photo with the same seed, so effects do not pile
                // up on one another.
                cv::Mat image = photoFor(f, parent);
                const cv::Mat before = parent.clone();
                cv::Mat expected = image.clone();
                effect.serial(expected);
                effect.parallel(image);
                EXPECT_LE(largestDifference(image, expected), 1.0);
                expectOutsideUntouched(f, parent, before);
            }
        }
    }
}

TEST(BandResizeRows, FollowResizeWithinOneLevel)
{
    struct Case {
        cv::Size from, to;
        int depth, interpolation;
    };
    const Case cases[] = {
        {{20, 13}, {61, 40}, CV_8U, cv::INTER_LINEAR},    {{200, 133}, {37, 25}, CV_8U, cv::INTER_LINEAR},
        {{2, 2}, {45, 1}, CV_8U, cv::INTER_LINEAR},       {{9, 7}, {9, 7}, CV_8U, cv::INTER_LINEAR},
        {{128, 128}, {97, 301}, CV_16U, cv::INTER_CUBIC}, {{128, 128}, {600, 1}, CV_16U, cv::INTER_CUBIC},
        {{128, 128}, {1, 50}, CV_16U, cv::INTER_CUBIC},   {{16, 16}, {55, 33}, CV_8U, cv::INTER_CUBIC},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " cubic "
                                        << (c.interpolation == cv::INTER_CUBIC));
        // 16-bit values stop below 40000, which leaves headroom under 65535 for the overshoot of
        // cubic interpolation.
        const cv::Mat source = randomMat(c.from, c.depth, 0, c.depth == CV_8U ? 256 : 40000, 8);
        cv::Mat expected;
        cv::resize(source, expected, c.to, 0, 0, c.interpolation);
        // Built once for the whole target size; the bands then ask for rows by their position in
        // that full image, so where a band starts must not affect its values.
        const BandResize enlarge(source, c.to, c.interpolation);
        // Bands of 7 rows, so that a band starts and ends anywhere between source rows.
        cv::Mat values, scratch, rows, whole(c.to, c.depth);
        for (int top = 0; top < c.to.height; top += 7) {
            // The last band is cut to the height: 40 rows make five bands of 7 and one of 5, and a
            // height of 1 makes a single band of one row.
            const cv::Range range(top, std::min(c.to.height, top + 7));
            enlarge.rows(range, values, scratch);
            values.convertTo(rows, c.depth);
            rows.copyTo(whole.rowRange(range));
        }
        EXPECT_LE(largestDifference(whole, expected), 1.0);
    }
}

} // namespace
} // namespace lumivare
