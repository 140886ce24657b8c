// Conversions and Gaussian blurs in parallel bands against one call on the whole image.
#include "engine/pixels/parallel_ops.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace lumivare {
namespace {

cv::Mat randomMat(cv::Size size, int type, int seed)
{
    // The fixed seed gives the same pixels on every run, so a failing case can be repeated.
    cv::Mat m(size, type);
    // The upper bound is exclusive: 8-bit channels get 0 to 255, float channels get fractions
    // below 256.
    cv::RNG(seed).fill(m, cv::RNG::UNIFORM, 0, 256);
    return m;
}

// Odd sizes, one row, one column, fewer rows than the kernel reaches, band edges (bands are at
// least 32 rows and twice the kernel), and a region of a larger image.
struct Fixture {
    const char *name;
    cv::Size size;
    bool region;
};
const Fixture kFixtures[] = {{"odd", {37, 23}, false},       {"one row", {41, 1}, false},
                             {"one column", {1, 75}, false}, {"band edge", {19, 65}, false},
                             {"tall", {11, 413}, false},     {"region", {29, 140}, true}};

cv::Mat source(const Fixture &f, int type)
{
    if (!f.region)
        return randomMat(f.size, type, 3);
    // The result is a view into a larger matrix, whose rows are therefore not contiguous. For {29,
    // 140} the parent is 43 by 180, which leaves real pixels 6 columns left of the view and 17
    // rows above it. Without BORDER_ISOLATED, OpenCV's filters read those pixels instead of making
    // up a border, and the banded call has to do the same.
    return randomMat(f.size + cv::Size(14, 40), type, 3)(cv::Rect(cv::Point(6, 17), f.size));
}

TEST(ParallelOps, GaussianBlurInBandsIsOneBlurOfTheWhole)
{
    struct Blur {
        cv::Size kernel;
        double sigma;
        int border;
    };
    // A 103-row kernel reaches 51 rows each way, further than the whole 23-row image. A {0, 0}
    // kernel is sized from sigma by OpenCV: for sigma 6 that is 37 for 8-bit pixels and 49 for
    // float ones.
    const Blur blurs[] = {{{3, 3}, 0.6, cv::BORDER_DEFAULT},
                          {{19, 19}, 2.8, cv::BORDER_DEFAULT},
                          {{103, 103}, 17, cv::BORDER_DEFAULT},
                          {{0, 0}, 6, cv::BORDER_REFLECT_101},
                          {{9, 9}, 2, cv::BORDER_REPLICATE}};
    for (const int type : {CV_32F, CV_32FC3, CV_8UC3, CV_8U}) {
        for (const Fixture &f : kFixtures) {
            for (const Blur &b : blurs) {
                SCOPED_TRACE(::testing::Message()
                             << f.name << " type " << type << " kernel " << b.kernel << " sigma " << b.sigma);
                const cv::Mat src = source(f, type);
                cv::Mat expected, banded;
                cv::GaussianBlur(src, expected, b.kernel, b.sigma, 0, b.border);
                parallel_ops::gaussianBlur(src, banded, b.kernel, b.sigma, 0, b.border);
                // This has to hold before the comparison, since cv::norm throws on matrices of
                // different sizes.
                ASSERT_EQ(banded.size(), expected.size());
                EXPECT_EQ(cv::norm(banded, expected, cv::NORM_INF), 0.0);
            }
        }
    }
}

TEST(ParallelOps, ConvertToInBandsIsOneConversionOfTheWhole)
{
    struct Conversion {
        int from, to;
        double alpha, beta;
    };
    // The second conversion clips at both ends: 10 becomes -7 and is stored as 0, 100 becomes 110,
    // and 250 becomes 305 and is stored as 255.
    const Conversion conversions[] = {
        {CV_8UC3, CV_32FC3, 1, 0}, {CV_32FC3, CV_8UC3, 1.3, -20}, {CV_32F, CV_8U, 1, 0}, {CV_8UC3, CV_16SC3, 1, 0}};
    for (const Conversion &c : conversions) {
        for (const Fixture &f : kFixtures) {
            SCOPED_TRACE(::testing::Message() << f.name << " " << c.from << " to " << c.to);
            const cv::Mat src = source(f, c.from);
            cv::Mat expected, banded;
            src.convertTo(expected, c.to, c.alpha, c.beta);
            parallel_ops::convertTo(src, banded, c.to, c.alpha, c.beta);
            ASSERT_EQ(banded.type(), expected.type());
            EXPECT_EQ(cv::norm(banded, expected, cv::NORM_INF), 0.0);
        }
    }
}

} // namespace
} // namespace lumivare
