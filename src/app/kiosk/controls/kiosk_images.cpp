/*
 * Decodes pictures away from the UI thread and works out where they sit in their boxes. Both path
 * decoders share one routine that asks the reader for the final size up front, so a large photo
 * need not be kept at full size. Resource pictures go through the same route and are then kept in
 * a static hash, which has no lock and so belongs to one thread.
 */
#include "kiosk/controls/kiosk_images.h"

#include "base/off_thread.h"

#include <QHash>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

// A width above 0 wins over the box; with neither, the picture keeps its size. 6000x4000 at width
// 1200 gives scale 0.2 and 1200x800. Each side is at least 1, so a very thin picture does not
// round to nothing. An unknown size gives an invalid result.
QSize scaledTo(const QSize &full, int width, const QSize &box)
{
    if (!full.isValid() || full.isEmpty())
        return {};
    double scale = 1;
    if (width > 0)
        scale = double(width) / full.width();
    else if (box.width() > 0 && box.height() > 0)
        scale = std::min(double(box.width()) / full.width(), double(box.height()) / full.height());
    else if (box.width() > 0)
        scale = double(box.width()) / full.width();
    else if (box.height() > 0)
        scale = double(box.height()) / full.height();
    return {std::max(1, int(std::lround(full.width() * scale))), std::max(1, int(std::lround(full.height() * scale)))};
}

QImage decode(QImageReader &reader, int width, const QSize &box)
{
    reader.setAutoTransform(true);
    QSize full = reader.size();
    // The size before the orientation tag turns the picture: a turned one swaps its sides.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        full.transpose();
    const QSize wanted = scaledTo(full, width, box);
    if (wanted.isValid()) {
        QSize scaled = wanted;
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            scaled.transpose();
        // The reader scales before it turns, so the size goes in with the file's own sides. A
        // 6000x4000 file tagged as turned counts as 4000x6000; width 1200 makes that 1200x1800,
        // passed here as 1800x1200. The Rotate90 bit is also set for a turn by 270.
        reader.setScaledSize(scaled);
    }
    return reader.read();
}

} // namespace

// For a 400x200 image in a 100x100 box, sx is 0.25 and sy 0.5: cover takes 0.5 and gives 200x100
// starting at x -50, contain takes 0.25 and gives 100x50 starting at y 25.
QRectF fittedRect(const QSizeF &image, const QRectF &box, KioskFit fit)
{
    if (image.isEmpty() || box.isEmpty())
        return box;
    const qreal sx = box.width() / image.width();
    const qreal sy = box.height() / image.height();
    qreal scale = 1;
    switch (fit) {
    case KioskFit::fill:
        return box;
    case KioskFit::cover:
        scale = std::max(sx, sy);
        break;
    case KioskFit::contain:
        scale = std::min(sx, sy);
        break;
    case KioskFit::scaleDown:
        scale = std::min<qreal>({sx, sy, 1});
        break;
    }
    const QSizeF size = image * scale;
    return {box.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

void drawFitted(QPainter &painter, const QImage &image, const QRectF &box, KioskFit fit, bool mirrored)
{
    if (image.isNull() || box.isEmpty())
        return;
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (mirrored) {
        // Maps x to 2 * centre - x, so in a box from 0 to 100 the point 10 lands on 90 and the box
        // stays in place.
        painter.translate(box.center().x(), 0);
        painter.scale(-1, 1);
        painter.translate(-box.center().x(), 0);
    }
    painter.drawImage(fittedRect(QSizeF(image.size()), box, fit), image);
    painter.restore();
}

QCoro::Task<QImage> decodeAtWidth(QString path, int width)
{
    auto decoding = runOffThread([path, width] {
        QImageReader reader(path);
        return decode(reader, width, {});
    });
    co_return co_await decoding;
}

QCoro::Task<QImage> decodeInto(QString path, QSize box)
{
    auto decoding = runOffThread([path, box] {
        QImageReader reader(path);
        return decode(reader, 0, box);
    });
    co_return co_await decoding;
}

QCoro::Task<QImage> decodeBytes(QByteArray bytes)
{
    auto decoding = runOffThread([bytes] {
        QImage image;
        image.loadFromData(bytes);
        return image;
    });
    co_return co_await decoding;
}

QCoro::Task<QImage> decodeResource(QString resource, QSize box)
{
    static QHash<QString, QImage> decoded;
    const QString key =
        resource + QLatin1Char('@') + QString::number(box.width()) + QLatin1Char('x') + QString::number(box.height());
    if (const auto found = decoded.constFind(key); found != decoded.constEnd())
        co_return *found;
    auto decoding = decodeInto(resource, box);
    QImage image = co_await decoding;
    // A failed decode is not kept, so a later request tries again.
    if (!image.isNull())
        decoded.insert(key, image);
    co_return image;
}

} // namespace lumivare
