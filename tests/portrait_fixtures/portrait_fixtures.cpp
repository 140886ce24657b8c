/*
 * Builds the analyses, faces and images that the retouch tests work on, all computed without
 * random input, so each run gives the same values. The analysis builders fill one plane per class
 * and pass them through a common helper that adds the classes left out. The portrait comes as
 * three parts that have to agree: the painted image, its face box and its class planes. A change
 * to the geometry of one needs the same change in the others. Two further functions compare
 * images, directly or by a hash.
 */
#include "portrait_fixtures/portrait_fixtures.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <memory>

namespace lumivare::testing {

namespace {

// Every class gets a plane of full size. One that is not given is filled with 0, so readers of the
// analysis never meet a null pointer.
PhotoAnalysis::Planes planesOf(const std::map<Segment, PhotoAnalysis::Plane> &given)
{
    PhotoAnalysis::Planes planes;
    for (Segment s : kAllSegments) {
        const auto found = given.find(s);
        planes[size_t(s)] = std::make_shared<const PhotoAnalysis::Plane>(
            found == given.end() ? PhotoAnalysis::Plane(PhotoAnalysis::kPlaneCells, 0.0f) : found->second);
    }
    return planes;
}

} // namespace

PhotoAnalysis uniformAnalysis(const std::map<Segment, float> &levels, std::vector<Face> faces)
{
    std::map<Segment, PhotoAnalysis::Plane> given;
    for (const auto &[segment, level] : levels)
        given[segment] = PhotoAnalysis::Plane(PhotoAnalysis::kPlaneCells, level);
    return PhotoAnalysis(planesOf(given), std::move(faces));
}

// The two classes must differ: with equal ones the map would keep only the first entry, and the
// right half would be 0 in every class.
PhotoAnalysis splitAnalysis(Segment left, Segment right, std::vector<Face> faces)
{
    constexpr int side = PhotoAnalysis::kPlaneSide;
    PhotoAnalysis::Plane l(PhotoAnalysis::kPlaneCells, 0.0f);
    PhotoAnalysis::Plane r(PhotoAnalysis::kPlaneCells, 0.0f);
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            (j < side / 2 ? l : r)[size_t(i * side + j)] = 1.0f;
    return PhotoAnalysis(planesOf({{left, l}, {right, r}}), std::move(faces));
}

Face faceIn(double x, double y, double w, double h)
{
    Face f{x, y, w, h, {}};
    f.landmarks[0] = {x + 0.3 * w, y + 0.4 * h};
    f.landmarks[1] = {x + 0.7 * w, y + 0.4 * h};
    f.landmarks[2] = {x + 0.5 * w, y + 0.6 * h};
    f.landmarks[3] = {x + 0.35 * w, y + 0.8 * h};
    f.landmarks[4] = {x + 0.65 * w, y + 0.8 * h};
    return f;
}

cv::Mat uniformImage(int width, int height, const cv::Vec3b &bgr)
{
    return cv::Mat(height, width, CV_8UC3, cv::Scalar(bgr[0], bgr[1], bgr[2]));
}

bool samePixels(const cv::Mat &a, const cv::Mat &b)
{
    // Size and type are compared first because cv::norm raises an error for images that do not
    // match. A largest difference of 0 then means that every channel of every pixel is equal.
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

// Painted from back to front, each shape covering what lies beneath it, so the order of the steps
// is part of the picture. Colours are in blue, green, red order.
cv::Mat portraitScene()
{
    constexpr int n = kSceneSide;
    cv::Mat image(n, n, CV_8UC3);
    // A repeating texture instead of a flat colour: blue stays within 120 to 159, green within 130
    // to 169, red within 140 to 179. At x = 10, y = 10 blue is 120 + 100 % 40 = 140.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            image.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(120 + (x * 7 + y * 3) % 40), uchar(130 + (x * 5 + y * 11) % 40),
                                                  uchar(140 + (x * 3 + y * 5) % 40));
    // The sky covers rows 0 to 31 and fades from blue 225 at the top to 194, while green and red
    // rise by the same 31 steps.
    for (int y = 0; y < n / 4; ++y)
        image.row(y).setTo(cv::Scalar(225 - y, 150 + y, 80 + y));
    cv::ellipse(image, cv::Point(96, 12), cv::Size(22, 8), 0, 0, 360, cv::Scalar(245, 245, 248), cv::FILLED);
    // The angles from 180 to 360 draw the upper half of the ellipse, as y grows downwards: the
    // hair spans rows 10 to 40.
    cv::ellipse(image, cv::Point(64, 40), cv::Size(34, 30), 0, 180, 360, cv::Scalar(40, 50, 70), cv::FILLED);
    for (int x = 40; x < 90; x += 7)
        cv::line(image, cv::Point(x, 14), cv::Point(x + 4, 34), cv::Scalar(190, 190, 195), 1);
    // Drawn after the hair, so the face covers its middle from row 26 down and leaves hair above
    // and at the sides.
    cv::ellipse(image, cv::Point(64, 58), cv::Size(26, 32), 0, 0, 360, cv::Scalar(150, 172, 212), cv::FILLED);
    for (const cv::Point eye : {cv::Point(54, 51), cv::Point(74, 51)}) {
        cv::ellipse(image, eye, cv::Size(6, 3), 0, 0, 360, cv::Scalar(205, 212, 226), cv::FILLED);
        cv::circle(image, eye, 2, cv::Scalar(60, 60, 200), cv::FILLED);
    }
    for (const cv::Point spot : {cv::Point(50, 64), cv::Point(78, 62), cv::Point(60, 74)})
        cv::circle(image, spot, 1, cv::Scalar(100, 110, 140), cv::FILLED);
    cv::ellipse(image, cv::Point(64, 77), cv::Size(8, 3), 0, 0, 360, cv::Scalar(198, 214, 226), cv::FILLED);
    cv::rectangle(image, cv::Rect(18, 88, 92, 16), cv::Scalar(140, 165, 205), cv::FILLED);
    cv::line(image, cv::Point(20, 93), cv::Point(31, 99), cv::Scalar(80, 60, 50), 2);
    // Stripes two rows high: rows 104 and 105 take the first colour, 106 and 107 the second, and
    // so on. The specks come afterwards, or the stripes would paint over them.
    for (int y = 104; y < n; ++y)
        image.row(y).setTo(y % 4 < 2 ? cv::Scalar(90, 60, 40) : cv::Scalar(110, 75, 50));
    for (const cv::Point speck : {cv::Point(40, 113), cv::Point(90, 118), cv::Point(64, 122)})
        image.at<cv::Vec3b>(speck) = cv::Vec3b(20, 20, 25);
    return image;
}

Face portraitSceneFace()
{
    // Has to fit the painted face. The eyes come out at 0.42 and 0.58 across and 0.4 down, which
    // on 128 pixels is about 54, 74 and 51, where portraitScene draws them; the mouth line at 0.6
    // is row 77, the teeth.
    return faceIn(0.3, 0.2, 0.4, 0.5);
}

PhotoAnalysis portraitSceneAnalysis()
{
    constexpr int side = PhotoAnalysis::kPlaneSide;
    std::map<Segment, PhotoAnalysis::Plane> planes;
    // The loop below writes by index, so each class needs its full-size plane beforehand.
    for (Segment s : kAllSegments)
        planes[s] = PhotoAnalysis::Plane(PhotoAnalysis::kPlaneCells, 0.0f);
    for (int i = 0; i < side; ++i) {
        // Half a cell is added to test the centre of the cell, which keeps the shapes symmetrical.
        const double y = (i + 0.5) / side;
        for (int j = 0; j < side; ++j) {
            const double x = (j + 0.5) / side;
            // The ellipse of the painted face in fractions: centre 0.5, 0.45 and radii 0.2, 0.25,
            // on 128 pixels about 64, 58 and 26, 32.
            const double fx = (x - 0.5) / 0.2;
            const double fy = (y - 0.45) / 0.25;
            Segment s = Segment::background;
            // The first match wins, so each cell belongs to exactly one class. At x = 0.5, y =
            // 0.69 fy is 0.96 and its square 0.92, so the chin stays face skin although the row
            // also lies in the body skin range.
            if (fx * fx + fy * fy < 1)
                s = y < 0.3 ? Segment::hair : Segment::faceSkin;
            else if (y >= 0.8 && x > 0.1 && x < 0.9)
                s = Segment::clothes;
            else if (y >= 0.68 && x > 0.12 && x < 0.88)
                s = Segment::bodySkin;
            else if (y >= 0.1 && y < 0.35 && std::abs(x - 0.5) < 0.28)
                s = Segment::hair;
            planes[s][size_t(i * side + j)] = 1.0f;
        }
    }
    return PhotoAnalysis(planesOf(planes), {portraitSceneFace()});
}

std::uint64_t pixelHash(const cv::Mat &image, double scale)
{
    cv::Mat bytes;
    // The conversion rounds and limits to 0 to 255: a mask value of 0.5 with scale 255 becomes
    // 128. Images that are already 8-bit ignore the scale.
    image.convertTo(bytes, CV_MAKETYPE(CV_8U, image.channels()), image.depth() == CV_8U ? 1 : scale);
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < bytes.rows; ++y) {
        // Going row by row leaves out any padding between rows, so a cut-out hashes like a
        // separate copy of it.
        const uchar *row = bytes.ptr<uchar>(y);
        for (size_t i = 0; i < bytes.cols * bytes.elemSize(); ++i)
            hash = (hash ^ row[i]) * 1099511628211ull;
    }
    return hash;
}

} // namespace lumivare::testing
