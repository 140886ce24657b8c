/*
 * Blends a watermark and a photo frame into an 8-bit BGR photo in place. Both PNGs pass through
 * one decoder and end in the same alpha blend, which writes through a view of the photo. The
 * watermark is scaled and placed once; the frame is stretched over the photo band by band.
 */
#include "engine/pixels/overlay.h"

#include "base/errors.h"
#include "engine/pixels/effects.h"
#include "engine/pixels/export_log.h"

#include <QDebug>
#include <QString>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lumivare {

namespace {

// An 8-bit BGRA image from PNG bytes, or an empty matrix.
cv::Mat decodeBgra(const std::vector<std::uint8_t> &png)
{
    if (png.empty())
        return {};
    cv::Mat image = cv::imdecode(png, cv::IMREAD_UNCHANGED);
    // IMREAD_UNCHANGED keeps the file's own channels and depth, so a PNG without alpha or with
    // 16-bit channels is turned away here.
    if (image.empty() || image.channels() != 4 || image.depth() != CV_8U)
        return {};
    return image;
}

// region = region + (colour - region) * alpha, per channel; alpha is CV_32F of 0..1.
void blendInto(cv::Mat &region, const cv::Mat &colour, const cv::Mat &alpha)
{
    cv::Mat base, top;
    region.convertTo(base, CV_32FC3);
    colour.convertTo(top, CV_32FC3);
    const cv::Mat alphas[] = {alpha, alpha, alpha};
    cv::Mat alpha3;
    cv::merge(alphas, 3, alpha3);
    cv::Mat difference;
    cv::subtract(top, base, difference);
    cv::multiply(difference, alpha3, difference);
    cv::add(base, difference, base);
    // Base 100, colour 200 and alpha 0.25 give 125. The region already has this size and type, so
    // its buffer is kept and the result lands in the photo.
    base.convertTo(region, CV_8UC3);
}

int roundToInt(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

void Watermark::apply(cv::Mat &image) const
{
    if (image.empty() || image.type() != CV_8UC3)
        return;
    const cv::Mat mark = decodeBgra(png);
    if (mark.empty())
        return;
    const int width = image.cols, height = image.rows;
    const int margin = roundToInt(std::min(width, height) * 0.03);
    // The cap at the photo's width comes last, so it wins over the minimum of 8. A 4000x3000
    // photo, size 0.2 and a 400x100 mark give margin 90, w 800 and h 200.
    const int w = std::min(std::max(roundToInt(width * size), 8), width);
    const int h = std::min(std::max(roundToInt(static_cast<double>(w) * mark.rows / mark.cols), 2), height);

    const int place = static_cast<int>(position);
    if (place < 0 || place > 8)
        throw std::out_of_range("watermark position " + std::to_string(place) + " is outside 0..8");
    const int columnChoices[] = {margin, (width - w) / 2, width - w - margin};
    const int rowChoices[] = {margin, (height - h) / 2, height - h - margin};
    // Place 8 is column 2, row 2: 4000 - 800 - 90 = 3110 in that example. A mark as wide as the
    // photo is moved to column 0, so the rectangle stays inside the image.
    const int column = std::clamp(columnChoices[place % 3], 0, width - w);
    const int row = std::clamp(rowChoices[place / 3], 0, height - h);

    cv::Mat small;
    cv::resize(mark, small, cv::Size(w, h), 0, 0, cv::INTER_AREA);
    cv::Mat planes[4];
    cv::split(small, planes);
    cv::Mat colour;
    cv::merge(planes, 3, colour);
    cv::Mat alpha;
    planes[3].convertTo(alpha, CV_32F, opacity / 255.0);
    cv::Mat region = image(cv::Rect(column, row, w, h));
    blendInto(region, colour, alpha);
}

// The base is initialised first and copies the mark, so the later move into the member does not
// empty it.
FrameOverlay::FrameOverlay(std::vector<std::uint8_t> framePng, std::optional<Watermark> mark)
    : Watermark(mark ? *mark : Watermark({}, WatermarkPosition::bottomRight, 0, 0)), frame(std::move(framePng)),
      watermark(std::move(mark))
{
}

void FrameOverlay::apply(cv::Mat &image) const
{
    try {
        Finish::frame(image, frame);
    } catch (const std::exception &error) {
        qCDebug(lcExport).noquote() << QStringLiteral("frame skipped: ") + errorText(error);
    }
    if (watermark)
        watermark->apply(image);
}

bool Finish::frame(cv::Mat &image, const std::vector<std::uint8_t> &png)
{
    if (image.empty() || image.type() != CV_8UC3)
        return false;
    const cv::Mat frameImage = decodeBgra(png);
    if (frameImage.empty())
        return false;
    const int width = image.cols, height = image.rows;
    const double sx = static_cast<double>(width) / frameImage.cols;
    const double sy = static_cast<double>(height) / frameImage.rows;
    for (int offset = 0; offset < height; offset += kBandRows) {
        const int rows = std::min(kBandRows, height - offset);
        // The shift aligns pixel centres: at sx = 4 source column 0 lands at 1.5, the middle of
        // columns 0..3. Subtracting offset makes the band's first row its row 0.
        const cv::Mat m = (cv::Mat_<double>(2, 3) << sx, 0, sx / 2 - 0.5, 0, sy, sy / 2 - 0.5 - offset);
        cv::Mat part;
        cv::warpAffine(frameImage, part, m, cv::Size(width, rows), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
        cv::Mat planes[4];
        cv::split(part, planes);
        double largest = 0;
        cv::minMaxLoc(planes[3], nullptr, &largest);
        // A band that is transparent throughout, as inside the frame's window, would not change
        // the photo, so its blend is skipped.
        if (largest > 0) {
            cv::Mat colour;
            cv::merge(planes, 3, colour);
            cv::Mat alpha;
            planes[3].convertTo(alpha, CV_32F, 1.0 / 255.0);
            cv::Mat region = image.rowRange(offset, offset + rows);
            blendInto(region, colour, alpha);
        }
    }
    return true;
}

} // namespace lumivare
