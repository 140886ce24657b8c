/*
 * Makes a finished ID photo in one pass from pixels to JPEG bytes. The person is blended onto the
 * background colour, then one affine map scales, turns and places the head in the size's pixel
 * grid. Two or more copies are laid out on a white sheet, and the encoded bytes get their print
 * density patched into the header. No state is kept between calls; the size's millimetres drive
 * both the photo and the sheet.
 */
#include "vision/tools/id_photo.h"

#include "base/errors.h"
#include "vision/photo_analysis.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <numbers>
#include <vector>

namespace lumivare {

namespace {

// Where the face box puts the top of the head, above the box's top, as a share of its height.
constexpr double kHeadAboveBox = 0.45;
constexpr double kPersonFeather = 0.002;
constexpr int kJpegQuality = 95;
const cv::Scalar kSheetColour(255, 255, 255);
const cv::Scalar kGuideColour(200, 200, 200);

// Left unrounded, so that sheet() rounds each position once and errors do not add up from slot to
// slot.
double dotsOf(double millimetres)
{
    return millimetres / kMillimetresPerInch * kIdDotsPerInch;
}

} // namespace

// OpenCV wants blue, green, red, and the alpha is dropped: 0xFF336699 becomes (153, 102, 51).
cv::Scalar IdPhoto::scalar(quint32 argb)
{
    return cv::Scalar(argb & 0xFF, (argb >> 8) & 0xFF, (argb >> 16) & 0xFF);
}

cv::Mat IdPhoto::single(const cv::Mat &image, const PhotoAnalysis &analysis, const IdPhotoSpec &spec,
                        quint32 background, double angle)
{
    CV_Assert(!image.empty() && image.type() == CV_8UC3);
    const std::optional<Face> found = analysis.mainFace();
    if (!found)
        throw Error(QString::fromLatin1(kNoFaceFound));
    const Face &face = *found;
    const int W = image.cols, H = image.rows;
    const cv::Scalar fill = scalar(background);

    // The person on the plain background; without the class planes the whole photo is kept.
    const cv::Mat person =
        analysis.segmented()
            ? analysis.mask({Segment::hair, Segment::bodySkin, Segment::faceSkin, Segment::clothes, Segment::other}, W,
                            H, kPersonFeather)
            : cv::Mat(H, W, CV_32F, cv::Scalar(1));
    cv::Mat person3, photo;
    cv::merge(std::vector<cv::Mat>{person, person, person}, person3);
    image.convertTo(photo, CV_32F);
    // Weight 1 keeps the photo's pixel, 0 gives the background, and the feathered edge mixes the
    // two. The work stays in float until the final conversion, so it is rounded to bytes only
    // once.
    const cv::Mat plane(image.size(), CV_32FC3, fill);
    const cv::Mat composite = plane + (photo - plane).mul(person3);

    // Scale the head to its share of the height, centre the face across, and turn about the
    // face centre.
    const int pw = spec.pixelWidth(), ph = spec.pixelHeight();
    const double top = (face.y - kHeadAboveBox * face.h) * H;
    const double chin = (face.y + face.h) * H;
    // Output pixels per photo pixel: a photo 600 high with a headRatio of 0.60 and a head of 900
    // pixels gives 360 / 900 = 0.4.
    const double k = spec.headRatio * ph / (chin - top);
    const double cx = (face.x + face.w / 2) * W, cy = (face.y + face.h / 2) * H;
    // With y pointing down, a positive theta turns clockwise on screen, so the minus makes a
    // positive angle turn the head counterclockwise.
    const double theta = -angle * std::numbers::pi / 180;
    const double c = std::cos(theta) * k, s = std::sin(theta) * k;
    // The target of the face centre: half way across, and as far down as puts the top of an
    // unturned head at topMargin.
    const double dx = pw / 2.0, dy = k * (cy - top) + spec.topMargin * ph;
    // The last column is chosen so that (cx, cy) lands exactly on (dx, dy) whatever the turn and
    // scale.
    const cv::Matx23d map(c, -s, dx - (c * cx - s * cy), s, c, dy - (s * cx + c * cy));

    cv::Mat warped, result;
    cv::warpAffine(composite, warped, map, cv::Size(pw, ph), cv::INTER_AREA, cv::BORDER_CONSTANT, fill);
    warped.convertTo(result, CV_8UC3);
    return result;
}

IdSheetLayout IdPhoto::sheetLayout(const IdPhotoSpec &spec, int count)
{
    IdSheetLayout layout;
    // At least one copy keeps columns above 0 for the division below. A 35 x 45 mm size fits 2 x
    // 3, so 20 copies become 6, and 5 copies take 2 columns and (5 + 1) / 2 = 3 rows.
    layout.count = std::clamp(count, 1, spec.sheetColumns() * spec.sheetRows());
    layout.columns = std::min(spec.sheetColumns(), layout.count);
    layout.rows = (layout.count + layout.columns - 1) / layout.columns;
    return layout;
}

cv::Mat IdPhoto::sheet(const cv::Mat &photo, const IdPhotoSpec &spec, int count)
{
    cv::Mat sheet(kIdSheetHeight, kIdSheetWidth, CV_8UC3, kSheetColour);
    const IdSheetLayout layout = sheetLayout(spec, count);
    const double e = dotsOf(spec.widthMm), g = dotsOf(spec.heightMm), gap = dotsOf(kIdSheetGapMm);
    // Centres the used grid, not the full one: two columns of 35 mm take 862.2 dots and leave
    // 168.9 on each side.
    const double left = (kIdSheetWidth - (layout.columns * e + (layout.columns - 1) * gap)) / 2;
    const double top = (kIdSheetHeight - (layout.rows * g + (layout.rows - 1) * gap)) / 2;
    for (int i = 0; i < layout.count; ++i) {
        const int column = i % layout.columns, row = i / layout.columns;
        const int x = int(std::lround(column * (e + gap) + left));
        const int y = int(std::lround(row * (g + gap) + top));
        // The slot shares the sheet's pixels, and its size and type match the photo, so copyTo
        // writes straight into the sheet.
        cv::Mat slot = sheet(cv::Rect(x, y, photo.cols, photo.rows));
        photo.copyTo(slot);
        // The cutting guide runs one pixel outside the photo and covers none of it.
        cv::rectangle(sheet, cv::Rect(x - 1, y - 1, photo.cols + 2, photo.rows + 2), kGuideColour, 1, cv::LINE_8);
    }
    return sheet;
}

QByteArray IdPhoto::withDpi(QByteArray bytes)
{
    const auto at = [&bytes](int i) { return static_cast<unsigned char>(bytes.at(i)); };
    // Bytes are patched only when the JFIF segment comes directly after the start marker;
    // otherwise they go back unchanged. The size check covers the highest index written, 17.
    if (bytes.size() <= 18 || at(2) != 0xFF || at(3) != 0xE0 || bytes.mid(6, 4) != "JFIF")
        return bytes;
    bytes[13] = 1; // density in dots per inch
    bytes[14] = 0x01;
    bytes[15] = 0x2C; // 300 across
    bytes[16] = 0x01;
    bytes[17] = 0x2C; // 300 down
    return bytes;
}

QByteArray IdPhoto::render(const cv::Mat &image, const PhotoAnalysis &analysis, const IdPhotoSpec &spec,
                           quint32 background, int copies, double angle)
{
    const cv::Mat photo = single(image, analysis, spec, background, angle);
    const cv::Mat output = copies < 2 ? photo : sheet(photo, spec, copies);
    std::vector<uchar> encoded;
    bool ok = false;
    // Encoding can fail by exception or by answering false; both end in the same Error.
    try {
        ok = cv::imencode(".jpg", output, encoded, {cv::IMWRITE_JPEG_QUALITY, kJpegQuality});
    } catch (const cv::Exception &) {
        ok = false;
    }
    if (!ok || encoded.empty())
        throw Error(QString::fromLatin1(kIdEncodeFailed));
    // QByteArray copies the data here, so the result outlives the vector.
    return withDpi(QByteArray(reinterpret_cast<const char *>(encoded.data()), qsizetype(encoded.size())));
}

} // namespace lumivare
