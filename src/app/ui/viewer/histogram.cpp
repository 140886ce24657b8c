/*
 * Decodes an encoded preview at reduced size on another thread and sorts its pixels into bins.
 * of() does the waiting and count() the arithmetic, which also works alone on a decoded image.
 */
#include "ui/viewer/histogram.h"

#include "base/errors.h"
#include "base/off_thread.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>

namespace lumivare::ui {

namespace {

// Bounds the work to a few tens of thousands of pixels whatever the preview size.
constexpr int kDecodeWidth = 160;

Histogram decodeAndCount(const QByteArray &encoded)
{
    QBuffer buffer;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    // 6000 x 4000 is read as 160 x 106. A strip of 20000 x 100 would come to height 0, hence the
    // minimum of 1. If the format does not tell its size, the picture is read at full size.
    if (full.width() > 0 && full.height() > 0)
        reader.setScaledSize(QSize(kDecodeWidth, std::max(1, full.height() * kDecodeWidth / full.width())));
    const QImage image = reader.read();
    if (image.isNull())
        throw Error(QStringLiteral("The preview could not be decoded: %1").arg(reader.errorString()));
    return Histogram::count(image);
}

} // namespace

QCoro::Task<Histogram> Histogram::of(QByteArray encoded)
{
    // The task is named: GCC destroys a temporary inside a co_await expression twice.
    QCoro::Task<Histogram> counting = runOffThread([encoded] { return decodeAndCount(encoded); });
    Histogram histogram = co_await std::move(counting);
    co_return histogram;
}

Histogram Histogram::count(const QImage &image)
{
    Histogram histogram;
    // This format fixes the byte order as red, green, blue, alpha on every platform.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar *pixel = rgba.constScanLine(y);
        for (int x = 0; x < rgba.width(); ++x, pixel += 4) {
            const int r = pixel[0], g = pixel[1], b = pixel[2];
            ++histogram.red[r / 4];
            ++histogram.green[g / 4];
            ++histogram.blue[b / 4];
            // The weights add up to 256, and 1024 is 256 * 4, so white gives 65280 / 1024 = 63,
            // the last bin.
            ++histogram.luminance[(54 * r + 183 * g + 19 * b) / 1024];
        }
    }
    return histogram;
}

int Histogram::peak() const
{
    int peak = 0;
    for (const Counts *channel : {&red, &green, &blue, &luminance})
        peak = std::max(peak, *std::max_element(channel->begin(), channel->end()));
    return peak;
}

} // namespace lumivare::ui
