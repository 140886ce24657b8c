#include "base/errors.h"
#include "vision/photo_analysis.h"
#include "vision/tools/id_photo.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

const IdPhotoSpec &specNamed(const QString &name)
{
    for (const IdPhotoSpec &spec : builtinIdPhotoSpecs())
        if (spec.name == name)
            return spec;
    throw std::invalid_argument("no such size");
}

Face faceIn(double x, double y, double w, double h)
{
    Face face{x, y, w, h, {}};
    for (FacePoint &point : face.landmarks)
        point = {x + w / 2, y + h / 2};
    return face;
}

// An analysis whose person classes cover the whole photo (person = true) or none of it.
PhotoAnalysis analysisWith(bool person, std::vector<Face> faces)
{
    PhotoAnalysis::Planes planes;
    for (Segment segment : kAllSegments) {
        const bool on = person ? segment == Segment::faceSkin : segment == Segment::background;
        planes[int(segment)] =
            std::make_shared<const PhotoAnalysis::Plane>(PhotoAnalysis::kPlaneCells, on ? 1.0f : 0.0f);
    }
    return PhotoAnalysis(planes, std::move(faces));
}

cv::Mat decode(const QByteArray &bytes)
{
    const std::vector<uchar> data(bytes.begin(), bytes.end());
    return cv::imdecode(data, cv::IMREAD_COLOR);
}

// The largest channel of the pixel: 0 blue, 1 green, 2 red.
int dominant(const cv::Mat &image, int x, int y)
{
    const cv::Vec3b p = image.at<cv::Vec3b>(y, x);
    return p[0] >= p[1] && p[0] >= p[2] ? 0 : (p[1] >= p[2] ? 1 : 2);
}

bool near(const cv::Vec3b &pixel, const cv::Vec3b &colour, int tolerance = 8)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(pixel[c]) - int(colour[c])) > tolerance)
            return false;
    return true;
}

constexpr quint32 kLightBlue = 0xFF4A90D9; // B 0xD9, G 0x90, R 0x4A
const cv::Vec3b kLightBlueBgr(0xD9, 0x90, 0x4A);
constexpr quint32 kRed = 0xFFD0312D;
const cv::Vec3b kRedBgr(0x2D, 0x31, 0xD0);

TEST(IdPhotoSpec, BuiltInSizes)
{
    struct Case {
        const char *name;
        int width, height, columns, rows, capacity;
        const char *sizeLabel;
    };
    const Case cases[] = {
        {"ICAO passport", 413, 531, 2, 3, 6, "35 × 45 mm"},
        {"US passport", 600, 600, 1, 2, 2, "2 × 2 in"},
        {"Small 1-inch", 260, 378, 3, 4, 12, "22 × 32 mm"},
        {"1-inch", 295, 413, 3, 3, 9, "25 × 35 mm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const IdPhotoSpec &spec = specNamed(QString::fromUtf8(c.name));
        EXPECT_EQ(spec.pixelWidth(), c.width);
        EXPECT_EQ(spec.pixelHeight(), c.height);
        EXPECT_EQ(spec.sheetColumns(), c.columns);
        EXPECT_EQ(spec.sheetRows(), c.rows);
        EXPECT_EQ(spec.sheetCapacity(), c.capacity);
        EXPECT_EQ(spec.sizeLabel(), QString::fromUtf8(c.sizeLabel));
    }
    EXPECT_EQ((IdPhotoSpec{"", IdCategory::visa, 50.8, 45, 0.6, 0.1}).sizeLabel(), QString::fromUtf8("50.8 × 45 mm"));

    ASSERT_EQ(builtinIdPhotoSpecs().size(), 19u);
    EXPECT_EQ(firstIdPhotoSpec(IdCategory::passport).name, "ICAO passport");
    EXPECT_EQ(firstIdPhotoSpec(IdCategory::visa).name, "Schengen visa");
    EXPECT_EQ(firstIdPhotoSpec(IdCategory::id).name, "Vietnam ID card");
    EXPECT_EQ(firstIdPhotoSpec(IdCategory::profile).name, QString::fromUtf8("Profile 3 × 4 cm"));
    EXPECT_EQ(firstIdPhotoSpec(IdCategory::license).name, "Vietnam license");
    EXPECT_EQ(idCategoryText(IdCategory::profile), "IdCategory.profile");
}

TEST(IdPhoto, SheetLayout)
{
    EXPECT_EQ(IdPhoto::sheetLayout(specNamed("ICAO passport"), 8), (IdSheetLayout{2, 3, 6})); // cut to what fits
    EXPECT_EQ(IdPhoto::sheetLayout(specNamed("US passport"), 3), (IdSheetLayout{1, 2, 2}));
    EXPECT_EQ(IdPhoto::sheetLayout(specNamed("Small 1-inch"), 5), (IdSheetLayout{3, 2, 5}));
    EXPECT_EQ(IdPhoto::sheetLayout(specNamed("Small 1-inch"), 2), (IdSheetLayout{2, 1, 2}));
}

// With no person in the analysis the ID photo is the plain background, so the sheet shows
// where each copy went.
TEST(IdPhoto, SheetPlacesTheCopiesOnACentredGrid)
{
    const cv::Mat image(600, 400, CV_8UC3, cv::Scalar(90, 90, 90));
    const PhotoAnalysis analysis = analysisWith(false, {faceIn(0.3, 0.2, 0.4, 0.3)});
    const cv::Mat sheet = decode(IdPhoto::render(image, analysis, specNamed("Small 1-inch"), kLightBlue, 5, 0));
    ASSERT_EQ(sheet.size(), cv::Size(1200, 1800));

    // 22 x 32 mm copies, 3 mm apart: column lefts 175, 470, 765; row tops 504, 918.
    const int lefts[] = {175, 470, 765}, tops[] = {504, 918};
    for (int i = 0; i < 6; ++i) {
        const int x = lefts[i % 3] + 130, y = tops[i / 3] + 189;
        const cv::Vec3b expected = i < 5 ? kLightBlueBgr : cv::Vec3b(255, 255, 255);
        EXPECT_TRUE(near(sheet.at<cv::Vec3b>(y, x), expected)) << "slot " << i << ": " << sheet.at<cv::Vec3b>(y, x);
    }
    EXPECT_TRUE(near(sheet.at<cv::Vec3b>(400, 600), {255, 255, 255})); // above the grid
    // The cutting guide, one pixel left of the first copy: its grey shows in the brightness (the
    // JPEG's halved colour resolution mixes in the copy's blue).
    cv::Mat grey;
    cv::cvtColor(sheet, grey, cv::COLOR_BGR2GRAY);
    EXPECT_NEAR(grey.at<uchar>(700, 174), 200, 15);
    EXPECT_GT(grey.at<uchar>(700, 172), 245);
}

TEST(IdPhoto, JpegStates300Dpi)
{
    const cv::Mat image(600, 400, CV_8UC3, cv::Scalar(90, 90, 90));
    const PhotoAnalysis analysis = analysisWith(true, {faceIn(0.3, 0.2, 0.4, 0.3)});
    for (int copies : {0, 1, 4}) {
        SCOPED_TRACE(copies);
        const QByteArray bytes = IdPhoto::render(image, analysis, specNamed("ICAO passport"), kLightBlue, copies, 0);
        ASSERT_GT(bytes.size(), 18);
        EXPECT_EQ(bytes.left(4), QByteArray::fromHex("ffd8ffe0"));
        EXPECT_EQ(bytes.mid(6, 5), QByteArray("JFIF\0", 5));
        EXPECT_EQ(bytes.mid(13, 5), QByteArray::fromHex("01012c012c")); // dots per inch, 300 x 300
        const cv::Mat decoded = decode(bytes);
        EXPECT_EQ(decoded.size(), copies < 2 ? cv::Size(413, 531) : cv::Size(1200, 1800));
    }
}

// The head's top lands at the size's top margin and the chin at top margin + head share, the
// face centred across; what the photo does not cover takes the background.
TEST(IdPhoto, PlacesTheHeadByTheSizesRules)
{
    // 600 x 1000; face box y 0.3 .. 0.5: head top at 210 px, chin at 500 px, centre x 300.
    cv::Mat image(1000, 600, CV_8UC3);
    image.rowRange(0, 210).setTo(cv::Scalar(255, 0, 0));
    image.rowRange(210, 500).setTo(cv::Scalar(0, 255, 0));
    image.rowRange(500, 1000).setTo(cv::Scalar(0, 0, 255));
    image.colRange(296, 304).setTo(cv::Scalar(0, 0, 0));
    const PhotoAnalysis analysis = analysisWith(true, {faceIn(0.3, 0.3, 0.4, 0.2)});
    const cv::Mat photo = decode(IdPhoto::render(image, analysis, specNamed("ICAO passport"), kRed, 1, 0));
    ASSERT_EQ(photo.size(), cv::Size(413, 531));

    // top 0.08 x 531 = 42.5, chin 0.82 x 531 = 435.4
    EXPECT_EQ(dominant(photo, 100, 38), 0);
    EXPECT_EQ(dominant(photo, 100, 47), 1);
    EXPECT_EQ(dominant(photo, 100, 430), 1);
    EXPECT_EQ(dominant(photo, 100, 441), 2);
    EXPECT_LT(cv::sum(photo.at<cv::Vec3b>(300, 206))[0], 120); // the centre line
    EXPECT_GT(cv::sum(photo.at<cv::Vec3b>(300, 190))[0], 200);

    // A head at the photo's top: above the photo's edge (row 96.7 here) is background.
    const PhotoAnalysis high = analysisWith(true, {faceIn(0.3, 0.05, 0.4, 0.2)});
    const cv::Mat filled = decode(IdPhoto::render(image, high, specNamed("ICAO passport"), kRed, 1, 0));
    EXPECT_TRUE(near(filled.at<cv::Vec3b>(80, 100), kRedBgr)) << filled.at<cv::Vec3b>(80, 100);
    EXPECT_EQ(dominant(filled, 100, 110), 0);
}

TEST(IdPhoto, WithoutAFaceFails)
{
    const cv::Mat image(600, 400, CV_8UC3, cv::Scalar(90, 90, 90));
    try {
        IdPhoto::render(image, analysisWith(true, {}), specNamed("ICAO passport"), kLightBlue, 1, 0);
        FAIL() << "rendered without a face";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), "No face found in this photo");
    }
}

} // namespace
} // namespace lumivare
