/*
 * Reads image files at the size a print needs and turns a finished page into JPEG bytes. Each read
 * opens the file through one helper that checks the header, works out the upright size and lets
 * the decoder do the scaling, which spares the memory of a full-size decode where the format
 * supports it. Sizes passed in and out are upright sizes; the helper converts them to the stored
 * orientation.
 */
#include "booth/core/print_images.h"

#include "base/errors.h"
#include "engine/pixels/jpeg_writer.h"
#include "l10n/tr.h"

#include <QFileInfo>
#include <QImageReader>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw FileSystemError(
        l10n::tr(QStringLiteral("Could not read the image {name}: {error}"),
                 {{QStringLiteral("name"), QFileInfo(path).fileName()}, {QStringLiteral("error"), reason}}));
}

// A reader of the file with EXIF orientation on; the stored size, and whether turning swaps it.
struct OpenImage {
    explicit OpenImage(const QString &path) : reader(path)
    {
        reader.setAutoTransform(true);
        stored = reader.size();
        if (!stored.isValid() || stored.isEmpty())
            fail(path, reader.errorString());
        // This flag bit is part of every quarter turn, with or without mirroring, and absent from
        // half turns and plain flips, so it tells exactly when width and height swap.
        turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    }
    QSize shown() const { return turned ? stored.transposed() : stored; }
    // The scaled size is the decoder's, before the turn.
    QImage readAt(const QString &path, QSize size)
    {
        // A photo stored as 4000 × 3000 and turned shows as 3000 × 4000; asking for 1500 × 2000
        // must therefore set 2000 × 1500.
        if (size != shown())
            reader.setScaledSize(turned ? size.transposed() : size);
        QImage image = reader.read();
        if (image.isNull())
            fail(path, reader.errorString());
        return image;
    }

    QImageReader reader;
    QSize stored;
    bool turned = false;
};

// ceil that ignores the last bits of a product that should have been whole.
int ceilWhole(double value)
{
    // A product of 1200.0000000001 gives 1200 instead of 1201.
    return int(std::ceil(value - 1e-9));
}

} // namespace

QSize imageSize(const QString &path)
{
    return OpenImage(path).shown();
}

QImage decodeCovering(const QString &path, QSizeF target)
{
    OpenImage image(path);
    const QSize full = image.shown();
    // The larger ratio makes both sides reach the target. A 4000 × 3000 photo for 1000 × 1000 uses
    // 1/3 and decodes at 1334 × 1000.
    const double scale = std::min(1.0, std::max(target.width() / full.width(), target.height() / full.height()));
    const QSize size(std::max(1, ceilWhole(full.width() * scale)), std::max(1, ceilWhole(full.height() * scale)));
    return image.readAt(path, size);
}

QImage decode(const QString &path, int width, int height)
{
    OpenImage image(path);
    return image.readAt(path, QSize(std::max(1, width), std::max(1, height)));
}

QByteArray encodeJpeg(const QImage &page)
{
    // The conversion fixes the byte order that the colour conversion below relies on; a null page
    // stays null and is refused.
    const QImage rgba = page.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.isNull())
        throw StateError(l10n::tr(QStringLiteral("Could not encode the strip")));
    // A view of the QImage's pixels; the QImage stays their owner.
    const cv::Mat view(rgba.height(), rgba.width(), CV_8UC4, const_cast<uchar *>(rgba.constBits()),
                       size_t(rgba.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(view, bgr, cv::COLOR_RGBA2BGR);
    // The argument is a cv::Mat, so this calls the JPEG writer's overload, not this function
    // again.
    const auto encoded = encodeJpeg(bgr, JpegOptions{.quality = kPrintJpegQuality});
    if (!encoded)
        throw StateError(l10n::tr(QStringLiteral("Could not encode the strip")));
    return QByteArray(reinterpret_cast<const char *>(encoded->data()), qsizetype(encoded->size()));
}

} // namespace lumivare
