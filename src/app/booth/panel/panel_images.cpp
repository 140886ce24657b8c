/*
 * Decodes pictures on another thread at their display size. loadFitted hands the path and box to
 * decodeFitted and awaits the image; loadResourceFitted puts a cache keyed by resource and box in
 * front of it.
 */
#include "booth/panel/panel_images.h"

#include "base/off_thread.h"

#include <QHash>
#include <QImageReader>

#include <cmath>

namespace lumivare {

namespace {

QImage decodeFitted(const QString &path, const QSize &box)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && full.width() > 0 && full.height() > 0) {
        // Scales up as well as down. A 1200x800 picture in a 0x120 box gets 120/800 = 0.15 and is
        // read at 180x120; a 0x0 box keeps the scale at 1.
        double scale = 1;
        if (box.width() > 0 && box.height() > 0)
            scale = std::min(double(box.width()) / full.width(), double(box.height()) / full.height());
        else if (box.width() > 0)
            scale = double(box.width()) / full.width();
        else if (box.height() > 0)
            scale = double(box.height()) / full.height();
        // Very thin pictures could round to 0 on one side, so each side is at least 1. When the
        // size can't be read beforehand, this is skipped and the image comes at its full size.
        const QSize scaled(qMax(1, int(std::lround(full.width() * scale))),
                           qMax(1, int(std::lround(full.height() * scale))));
        reader.setScaledSize(scaled);
    }
    return reader.read();
}

} // namespace

QCoro::Task<QImage> loadFitted(QString path, QSize box)
{
    auto decoding = runOffThread([path, box] { return decodeFitted(path, box); });
    co_return co_await decoding;
}

QCoro::Task<QImage> loadResourceFitted(QString resource, QSize box)
{
    static QHash<QString, QImage> decoded;
    const QString key =
        resource + QLatin1Char('@') + QString::number(box.width()) + QLatin1Char('x') + QString::number(box.height());
    if (const auto found = decoded.constFind(key); found != decoded.constEnd())
        co_return *found;
    auto loading = loadFitted(resource, box);
    QImage image = co_await loading;
    // A failed decode is not cached, so the next call tries again.
    if (!image.isNull())
        decoded.insert(key, image);
    co_return image;
}

} // namespace lumivare
