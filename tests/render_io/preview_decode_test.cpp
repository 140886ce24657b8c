// Where a preview's pixels come from: a JPEG's EXIF thumbnail only for an unedited photo whose
// thumbnail covers the request and shows the whole photo, else the reduced decode; and a preview
// looks like the export of the same edit at the same size.
#include "render_io_files.h"
#include "support/exif_jpeg.h"

#include "engine/render/editor_engine.h"
#include "engine/render_io/editor_render.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// ASSERT_TRUE returns from this helper alone, which is why it must return void. After a failed
// open the test goes on with the failure recorded and no file written.
void writeBytes(const QString &path, const std::vector<std::uint8_t> &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
}

cv::Vec3b centre(const cv::Mat &image)
{
    return image.at<cv::Vec3b>(image.rows / 2, image.cols / 2);
}

// The widest gap in one channel decides, with up to 12 levels allowed for JPEG loss. Widening to
// Vec3i keeps negative differences: as bytes, 30 - 210 would saturate to 0 and red could pass for
// blue.
bool near(cv::Vec3b a, cv::Vec3b b)
{
    return cv::norm(cv::Vec3i(a) - cv::Vec3i(b), cv::NORM_INF) <= 12;
}

// Stored as BGR. Any two of them differ by at least 160 in some channel, so near() can match a
// pixel to one colour at most, and the colour alone tells which source was decoded.
const cv::Vec3b kPhotoBlue(200, 60, 30), kThumbnailRed(30, 40, 210), kBaseGreen(40, 190, 50);

TEST(PreviewDecode, TheEmbeddedThumbnailStandsInOnlyWhenItIsTheWholeUneditedPhotoLargeEnough)
{
    RenderFolder folder;
    // cv::Mat takes rows before columns, so this photo is 900 wide and 600 high. The 360 x 240
    // thumbnail shares its 3:2 shape, while the padded one is 360 x 270.
    const cv::Mat photo(600, 900, CV_8UC3, cv::Scalar(kPhotoBlue));
    const std::vector<std::uint8_t> thumbnail = jpegBytes(cv::Mat(240, 360, CV_8UC3, cv::Scalar(kThumbnailRed)));
    const std::vector<std::uint8_t> padded = jpegBytes(cv::Mat(270, 360, CV_8UC3, cv::Scalar(kThumbnailRed))); // 4:3
    const QString fitting = folder.path(QStringLiteral("fitting.jpg"));
    const QString barred = folder.path(QStringLiteral("barred.jpg"));
    writeBytes(fitting, withExif(jpegBytes(photo), 1, thumbnail));
    writeBytes(barred, withExif(jpegBytes(photo), 1, padded));

    struct Case {
        const char *name;
        QString path;
        Adjustments adjustments;
        int request;
        cv::Vec3b colour;
        cv::Size size;
    };
    // The request is the long side. 360 is exactly what the thumbnail covers and 361 is one too
    // many. The short side is rounded: 361 x 600 / 900 = 240.7 gives 241, and 200 x 240 / 360 =
    // 133.3 gives 133.
    const Case cases[] = {
        {"unedited, covered", fitting, {}, 360, kThumbnailRed, {360, 240}},
        {"unedited, smaller request", fitting, {}, 200, kThumbnailRed, {200, 133}},
        {"larger than the thumbnail", fitting, {}, 361, kPhotoBlue, {361, 241}},
        {"edited", fitting, {.exposure = 0.01}, 200, kPhotoBlue, {200, 133}},
        {"thumbnail of another shape", barred, {}, 200, kPhotoBlue, {200, 133}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument says whether edits are shown. An exposure of 0.01 already counts,
        // which rules the thumbnail out even though it covers the request.
        const cv::Mat decoded =
            EditorRender::decodeForPreview(c.path, c.request, EditorRender::showsEdits(c.adjustments, nullptr));
        EXPECT_EQ(decoded.size(), c.size);
        EXPECT_TRUE(near(centre(decoded), c.colour)) << centre(decoded);
        // renderEdited gets no such flag, yet must end up with the same source for the same
        // adjustments.
        const cv::Mat rendered = EditorRender::renderEdited(c.path, c.adjustments, c.request);
        EXPECT_TRUE(near(centre(rendered), c.colour)) << centre(rendered);
    }

    // An erased base image is the photo now: its pixels, never the camera file's thumbnail.
    const QString base = EditorEngine::basePathFor(fitting);
    // imwrite does not create directories, so the folder has to exist first. The base is written
    // only after the loop because it would replace the photo in the cases above.
    EditorEngine::createSidecarDir(base);
    ASSERT_TRUE(cv::imwrite(base.toStdString(), cv::Mat(600, 900, CV_8UC3, cv::Scalar(kBaseGreen))));
    EXPECT_TRUE(near(centre(EditorRender::decodeForPreview(fitting, 200, false)), kBaseGreen));
}

TEST(PreviewDecode, ATurnedPhotoKeepsItsUprightShapeAndTheSizeOfAFullDecode)
{
    RenderFolder folder;
    const QString path = folder.path(QStringLiteral("turned.jpg"));
    // Stored 201 wide and 75 high, so the upright photo is 75 wide and 201 high, and the request
    // applies to its height.
    cv::Mat stored(75, 201, CV_8UC3, cv::Scalar(kPhotoBlue));
    stored(cv::Rect(0, 0, 20, 75)).setTo(cv::Scalar(kThumbnailRed)); // the stored left edge
    writeBytes(path, withExif(jpegBytes(stored), 6));                // turned 90 degrees clockwise when shown
    // The requests lie below, at and above the long side of 201. At 26 the red band still covers
    // 20 x 26 / 201 = 2.6 rows, so row 1 checked below stays inside it.
    for (const int request : {120, 26, 201, 500}) {
        SCOPED_TRACE(request);
        // IMREAD_COLOR applies the EXIF orientation, so the reference is already upright. It is
        // shrunk only below 201: a request of 120 gives a width of 75 x 120 / 201 = 44.8, rounded
        // to 45.
        const cv::Mat full = cv::imread(path.toStdString(), cv::IMREAD_COLOR);
        cv::Mat expected = full;
        if (request < 201)
            cv::resize(full, expected, cv::Size(int(std::lround(75.0 * request / 201)), request), 0, 0, cv::INTER_AREA);
        const cv::Mat decoded = EditorRender::decodeForPreview(path, request, true);
        ASSERT_EQ(decoded.size(), expected.size());
        EXPECT_TRUE(near(decoded.at<cv::Vec3b>(1, decoded.cols / 2), kThumbnailRed)); // now the top
    }
}

TEST(PreviewDecode, APreviewLooksLikeTheExportOfTheSameEditAtItsSize)
{
    RenderFolder folder;
    const QString photo = folder.photo(QStringLiteral("p.jpg"), 1800, 1200, 6);
    const Adjustments edit = Adjustments{.exposure = 0.3, .contrast = 0.2, .saturation = 0.2, .vignette = 0.4};
    for (const int side : {300, 700, 1000}) {
        SCOPED_TRACE(side);
        const QString out = folder.path(QStringLiteral("export-%1.jpg").arg(side));
        EditorRender::exportFile(photo, edit, out, side);
        const cv::Mat exported = cv::imread(out.toStdString(), cv::IMREAD_COLOR);
        const cv::Mat preview = EditorRender::renderEdited(photo, edit, side);
        // This must stop the test on a mismatch, since absdiff throws when the sizes differ.
        ASSERT_EQ(preview.size(), exported.size());
        cv::Mat difference;
        cv::absdiff(preview, exported, difference);
        // reshape(1) lays the three channels out as one, so element 0 of the mean covers them all.
        // The average may differ by less than 1.5 levels, which leaves room for the JPEG loss in
        // the exported file.
        EXPECT_LT(cv::mean(difference.reshape(1))[0], 1.5);
    }
}

} // namespace
