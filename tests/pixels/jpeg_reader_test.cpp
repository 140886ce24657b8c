// Reduced JPEG decodes through TurboJPEG: the scale chosen for a request, pixels equal to
// imread's at the same scale in every EXIF orientation, and the EXIF reader on good and broken
// segments.
#include "engine/pixels/jpeg_reader.h"
#include "support/exif_jpeg.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace lumivare {
namespace {

using testing::jpegBytes;
using testing::withExif;

// Smooth colours with some detail, and a different colour in each corner so that every turn
// and flip shows.
cv::Mat photo(cv::Size size)
{
    cv::Mat small(3, 5, CV_8UC3), image;
    cv::RNG(4).fill(small, cv::RNG::UNIFORM, 20, 236);
    cv::resize(small, image, size, 0, 0, cv::INTER_CUBIC);
    // The added 1 keeps the rectangle at least one pixel in size, even for a 1x1 photo.
    cv::rectangle(image, cv::Rect(0, 0, size.width / 5 + 1, size.height / 5 + 1), cv::Scalar(255, 0, 0), cv::FILLED);
    return image;
}

TEST(JpegReducedDecode, TakesTheSmallestEighthThatCoversTheRequest)
{
    struct Case {
        cv::Size photo;
        int request;
        cv::Size decoded;
    };
    // The longer side decides, and sizes round up. For 201x75 one eighth is 25.1 by 9.4, so 26x10,
    // which covers a request of 26; 27 needs two eighths, 51x19. For 75x201 and 120, four eighths
    // give only 101, so five are taken: 47x126. Zero asks for full size, and a request above the
    // photo does not enlarge it.
    const Case cases[] = {
        {{480, 320}, 60, {60, 40}},    {{480, 320}, 61, {120, 80}},   {{480, 320}, 160, {180, 120}},
        {{480, 320}, 480, {480, 320}}, {{480, 320}, 999, {480, 320}}, {{480, 320}, 0, {480, 320}},
        {{201, 75}, 26, {26, 10}},     {{201, 75}, 27, {51, 19}},     {{75, 201}, 120, {47, 126}},
        {{1, 1}, 300, {1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.photo << " for " << c.request);
        EXPECT_EQ(decodeJpegAtLeast(jpegBytes(photo(c.photo)), c.request).size(), c.decoded);
    }
}

TEST(JpegReducedDecode, EqualsImreadAtTheSameScaleInEveryOrientation)
{
    QTemporaryDir folder;
    const std::vector<std::uint8_t> plain = jpegBytes(photo({203, 131}));
    struct Scale {
        int request, imreadFlags;
    };
    for (int orientation = 1; orientation <= 8; ++orientation) {
        for (const bool bigEndian : {false, true}) {
            const std::vector<std::uint8_t> bytes = withExif(plain, orientation, {}, bigEndian);
            // Both byte orders use the same name; opening for writing empties the file, so the
            // second replaces the first.
            const QString path = folder.filePath(QStringLiteral("o%1.jpg").arg(orientation));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
            // Closing writes out what is still buffered; imread opens the file by its path and
            // would otherwise see only part of it.
            file.close();
            EXPECT_EQ(readJpegExif(bytes).orientation, orientation);
            // Each request is the exact longer side at the matching imread scale: 203 / 8 rounds
            // up to 26 and 203 / 2 to 102. One more would move the decoder to the next eighth and
            // the sizes would no longer agree.
            for (const Scale s : {Scale{26, cv::IMREAD_REDUCED_COLOR_8}, Scale{102, cv::IMREAD_REDUCED_COLOR_2},
                                  Scale{203, cv::IMREAD_COLOR}}) {
                SCOPED_TRACE(::testing::Message() << "orientation " << orientation << " big-endian " << bigEndian
                                                  << " request " << s.request);
                // imread applies the EXIF orientation by itself, whereas decodeJpegAtLeast is told
                // it, so equal pixels confirm both the scale and the turn.
                const cv::Mat expected = cv::imread(path.toStdString(), s.imreadFlags);
                const cv::Mat decoded = decodeJpegAtLeast(bytes, s.request, readJpegExif(bytes).orientation);
                // Stops the test here on a mismatch, as cv::norm cannot compare images of
                // different sizes.
                ASSERT_EQ(decoded.size(), expected.size());
                EXPECT_EQ(cv::norm(decoded, expected, cv::NORM_INF), 0.0);
            }
        }
    }
}

TEST(JpegExifReader, FindsTheThumbnailAndSurvivesBrokenSegments)
{
    const std::vector<std::uint8_t> main = jpegBytes(photo({64, 48}));
    const std::vector<std::uint8_t> thumbnail = jpegBytes(photo({16, 12}));
    const std::vector<std::uint8_t> good = withExif(main, 6, thumbnail);
    const JpegExif exif = readJpegExif(good);
    EXPECT_EQ(exif.orientation, 6);
    // Must hold before std::equal below, which takes its length from the first range and would
    // read past a shorter thumbnail.
    ASSERT_EQ(exif.thumbnail.size(), thumbnail.size());
    EXPECT_TRUE(std::equal(thumbnail.begin(), thumbnail.end(), exif.thumbnail.begin()));
    // Orientation 6 is a quarter turn, so the 16x12 thumbnail comes out as 12x16.
    EXPECT_EQ(decodeJpegAtLeast(exif.thumbnail, 0, exif.orientation).size(), cv::Size(12, 16));

    // Every cut of the EXIF segment, and wild values: defaults or a thumbnail inside the bytes,
    // never a read outside them.
    for (std::size_t cut = 0; cut < 150; ++cut) {
        std::vector<std::uint8_t> broken(good.begin(), good.begin() + std::min(good.size(), cut));
        const JpegExif read = readJpegExif(broken);
        EXPECT_GE(read.orientation, 1);
        EXPECT_LE(read.orientation, 8);
        if (!read.thumbnail.empty()) {
            // The thumbnail is a view into the bytes that were passed in, not a copy, so those
            // bytes must outlive the JpegExif.
            EXPECT_GE(read.thumbnail.data(), broken.data());
            EXPECT_LE(read.thumbnail.data() + read.thumbnail.size(), broken.data() + broken.size());
        }
    }
    std::vector<std::uint8_t> wild = good;
    for (std::size_t i = 12; i < 60 && i < wild.size(); ++i) {
        // A new copy for each position, so exactly one byte is overwritten at a time and offsets,
        // counts and tags are hit in turn.
        std::vector<std::uint8_t> changed = wild;
        changed[i] = 0xFF;
        const JpegExif read = readJpegExif(changed);
        if (!read.thumbnail.empty()) {
            EXPECT_LE(read.thumbnail.data() + read.thumbnail.size(), changed.data() + changed.size());
        }
    }
    // Orientations run from 1 to 8; a stored 9 falls back to 1, the same as a JPEG with no EXIF
    // segment.
    EXPECT_EQ(readJpegExif(withExif(main, 9)).orientation, 1);
    EXPECT_EQ(readJpegExif(main).orientation, 1);
    EXPECT_TRUE(readJpegExif(main).thumbnail.empty());
}

TEST(JpegReducedDecode, WhatIsNoJpegGivesNothing)
{
    std::vector<std::uint8_t> png;
    cv::imencode(".png", photo({20, 10}), png);
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    std::vector<std::uint8_t> truncated = jpegBytes(photo({40, 30}));
    // 20 bytes cannot hold a whole frame header: the start marker takes 2 and a three-colour frame
    // header 19. Neither a size nor pixels can be found.
    truncated.resize(20);
    for (const auto &bytes : {png, text, truncated, std::vector<std::uint8_t>{}}) {
        // Failure is reported as an empty image and an empty size, so callers have to test for
        // empty.
        EXPECT_TRUE(decodeJpegAtLeast(bytes, 10).empty());
        EXPECT_TRUE(jpegSize(bytes).empty());
    }
}

} // namespace
} // namespace lumivare
