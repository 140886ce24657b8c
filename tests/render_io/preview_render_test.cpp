// Previews: the decode size chosen from the request, the output size, and the failures.
#include "render_io_files.h"

#include "base/errors.h"
#include "engine/render_io/editor_render.h"
#include "l10n/tr.h"

#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

struct DecodeCase {
    int longSide;
    int flags;
};

class PreviewDecode : public ::testing::TestWithParam<DecodeCase> {};

// 600 and 601 pin the boundary itself, 120 and 2400 the ranges on either side of it.
TEST_P(PreviewDecode, HalfAbove600PixelsAnEighthAtOrBelow)
{
    EXPECT_EQ(EditorRender::previewReadFlags(GetParam().longSide), GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(Requests, PreviewDecode,
                         ::testing::Values(DecodeCase{600, cv::IMREAD_REDUCED_COLOR_8},
                                           DecodeCase{601, cv::IMREAD_REDUCED_COLOR_2},
                                           DecodeCase{120, cv::IMREAD_REDUCED_COLOR_8},
                                           DecodeCase{2400, cv::IMREAD_REDUCED_COLOR_2}));

struct SizeCase {
    cv::Size photo;
    int request;
    cv::Size preview;
};

class PreviewSize : public ::testing::TestWithParam<SizeCase> {};

// The contrast makes this an edited preview. FF D8 is the marker that opens a JPEG stream, so the
// format is checked before the size is read from the decoded bytes.
TEST_P(PreviewSize, ShrinksToTheRequestAndNeverEnlarges)
{
    RenderFolder folder;
    const QString photo = folder.photo(QStringLiteral("p.jpg"), GetParam().photo.width, GetParam().photo.height);
    const QByteArray bytes = EditorRender::renderPreview(photo, Adjustments{.contrast = 0.2}, GetParam().request);
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    EXPECT_EQ(jpegSize(bytes), GetParam().preview);
}

// An eighth of 4800 x 3200 is exactly 600 x 400. An eighth of 1200 x 800 is only 150 x 100, yet
// the preview must still reach 600. For the upright photo the height is the long side: 200 x 100 /
// 300 = 66.7 gives a width of 67.
INSTANTIATE_TEST_SUITE_P(Photos, PreviewSize,
                         ::testing::Values(SizeCase{{4800, 3200}, 600, {600, 400}}, // the eighth is just large enough
                                           SizeCase{{4800, 3200}, 601, {601, 401}},
                                           SizeCase{{1200, 800}, 600, {600, 400}}, // the eighth is too small
                                           SizeCase{{300, 200}, 1000, {300, 200}},
                                           SizeCase{{200, 300}, 100, {67, 100}}));

TEST(PreviewSize, AOnePixelWidePhotoIsShownAtItsOwnSize)
{
    RenderFolder folder;
    for (const cv::Size size : {cv::Size(1, 1), cv::Size(1, 50), cv::Size(50, 1)}) {
        const QString photo = folder.path(QStringLiteral("thin-%1x%2.png").arg(size.width).arg(size.height));
        ASSERT_TRUE(cv::imwrite(photo.toStdString(), cv::Mat(size, CV_8UC3, cv::Scalar(30, 90, 200))));
        // One request on each side of the 600 boundary, so both reduced read flags meet a side of
        // one pixel, which must neither vanish nor be enlarged.
        for (const int request : {600, 1600})
            EXPECT_EQ(jpegSize(EditorRender::renderPreview(photo, Adjustments{}, request)), size) << request;
    }
}

// FAIL catches a render that returns normally, and an exception of another type escapes the
// handler and fails the test too. The text is compared through l10n::tr, so the expectation
// follows the active translation.
TEST(PreviewFailure, AnUnreadablePhotoIsNamed)
{
    RenderFolder folder;
    try {
        EditorRender::renderPreview(folder.path(QStringLiteral("missing.jpg")), Adjustments{}, 300);
        FAIL() << "rendered a missing photo";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), l10n::tr("Unsupported or unreadable image"));
    }
}

TEST(PreviewAnalysis, IsAskedForOnlyWhenTheEditNeedsIt)
{
    RenderFolder folder;
    const QString photo = folder.photo(QStringLiteral("p.jpg"), 400, 300);
    std::vector<cv::Size> asked;
    // Notes the size of each image it is handed and returns no analysis, so the render also has to
    // cope without one. It captures by reference, so the list and the path must outlive the calls.
    const AnalysisProvider ai = [&](const QString &path, const cv::Mat &image) -> std::optional<PhotoAnalysis> {
        EXPECT_EQ(path, photo);
        asked.push_back(image.size());
        return std::nullopt;
    };
    EditorRender::renderPreview(photo, Adjustments{.exposure = 0.2}, 200, nullptr, ai);
    EXPECT_TRUE(asked.empty());
    EditorRender::renderPreview(photo, Adjustments{.skinSmooth = 0.5}, 200, nullptr, ai);
    // The list was empty before this render, so equality also proves a single call. 400 x 300 at a
    // request of 200 gives 200 x 150.
    EXPECT_EQ(asked, std::vector<cv::Size>{cv::Size(200, 150)}); // the image as it is rendered
}

} // namespace
