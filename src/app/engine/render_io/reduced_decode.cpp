// Preview decodes of JPEG photos through TurboJPEG: the camera's embedded EXIF thumbnail for an
// unedited photo when it is large enough, else the photo at the smallest DCT scale (n/8) that
// still covers the request. The entropy decoding is the same whatever the scale, but the inverse
// DCT, the colour conversion and the shrink after it all work on the reduced image.
#include "engine/render_io/editor_render.h"

#include "engine/pixels/cv_io.h"
#include "engine/pixels/jpeg_reader.h"
#include "engine/render/editor_engine.h"
#include "engine/render_io/render_sizes.h"

#include <QFileInfo>

#include <cmath>

namespace lumivare {

namespace {

bool hasJpegExtension(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpe");
}

// A thumbnail stands in for the photo only when it covers the request and shows the whole
// photo: cameras that pad a 3:2 photo into a 4:3 thumbnail add black bars.
bool thumbnailCovers(const cv::Mat &thumbnail, cv::Size stored, int orientation, int longSide)
{
    if (thumbnail.empty() || stored.empty() || render_sizes::longSide(thumbnail) < longSide)
        return false;
    const cv::Size upright = orientation >= 5 ? cv::Size(stored.height, stored.width) : stored;
    const double aspect = static_cast<double>(upright.width) / upright.height;
    const double thumbnailAspect = static_cast<double>(thumbnail.cols) / thumbnail.rows;
    return std::abs(thumbnailAspect / aspect - 1) < 0.02;
}

} // namespace

EditorRender::ReducedDecode EditorRender::reducedJpegDecode(const QString &path, int longSide, bool edited)
{
    const QString source = EditorEngine::sourceFor(path);
    if (longSide <= 0 || !hasJpegExtension(source))
        return {};
    const std::optional<std::vector<std::uint8_t>> bytes = cv_io::readFileBytes(source.toStdString());
    if (!bytes)
        return {};
    const cv::Size stored = jpegSize(*bytes);
    if (stored.empty())
        return {};
    const JpegExif exif = readJpegExif(*bytes);
    const cv::Size upright = exif.orientation >= 5 ? cv::Size(stored.height, stored.width) : stored;
    if (!edited && !exif.thumbnail.empty()) {
        cv::Mat thumbnail = decodeJpegAtLeast(exif.thumbnail, 0, exif.orientation);
        if (thumbnailCovers(thumbnail, stored, exif.orientation, longSide))
            return {std::move(thumbnail), upright};
    }
    cv::Mat image = decodeJpegAtLeast(*bytes, longSide, exif.orientation);
    if (image.empty())
        return {};
    return {std::move(image), upright};
}

} // namespace lumivare
