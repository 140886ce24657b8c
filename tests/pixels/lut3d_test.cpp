// Look tables: own look files, .cube text, interpolation and the per-worker cache.
#include "engine/pixels/lut3d.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace lumivare {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint16_t unitSample(double unit)
{
    return static_cast<std::uint16_t>(std::lround(unit * 65535.0));
}

// The identity table of n points: each sample is its grid coordinate.
Lut3d identity(int n)
{
    std::vector<std::uint16_t> samples;
    // Blue is the outer loop and red the inner one, because the table stores red fastest.
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r)
                for (int v : {r, g, b})
                    samples.push_back(unitSample(double(v) / (n - 1)));
    return Lut3d(n, std::move(samples));
}

// .cube text of n points whose data lines come from line(r, g, b).
std::string cubeText(int n, const std::function<std::string(int, int, int)> &line, const std::string &header = "")
{
    // The header goes before the size line, so tests can slip in domain lines or lines to be
    // ignored.
    std::ostringstream text;
    text << "# made for a test\nTITLE \"test look\"\n" << header << "LUT_3D_SIZE " << n << "\n";
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r)
                text << line(r, g, b) << "\n";
    return text.str();
}

std::string identityLine(int n, int r, int g, int b)
{
    std::ostringstream line;
    // Without the cast to double the division would be whole-number and give 0 for every inner
    // grid point. The stream prints six significant digits, which is exact for the 0 and 1 of a
    // two-point table.
    line << double(r) / (n - 1) << " " << double(g) / (n - 1) << " " << double(b) / (n - 1);
    return line.str();
}

cv::Mat randomImage(int width = 97, int height = 61)
{
    cv::Mat image(height, width, CV_8UC3);
    // OpenCV's generator keeps its state between calls. Setting it here makes the picture the same
    // whichever tests ran before.
    cv::theRNG().state = 77;
    cv::randu(image, 0, 256);
    return image;
}

// Returns the message of a LookFormatError, or a marker text that matches no expected message, so
// a call that wrongly succeeds fails the comparison. Other exceptions pass through.
QString formatError(const std::function<void()> &call)
{
    try {
        call();
    } catch (const LookFormatError &error) {
        return error.message();
    }
    return "no error";
}

TEST(LookFile, RoundTripIsByteIdenticalAndHasTheFileSize)
{
    // The three channels follow different functions, so swapped channels or axes would break the
    // round trip.
    const Lut3d table = Lut3d::generate([](double r, double g, double b) {
        return std::array<double, 3>{1 - r, g * g, 0.25 + b / 2};
    });
    const Bytes bytes = Lut3d::encode(table);
    // 6 bytes of magic, 1 byte of size, then 33 x 33 x 33 points x 3 channels x 2 bytes = 215622,
    // together 215629.
    EXPECT_EQ(bytes.size(), 215629u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "QXLUT1");
    EXPECT_EQ(bytes[6], 33);
    // Grid point (1, 0, 0): red = 1 - 1/32 as 16-bit little-endian at byte 7 + 6.
    const int red = bytes[13] | (bytes[14] << 8);
    EXPECT_EQ(red, unitSample(1 - 1.0 / 32));

    const Lut3d back = Lut3d::decode(bytes);
    EXPECT_EQ(back, table);
    EXPECT_EQ(Lut3d::encode(back), bytes);

    // Bytes after the last sample are ignored, not refused.
    Bytes withTrailer = bytes;
    withTrailer.push_back(42);
    EXPECT_EQ(Lut3d::decode(withTrailer), table);
}

TEST(LookFile, MalformedFilesAreRefused)
{
    Bytes truncated = Lut3d::encode(identity(3));
    truncated.pop_back();
    // The six zero bytes are a full payload for a single grid point, so it is the size itself that
    // is refused, although the message speaks of an incomplete file.
    Bytes sizeOne = {'Q', 'X', 'L', 'U', 'T', '1', 1, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char *name;
        Bytes bytes;
        const char *message;
    };
    // A file that ends before its size byte counts as no look file at all; only with the magic and
    // a size present is it called incomplete.
    const Case cases[] = {
        {"empty", {}, "Not a Lumivare look file"},
        {"magic only", {'Q', 'X', 'L', 'U', 'T', '1'}, "Not a Lumivare look file"},
        {"other magic", {'Q', 'X', 'L', 'U', 'T', '2', 2, 0}, "Not a Lumivare look file"},
        {"size 1", sizeOne, "The look file is incomplete"},
        {"one byte short", truncated, "The look file is incomplete"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatError([&] { Lut3d::decode(c.bytes); }), c.message) << c.name;
}

TEST(CubeText, ReadsSizeDataAndDomain)
{
    const Lut3d table = Lut3d::parseCube(cubeText(2, [](int r, int g, int b) { return identityLine(2, r, g, b); }));
    EXPECT_EQ(table, identity(2));

    // Data before the size line, CR and CRLF line ends, a byte order mark, a lower-case keyword.
    const std::string mixed = "\xEF\xBB\xBF"
                              "0 0 0\r1 0 0\r\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n  1 1 1  \nlut_3d_size 2\n";
    EXPECT_EQ(Lut3d::parseCube(mixed), identity(2));

    // DOMAIN 0..2 halves every value; values outside clamp.
    const Lut3d halved = Lut3d::parseCube(cubeText(
        2,
        [](int r, int g, int b) {
            // The last point tests clamping after the scaling: 3 / 2 = 1.5 becomes 1, -1 / 2
            // becomes 0, and 2 / 2 is just 1.
            if (r == 1 && g == 1 && b == 1)
                return std::string("3 -1 2");
            return std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b);
        },
        "DOMAIN_MIN 0 0 0\nDOMAIN_MAX 2 2 2\n"));
    // Red runs fastest with three samples per point, so index 3 is the red of the second point: 1
    // / 2 = 0.5.
    EXPECT_EQ(halved.samples()[3], unitSample(0.5)); // red of grid point (1, 0, 0)
    const auto last = halved.samples().end() - 3;
    EXPECT_EQ(last[0], 65535);
    EXPECT_EQ(last[1], 0);
    EXPECT_EQ(last[2], 65535);
}

TEST(CubeText, MalformedTextsGiveTheirMessages)
{
    // Makes the line writer for an n-point identity table; n is captured by value because the
    // returned function outlives this call.
    const auto lines = [](int n) { return [n](int r, int g, int b) { return identityLine(n, r, g, b); }; };
    std::string sevenLines = cubeText(2, lines(2));
    // The search starts before the final line end, so it finds the end of the seventh data line,
    // and everything after that is cut.
    sevenLines.erase(sevenLines.find_last_of('\n', sevenLines.size() - 2) + 1);
    std::string noSize = cubeText(2, lines(2));
    // 14 is the length of the size line with its line end.
    noSize.erase(noSize.find("LUT_3D_SIZE 2\n"), 14);

    struct Case {
        const char *name;
        std::string text;
        const char *message;
    };
    // The bad data and infinite value cases add a ninth line to a complete table, yet expect the
    // number message: an unreadable value takes precedence over a wrong line count.
    const Case cases[] = {
        {"seven data lines", sevenLines, "The .cube file is incomplete"},
        {"nine data lines", cubeText(2, lines(2)) + "0 0 0\n", "The .cube file is incomplete"},
        {"no size", noSize, "Not a 3D .cube file"},
        {"size 66", "LUT_3D_SIZE 66\n", "Not a 3D .cube file"},
        {"size 1", "LUT_3D_SIZE 1\n0 0 0\n", "Not a 3D .cube file"},
        {"1D", "LUT_1D_SIZE 16\n", "A 1D .cube is not a colour look"},
        {"bad data", cubeText(2, lines(2)) + "0.5 abc 0.5\n", "The .cube file holds a value that is not a number"},
        {"bad size", "LUT_3D_SIZE two\n", "The .cube file holds a value that is not a number"},
        {"bad domain", "DOMAIN_MIN 0 x 0\n", "The .cube file holds a value that is not a number"},
        {"infinite value", cubeText(2, lines(2)) + "0 inf 0\n", "The .cube file holds a value that is not a number"},
        // A domain of zero width would divide by zero.
        {"empty domain", cubeText(2, lines(2), "DOMAIN_MIN 0 0.5 0\nDOMAIN_MAX 1 0.5 1\n"), "Not a 3D .cube file"},
        {"short domain", cubeText(2, lines(2), "DOMAIN_MAX 1 1\n"), "Not a 3D .cube file"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatError([&] { Lut3d::parseCube(c.text); }), c.message) << c.name;
}

TEST(CubeText, IgnoresLinesThatAreNoData)
{
    // The four extra lines are an unknown keyword, a word followed by three numbers, a line of
    // only two numbers, and a comment that would be valid data without its #. Had any been taken
    // as data, the count would no longer be eight.
    const std::string text = cubeText(
        2, [](int r, int g, int b) { return identityLine(2, r, g, b); },
        "LUT_3D_INPUT_RANGE 0 1\nBLUE 1 2 3\n0.5 0.5\n#0 0 0\n");
    EXPECT_EQ(Lut3d::parseCube(text), identity(2));
}

TEST(GeneratedLook, SamplesTheFunctionRedFastest)
{
    const Lut3d table = Lut3d::generate([](double r, double g, double b) {
        return std::array<double, 3>{r, g * 2, b - 0.5}; // green and blue clamp
    });
    // An assertion, because the index formula below has 33 built in and would read wrong samples
    // for another size.
    ASSERT_EQ(table.size(), 33);
    const auto at = [&](int r, int g, int b, int c) { return table.samples()[3 * (r + 33 * (g + 33 * b)) + c]; };
    EXPECT_EQ(at(5, 0, 0, 0), unitSample(5 / 32.0));
    // Point 10 is 10 / 32, doubled 20 / 32. Point 20 would be 40 / 32 and clamps to 1; in blue,
    // point 8 gives 0.25 - 0.5 and clamps to 0.
    EXPECT_EQ(at(0, 10, 0, 1), unitSample(20 / 32.0));
    EXPECT_EQ(at(0, 20, 0, 1), 65535);
    EXPECT_EQ(at(0, 0, 8, 2), 0);
    EXPECT_EQ(at(0, 0, 24, 2), unitSample(0.25));
}

TEST(LookApply, IdentityLeavesTheImageUnchanged)
{
    for (int n : {2, 17, 33}) {
        SCOPED_TRACE(n);
        const cv::Mat original = randomImage();
        cv::Mat image = original.clone();
        Lut3d::applyInPlace(identity(n), image, 1.0);
        // One level of slack is for rounding: most grid coordinates have no exact 16-bit sample,
        // such as 1/16 of 65535 = 4095.94, stored as 4096.
        EXPECT_LE(cv::norm(image, original, cv::NORM_INF), 1.0);
    }
}

TEST(LookApply, InterpolatesAffineColoursExactlyInEveryTetrahedron)
{
    // Tetrahedral interpolation reproduces an affine function, whichever order the fractions have.
    const auto colour = [](double r, double g, double b) {
        // The coefficients keep each channel within 0.1..0.9 or 0..0.9. If a value were clamped,
        // the function would no longer be affine and the near-exact match could not be expected.
        return std::array<double, 3>{0.9 - 0.8 * b, 0.1 + 0.5 * r + 0.3 * g, 0.2 * r + 0.7 * g};
    };
    const Lut3d table = Lut3d::generate(colour);
    const cv::Mat original = randomImage(211, 131);
    cv::Mat image = original.clone();
    Lut3d::applyInPlace(table, image, 1.0);
    int worst = 0;
    for (int y = 0; y < image.rows; ++y)
        for (int x = 0; x < image.cols; ++x) {
            const cv::Vec3b in = original.at<cv::Vec3b>(y, x), out = image.at<cv::Vec3b>(y, x);
            // Pixels are blue, green, red while the function takes and returns red, green, blue,
            // so the indices are reversed on the way in and in the comparison.
            const auto expected = colour(in[2] / 255.0, in[1] / 255.0, in[0] / 255.0);
            worst = std::max({worst, std::abs(out[2] - int(std::lround(expected[0] * 255))),
                              std::abs(out[1] - int(std::lround(expected[1] * 255))),
                              std::abs(out[0] - int(std::lround(expected[2] * 255)))});
        }
    EXPECT_LE(worst, 1);
}

TEST(LookApply, AmountBlendsTowardsTheTablesColour)
{
    // Every grid point is white, so interpolation cannot influence the result and only the blend
    // is tested.
    const Lut3d white = Lut3d::generate([](double, double, double) { return std::array<double, 3>{1, 1, 1}; });
    struct Case {
        double amount;
        int level; // of a pixel at 100
    };
    // 100 + (255 - 100) x amount, halves away from zero.
    for (const Case &c : {Case{0.5, 178}, Case{1.0, 255}, Case{2.0, 255}, Case{0.0, 100}, Case{-1.0, 100}}) {
        SCOPED_TRACE(c.amount);
        cv::Mat image(3, 4, CV_8UC3, cv::Scalar::all(100));
        Lut3d::applyInPlace(white, image, c.amount);
        EXPECT_EQ(image.at<cv::Vec3b>(2, 3), cv::Vec3b::all(c.level));
    }
}

TEST(LookApply, WorksOnARegionOfALargerImage)
{
    const Lut3d invert = Lut3d::generate([](double r, double g, double b) {
        return std::array<double, 3>{1 - r, 1 - g, 1 - b};
    });
    cv::Mat image(40, 60, CV_8UC3, cv::Scalar(10, 20, 30));
    // A view, not a copy: the look has to change the parent's pixels inside it and no others.
    cv::Mat region = image(cv::Rect(10, 10, 20, 20));
    Lut3d::applyInPlace(invert, region, 1.0);
    EXPECT_EQ(image.at<cv::Vec3b>(15, 15), cv::Vec3b(245, 235, 225));
    EXPECT_EQ(image.at<cv::Vec3b>(5, 5), cv::Vec3b(10, 20, 30));
    // On a row of the region but to its right, where columns end at 29. A loop that ran on through
    // the row's memory would change this pixel.
    EXPECT_EQ(image.at<cv::Vec3b>(15, 35), cv::Vec3b(10, 20, 30));
}

// Gives each test its own temporary folder, which serves as the looks folder and is deleted with
// the fixture.
class LookCacheTest : public ::testing::Test {
protected:
    std::string writeLook(const std::string &name, const Lut3d &table)
    {
        const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
        const Bytes bytes = Lut3d::encode(table);
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // a test loads it. An existing file is replaced.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
        return path;
    }
    std::string writeText(const std::string &name, const std::string &text)
    {
        const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string folder() const { return dir_.path().toStdString(); }
    QTemporaryDir dir_;
};

TEST_F(LookCacheTest, MissingFileIsNoneAndNotCached)
{
    LutCache cache{folder()};
    const std::string path = dir_.filePath("later.qxlut").toStdString();
    // A missing file gives a null pointer, not an exception, and that answer is not remembered:
    // the same cache finds the file once it is written.
    EXPECT_EQ(cache.load(path), nullptr);
    writeLook("later.qxlut", identity(2));
    ASSERT_NE(cache.load(path), nullptr);
    EXPECT_EQ(*cache.load(path), identity(2));
}

TEST_F(LookCacheTest, CubeExtensionInAnyCaseIsParsedAsText)
{
    LutCache cache{folder()};
    const std::string text = cubeText(2, [](int r, int g, int b) { return identityLine(2, r, g, b); });
    const auto table = cache.load(writeText("Film.CUBE", text));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(*table, identity(2));
    // The extension alone picks the reader: the same valid text under .qxlut is read as a binary
    // look and refused.
    EXPECT_THROW(cache.load(writeText("film.qxlut", text)), LookFormatError);
}

TEST_F(LookCacheTest, SeventhPathEvictsTheLeastRecentlyUsed)
{
    LutCache cache{folder()};
    std::vector<std::string> paths;
    // Each file has its own grid size, 2 to 8, so the size of a loaded table tells which file it
    // came from.
    for (int i = 0; i < 7; ++i)
        paths.push_back(writeLook("look" + std::to_string(i) + ".qxlut", identity(2 + i)));
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(cache.load(paths[i]), nullptr);
    ASSERT_NE(cache.load(paths[0]), nullptr); // look0 becomes the most recent; look1 the least
    ASSERT_NE(cache.load(paths[6]), nullptr); // evicts look1

    // Cached tables are served without the file; an evicted one is read again.
    for (const auto &path : paths)
        std::filesystem::remove(path);
    // With the files gone, a table can only come from the cache; the size check shows that each
    // path still leads to its own table.
    for (int i : {0, 2, 3, 4, 5, 6}) {
        const auto table = cache.load(paths[i]);
        ASSERT_NE(table, nullptr) << i;
        EXPECT_EQ(table->size(), 2 + i);
    }
    // Null proves that look1 was dropped, since loading it now needs the deleted file.
    EXPECT_EQ(cache.load(paths[1]), nullptr);
}

TEST_F(LookCacheTest, FailedFileIsNotCached)
{
    LutCache cache{folder()};
    const std::string path = writeText("broken.cube", "LUT_3D_SIZE 2\n0 0 0\n");
    EXPECT_THROW(cache.load(path), LookFormatError);
    // The complete text is longer than the broken one, so the file differs in size even if both
    // writes get the same time stamp.
    writeText("broken.cube", cubeText(2, [](int r, int g, int b) { return identityLine(2, r, g, b); }));
    ASSERT_NE(cache.load(path), nullptr);
}

TEST_F(LookCacheTest, ReadsOnlyLookFilesInTheLooksFolder)
{
    QTemporaryDir elsewhere;
    const std::string outside = elsewhere.filePath("secret.qxlut").toStdString();
    const Bytes bytes = Lut3d::encode(identity(2));
    std::ofstream(outside, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    const std::string linked = dir_.filePath("linked.qxlut").toStdString();
    std::filesystem::create_symlink(outside, linked);
    // Starts with the looks folder's own name but leaves it through "..". It works because both
    // temporary folders are created in the same parent directory.
    const std::string climbing =
        folder() + "/../" + QFileInfo(elsewhere.path()).fileName().toStdString() + "/secret.qxlut";

    LutCache cache{folder()};
    // All three lead to one valid look file outside the folder: directly, through a link inside
    // the folder, and by climbing out. Each is treated like a missing file, without an exception.
    for (const std::string &path : {outside, linked, climbing})
        EXPECT_EQ(cache.load(path), nullptr) << path;
    // Shows that the refusals above are due to the location, as a file with the same contents
    // inside the folder does load.
    EXPECT_NE(cache.load(writeLook("mine.qxlut", identity(2))), nullptr);
    // Here the looks folder is a subfolder, so a file beside it, in its parent, is outside as
    // well.
    EXPECT_EQ(LutCache(dir_.filePath("looks").toStdString()).load(folder() + "/mine.qxlut"), nullptr);
}

TEST_F(LookCacheTest, AFileAbove64MegabytesIsNotRead)
{
    const std::string path = writeLook("huge.qxlut", identity(2));
    // The file still begins with a valid look, and extra bytes after one are accepted, so only the
    // size can be the reason for the refusal.
    std::filesystem::resize_file(path, LutCache::kMaxFileBytes + 1); // sparse: no disk is used
    LutCache cache{folder()};
    try {
        cache.load(path);
        ADD_FAILURE() << "the look was read";
    } catch (const LookFormatError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("The look file is too large"));
    }
}

TEST_F(LookCacheTest, AFailureStandsUntilTheFileChanges)
{
    LutCache cache{folder()};
    const Bytes good = Lut3d::encode(identity(2));
    // Junk of exactly the length of a good file, so the later overwrite leaves the size unchanged.
    const std::string path = writeText("look.qxlut", std::string(good.size(), 'x'));
    const auto written = std::filesystem::last_write_time(path);
    EXPECT_THROW(cache.load(path), LookFormatError);

    // Good bytes of the same size under the same time: the failure stands without a read.
    writeLook("look.qxlut", identity(2));
    // Restoring the old time makes the good file look unchanged, which shows that the remembered
    // failure is matched by size and time, not by contents.
    std::filesystem::last_write_time(path, written);
    EXPECT_THROW(cache.load(path), LookFormatError);

    // Only the time moves now; that alone is enough for the file to be read again.
    std::filesystem::last_write_time(path, written + std::chrono::seconds(2));
    ASSERT_NE(cache.load(path), nullptr);
    EXPECT_EQ(*cache.load(path), identity(2));
}

TEST_F(LookCacheTest, LoadUsesTheCallingThreadsCache)
{
    Lut3d::setLooksFolder(folder());
    const std::string path = writeLook("thread.qxlut", identity(4));
    const auto first = Lut3d::load(path);
    ASSERT_NE(first, nullptr);
    // The shared pointers are compared, not the tables: the second load has to return the very
    // same object.
    EXPECT_EQ(Lut3d::load(path), first);
    std::shared_ptr<const Lut3d> other;
    // Joined before other is read, so the two threads never touch it at once.
    std::thread([&] { other = Lut3d::load(path); }).join();
    ASSERT_NE(other, nullptr);
    // A different object with equal contents: the second thread read the file into its own cache.
    EXPECT_NE(other, first);
    EXPECT_EQ(*other, *first);
    // The folder setting outlasts this test, while the temporary folder does not, so it is cleared
    // here.
    Lut3d::setLooksFolder({});
}

} // namespace
} // namespace lumivare
