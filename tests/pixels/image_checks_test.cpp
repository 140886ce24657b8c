// Sizes read from image headers, and JPEGs that stop short of their end.
#include "engine/pixels/cv_io.h"
#include "engine/pixels/image_checks.h"

#include <QTemporaryDir>

#include <opencv2/imgcodecs.hpp>

#include <fstream>
#include <vector>

#include <gtest/gtest.h>

using namespace lumivare;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes encoded(const char *extension, cv::Size size, std::vector<int> params = {})
{
    cv::Mat image(size, CV_8UC3);
    // Random pixels compress badly, which gives the encoded file plenty of image data to cut into.
    cv::randu(image, 0, 255);
    Bytes bytes;
    EXPECT_TRUE(cv::imencode(extension, image, bytes, params));
    return bytes;
}

void putBe16(Bytes &b, std::size_t at, int v)
{
    // High byte first, as JPEG stores its numbers: 30000 is 0x7530 and becomes 0x75, 0x30.
    b[at] = std::uint8_t(v >> 8), b[at + 1] = std::uint8_t(v);
}

// The JPEG with the width and height of its frame header replaced.
Bytes claimingSize(Bytes jpeg, int width, int height)
{
    // Starts after the two bytes of the start marker. The bound keeps all four size bytes, at + 5
    // to at + 8, inside the data.
    for (std::size_t at = 2; at + 9 < jpeg.size();) {
        const std::uint8_t marker = jpeg[at + 1];
        // 0xc0 is a baseline frame and 0xc2 a progressive one. After the marker come two length
        // bytes and one precision byte, then height before width.
        if (marker == 0xc0 || marker == 0xc2) {
            putBe16(jpeg, at + 5, height);
            putBe16(jpeg, at + 7, width);
            return jpeg;
        }
        // The stored length counts its own two bytes but not the marker, so 2 is added: a segment
        // of length 16 at offset 2 is followed by one at 20.
        at += 2 + (std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

Bytes bytesOf(std::initializer_list<int> values)
{
    Bytes b;
    for (int v : values)
        b.push_back(std::uint8_t(v));
    return b;
}

std::string written(const QTemporaryDir &folder, const char *name, const Bytes &bytes)
{
    const std::string path = folder.filePath(name).toStdString();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

TEST(ImageChecks, ReadsTheDeclaredSizeOfEachFormat)
{
    // Signature and header chunk only, with no pixel data, so the size has to come from the header
    // alone: 0xea60 is 60000.
    Bytes png = bytesOf({0x89, 'P', 'N', 'G',  '\r', '\n', 0x1a, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
                         'R',  0,   0,   0xea, 0x60, 0,    0,    0xea, 0x60, 8, 2, 0,  0,   0});
    Bytes bmp = encoded(".bmp", {7, 5});
    // The extended header stores width and height minus one in three bytes, low byte first: 0x2f,
    // 0x75, 0 is 29999 and means 30000.
    Bytes webpExtended = bytesOf({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E',  'B',  'P', 'V',  'P',  '8',
                                  'X', 10,  0,   0,   0, 0, 0, 0, 0,   0x2f, 0x75, 0,   0x2f, 0x75, 0});
    Bytes tiff = encoded(".tiff", {9, 4});
    const struct {
        const char *name;
        Bytes bytes;
        std::optional<cv::Size> size;
    } cases[] = {
        {"jpeg", encoded(".jpg", {12, 8}), cv::Size(12, 8)},
        {"progressive jpeg", encoded(".jpg", {12, 8}, {cv::IMWRITE_JPEG_PROGRESSIVE, 1}), cv::Size(12, 8)},
        {"jpeg claiming more", claimingSize(encoded(".jpg", {16, 16}), 30000, 30000), cv::Size(30000, 30000)},
        {"png header alone", png, cv::Size(60000, 60000)},
        {"png", encoded(".png", {3, 11}), cv::Size(3, 11)},
        {"bmp", bmp, cv::Size(7, 5)},
        {"webp extended", webpExtended, cv::Size(30000, 30000)},
        {"tiff", tiff, cv::Size(9, 4)},
        {"text", bytesOf({'h', 'e', 'l', 'l', 'o'}), std::nullopt},
        {"jpeg without a frame", bytesOf({0xff, 0xd8, 0xff, 0xd9}), std::nullopt},
        {"png cut in its header", Bytes(png.begin(), png.begin() + 20), std::nullopt},
        {"empty", {}, std::nullopt},
    };
    // The PNG cut to 20 bytes still holds its whole width, in bytes 16 to 19, but no height; half
    // a size must count as none.
    for (const auto &c : cases)
        EXPECT_EQ(image_checks::declaredSize(c.bytes), c.size) << c.name;
}

TEST(ImageChecks, ImagesAboveTheLimitAreNeverDecoded)
{
    QTemporaryDir folder;
    // The file is tiny and only its header claims 16000x16000, so the test needs no large image.
    const std::string huge = written(folder, "huge.jpg", claimingSize(encoded(".jpg", {16, 16}), 16000, 16000));
    const std::string fits = written(folder, "fits.jpg", claimingSize(encoded(".jpg", {16, 16}), 16, 16));
    EXPECT_EQ(image_checks::tooLarge(huge), cv::Size(16000, 16000));
    // Even the decode at one eighth, which would be 2000x2000, is refused: the limit applies to
    // the declared size, not to the reduced one.
    EXPECT_TRUE(cv_io::readImage(huge, cv::IMREAD_REDUCED_COLOR_8).empty());
    EXPECT_EQ(image_checks::tooLarge(fits), std::nullopt);
    // This file went through the same rewriting with its true size, which shows that the refusal
    // above comes from the size and not from the patched header.
    EXPECT_EQ(cv_io::readImage(fits, cv::IMREAD_COLOR).size(), cv::Size(16, 16));
}

TEST(ImageChecks, TellsAJpegThatStopsShortOfItsEnd)
{
    const Bytes whole = encoded(".jpg", {64, 48});
    const Bytes progressive = encoded(".jpg", {64, 48}, {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
    // Restart markers inside the image data also begin with 0xff, and must not be taken for the
    // end or for a cut.
    const Bytes restarts = encoded(".jpg", {64, 48}, {cv::IMWRITE_JPEG_RST_INTERVAL, 1});
    Bytes trailing = whole;
    trailing.insert(trailing.end(), {0x12, 0xff, 0x00, 0x34});
    // Keeps the leading share of the bytes, rounded down.
    const auto cut = [](const Bytes &b, double share) { return Bytes(b.begin(), b.begin() + long(b.size() * share)); };
    const struct {
        const char *name;
        Bytes bytes;
        bool incomplete;
    } cases[] = {
        {"whole", whole, false},
        {"progressive", progressive, false},
        {"restart markers", restarts, false},
        {"data after the end", trailing, false},
        {"cut in the image data", cut(whole, 0.6), true},
        {"cut just before the end marker", Bytes(whole.begin(), whole.end() - 2), true},
        {"progressive cut between scans", cut(progressive, 0.7), true},
        {"cut early in the image data", cut(whole, 0.2), true},
        {"not a jpeg", bytesOf({'B', 'M', 0, 0}), false},
        {"broken before any frame", bytesOf({0xff, 0xd8, ' ', 'n', 'o', 't'}), false},
    };
    // Dropping the last two bytes removes just the end marker and already counts as incomplete.
    // Data that is no JPEG, or never reaches a frame, does not: the answer is about JPEGs that
    // begin well and stop early.
    for (const auto &c : cases)
        EXPECT_EQ(image_checks::isIncompleteJpeg(c.bytes), c.incomplete) << c.name;

    QTemporaryDir folder;
    EXPECT_TRUE(image_checks::isIncompleteJpeg(written(folder, "cut.jpg", cut(whole, 0.6))));
    EXPECT_FALSE(image_checks::isIncompleteJpeg(written(folder, "whole.jpg", whole)));
    // A file that cannot be opened gives false too, so false alone does not prove a complete JPEG.
    EXPECT_FALSE(image_checks::isIncompleteJpeg(folder.filePath("missing.jpg").toStdString()));
}

} // namespace
