// Reading and writing images by path, and splitting and merging planes.
#include "engine/pixels/cv_io.h"
#include "engine/pixels/cv_util.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>
#include <turbojpeg.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>

namespace lumivare {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, not an error.
Bytes readBytes(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeText(const std::string &path, const std::string &text)
{
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the caller reads or replaces it.
    std::ofstream(path, std::ios::binary) << text;
}

cv::Mat testImage(int width = 64, int height = 48)
{
    cv::Mat image(height, width, CV_8UC3);
    // Random pixels are the hardest content for JPEG, and any lost or moved pixel shows in a
    // comparison. The upper bound 256 is exclusive.
    cv::randu(image, 0, 256);
    return image;
}

// The quantisation values of every DQT segment before the first scan.
std::vector<int> quantisationValues(const Bytes &jpeg)
{
    std::vector<int> values;
    std::size_t i = 2; // after SOI
    while (i + 4 <= jpeg.size() && jpeg[i] == 0xFF) {
        const int marker = jpeg[i + 1];
        // The length is stored high byte first and counts its own two bytes but not the two of the
        // marker, which is why the step to the next segment is 2 + length.
        const std::size_t length = (jpeg[i + 2] << 8) | jpeg[i + 3];
        // Compressed data follows the scan header and has no segment lengths, so the walk must end
        // here.
        if (marker == 0xDA)
            break;
        if (marker == 0xDB) {
            std::size_t p = i + 4;
            const std::size_t end = i + 2 + length;
            // One segment may hold several tables. An 8-bit table takes 1 + 64 bytes, so a segment
            // of length 67 holds one and a segment of length 132 holds two.
            while (p < end) {
                // The upper four bits give the size of the values and the lower four the table's
                // number, which is not needed here.
                const bool sixteenBit = (jpeg[p] >> 4) != 0;
                ++p;
                for (int k = 0; k < 64; ++k) {
                    values.push_back(sixteenBit ? (jpeg[p] << 8) | jpeg[p + 1] : jpeg[p]);
                    p += sixteenBit ? 2 : 1;
                }
            }
        }
        i += 2 + length;
    }
    return values;
}

class CvIoTest : public ::testing::Test {
protected:
    std::string path(const char *name) const { return dir_.filePath(name).toStdString(); }
    QTemporaryDir dir_;
};

TEST_F(CvIoTest, ReadImageOfANonImageGivesAnEmptyMatrix)
{
    // The name ends in .jpg, so the content has to decide. A missing file must give the same empty
    // result.
    writeText(path("notes.jpg"), "this is not an image\n");
    EXPECT_TRUE(cv_io::readImage(path("notes.jpg"), cv::IMREAD_COLOR).empty());
    EXPECT_TRUE(cv_io::readImage(path("missing.jpg"), cv::IMREAD_COLOR).empty());
}

TEST_F(CvIoTest, ExportJpegIsFullChromaAtQualityHundred)
{
    const cv::Mat image = testImage(120, 80);
    ASSERT_TRUE(cv_io::writeImage(
        path("export.jpg"), image,
        {cv::IMWRITE_JPEG_QUALITY, 100, cv_io::IMWRITE_JPEG_SAMPLING_FACTOR, cv_io::IMWRITE_JPEG_SAMPLING_FACTOR_444}));
    const Bytes jpeg = readBytes(path("export.jpg"));

    // The handle is owned by a unique_ptr because a failed ASSERT leaves the test early and must
    // still release it.
    std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitDecompress(), tjDestroy);
    int width = 0, height = 0, subsampling = -1, colourspace = -1;
    ASSERT_EQ(tjDecompressHeader3(handle.get(), jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colourspace),
              0);
    EXPECT_EQ(width, 120);
    EXPECT_EQ(height, 80);
    // 4:4:4 keeps the colour planes at full width and height.
    EXPECT_EQ(subsampling, TJSAMP_444);

    const auto quantisation = quantisationValues(jpeg);
    ASSERT_EQ(quantisation.size(), 128u); // one luma and one chroma table
    // A step of 1 only rounds the coefficients to whole numbers, the finest that these tables
    // allow.
    for (int q : quantisation)
        ASSERT_EQ(q, 1);

    const cv::Mat back = cv_io::readImage(path("export.jpg"), cv::IMREAD_COLOR);
    // An ASSERT, since cv::norm throws when the sizes differ.
    ASSERT_EQ(back.size(), image.size());
    EXPECT_LE(cv::norm(back, image, cv::NORM_INF), 8.0); // near lossless even on noise
}

TEST_F(CvIoTest, JpegDefaultsToSubsampledChromaAndHonoursQuality)
{
    // No sampling factor is passed, so the 4:2:0 found below, with colour at half the width and
    // height, is the default.
    ASSERT_TRUE(cv_io::writeImage(path("plain.jpg"), testImage(), {cv::IMWRITE_JPEG_QUALITY, 50}));
    const Bytes jpeg = readBytes(path("plain.jpg"));
    std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitDecompress(), tjDestroy);
    int width = 0, height = 0, subsampling = -1, colourspace = -1;
    ASSERT_EQ(tjDecompressHeader3(handle.get(), jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colourspace),
              0);
    EXPECT_EQ(subsampling, TJSAMP_420);
    const auto quantisation = quantisationValues(jpeg);
    ASSERT_FALSE(quantisation.empty());
    // Coarser steps than 1 show that the quality of 50 reached the encoder.
    EXPECT_GT(*std::max_element(quantisation.begin(), quantisation.end()), 1);
}

TEST_F(CvIoTest, PngRoundTripIsExact)
{
    const cv::Mat image = testImage();
    // The compression level changes the size of the file, not its pixels, so the round trip must
    // match exactly.
    ASSERT_TRUE(cv_io::writeImage(path("base.png"), image, {cv::IMWRITE_PNG_COMPRESSION, 1}));
    const cv::Mat back = cv_io::readImage(path("base.png"), cv::IMREAD_COLOR);
    ASSERT_EQ(back.size(), image.size());
    EXPECT_EQ(cv::norm(back, image, cv::NORM_INF), 0.0);
}

TEST_F(CvIoTest, CreateNewNeverOverwrites)
{
    for (const char *name : {"taken.jpg", "taken.png"}) {
        SCOPED_TRACE(name);
        writeText(path(name), "someone else's file");
        EXPECT_FALSE(cv_io::writeImage(path(name), testImage(), {}, cv_io::WriteMode::CreateNew));
        // A false result is not enough: the old bytes must still be there, neither emptied nor
        // partly written over.
        const Bytes kept = readBytes(path(name));
        EXPECT_EQ(std::string(kept.begin(), kept.end()), "someone else's file");
    }
    // Shows that this mode does write when the name is free; refusing each call would otherwise
    // pass the loop above.
    EXPECT_TRUE(cv_io::writeImage(path("free.jpg"), testImage(), {}, cv_io::WriteMode::CreateNew));
    EXPECT_FALSE(cv_io::readImage(path("free.jpg"), cv::IMREAD_COLOR).empty());
}

TEST_F(CvIoTest, ReplaceSwapsInTheNewFileAndLeavesNoTemporaries)
{
    writeText(path("base.png"), "old");
    ASSERT_TRUE(cv_io::writeImage(path("base.png"), testImage()));
    EXPECT_FALSE(cv_io::readImage(path("base.png"), cv::IMREAD_COLOR).empty());
    // Hidden files are listed too, so a temporary file left beside the target would show up under
    // either kind of name.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"base.png"});
}

TEST_F(CvIoTest, FailedWritesReportFalseAndLeaveNothing)
{
    // Each call fails for a different reason: no folder, no pixels, an unknown extension, no
    // extension, and a sampling factor that is not accepted. The last has a usable name and image,
    // so only its parameter can cause the failure.
    EXPECT_FALSE(cv_io::writeImage(path("no-such-folder/out.jpg"), testImage()));
    EXPECT_FALSE(cv_io::writeImage(path("out.png"), cv::Mat()));
    EXPECT_FALSE(cv_io::writeImage(path("out.unknown"), testImage()));
    EXPECT_FALSE(cv_io::writeImage(path("noextension"), testImage()));
    EXPECT_FALSE(cv_io::writeImage(path("odd.jpg"), testImage(), {cv_io::IMWRITE_JPEG_SAMPLING_FACTOR, 0x123456}));
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(CvIoModels, MissingModelFilesAreOpenCvErrors)
{
    // Unlike readImage and writeImage, which report failure through their result, the model
    // readers throw, so their callers must be ready to catch cv::Exception.
    EXPECT_THROW(cv_io::readOnnx("/nonexistent/model.onnx"), cv::Exception);
    EXPECT_THROW(cv_io::readFaceDetector("/nonexistent/yunet.onnx", {320, 320}), cv::Exception);
}

TEST(CvIoModels, FaceDetectorFindsTheFaceOfTheSamplePhoto)
{
    const std::string source = qEnvironmentVariable("LUMIVARE_SOURCE_DIR").toStdString();
    const std::string model = source + "/../shared/models/face_detection_yunet_2022mar.onnx";
    const cv::Mat photo = cv_io::readImage(source + "/../shared/testdata/face-messi5.jpg", cv::IMREAD_COLOR);
    // Skips instead of failing when the model or the photo is absent. readImage gives an empty
    // matrix for a missing file, so one test covers both a missing and an unreadable photo.
    if (!std::ifstream(model) || photo.empty())
        GTEST_SKIP() << "the shared test models are not on this machine";
    // The detector is made for the photo's own size, because detect rejects an image of another
    // size.
    const auto detector = cv_io::readFaceDetector(model, photo.size());
    cv::Mat faces;
    detector->detect(photo, faces);
    // The result has one row for each face found.
    EXPECT_EQ(faces.rows, 1);
}

TEST(CvUtil, SplitGivesPlanesInChannelOrderAndMergeRestoresTheImage)
{
    cv::Mat image(4, 5, CV_8UC3, cv::Scalar(10, 20, 30));
    // One pixel that differs from the rest, off the diagonal, so swapped rows and columns would be
    // noticed as well as swapped channels.
    image.at<cv::Vec3b>(1, 2) = {1, 2, 3};
    const auto planes = cv_util::splitMat(image);
    ASSERT_EQ(planes.size(), 3u);
    EXPECT_EQ(planes[0].at<std::uint8_t>(0, 0), 10);
    EXPECT_EQ(planes[2].at<std::uint8_t>(0, 0), 30);
    EXPECT_EQ(planes[1].at<std::uint8_t>(1, 2), 2);
    for (const auto &plane : planes)
        EXPECT_EQ(plane.type(), CV_8UC1);

    const cv::Mat merged = cv_util::mergeMats(planes);
    EXPECT_EQ(merged.type(), CV_8UC3);
    EXPECT_EQ(cv::norm(merged, image, cv::NORM_INF), 0.0);
    // The merged image must have its own memory, so changing it cannot alter the original.
    EXPECT_NE(merged.data, image.data);
}

} // namespace
} // namespace lumivare
