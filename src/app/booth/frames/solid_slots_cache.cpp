/*
 * Works out which slots a frame image covers and remembers the answer as a future in a
 * process-wide table. The key joins path, modification time, size and slot list, so a changed file
 * or layout is computed afresh.
 */
#include "booth/frames/solid_slots_cache.h"

#include "base/off_thread.h"
#include "booth/core/print_images.h"
#include "booth/frames/frame_image_pixels.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

constexpr double kPreviewWidth = 480;

QSet<int> computeSolidSlots(const QString &framePath, int width, int height, const QList<QRectF> &slotRects)
{
    try {
        if (width <= 0 || height <= 0)
            return {};
        // A 1200 x 1800 frame gets scale 0.4 and is decoded at 480 x 720; narrower frames are not
        // enlarged. The lower bound of 1 keeps a very flat frame from rounding to no height.
        const double scale = std::min(1.0, kPreviewWidth / width);
        const QImage decoded = decode(framePath, std::max(1, int(std::lround(width * scale))),
                                      std::max(1, int(std::lround(height * scale))));
        const double factor = double(decoded.width()) / width; // the same on both axes
        const QList<int> covered = coveredSlots(decoded, slotRects, factor);
        return QSet<int>(covered.begin(), covered.end());
    } catch (...) {
        return {};
    }
}

QString rectsText(const QList<QRectF> &slotRects)
{
    QStringList parts;
    // Seventeen significant digits tell any two different doubles apart, so differing slot lists
    // get differing keys.
    for (const QRectF &slot : slotRects)
        parts.append(QStringLiteral("%1,%2,%3,%4")
                         .arg(slot.x(), 0, 'g', 17)
                         .arg(slot.y(), 0, 'g', 17)
                         .arg(slot.width(), 0, 'g', 17)
                         .arg(slot.height(), 0, 'g', 17));
    return parts.join(u';');
}

QHash<QString, QFuture<QSet<int>>> &cache()
{
    static QHash<QString, QFuture<QSet<int>>> results;
    return results;
}

} // namespace

QCoro::Task<QSet<int>> solidSlotsOf(QString framePath, int width, int height, QList<QRectF> slotRects)
{
    auto stat = runOffThread([framePath]() {
        const QDateTime modified = QFileInfo(framePath).lastModified();
        // A missing file gets -1 and thus a key of its own.
        return modified.isValid() ? modified.toMSecsSinceEpoch() : qint64(-1);
    });
    const qint64 modified = co_await stat;
    const QString key = framePath + u'|' + QString::number(modified) + u'|' + QString::number(width) + u'x' +
                        QString::number(height) + u'|' + rectsText(slotRects);
    // No wait may come between this lookup and the insert: that is how a second caller finds the
    // running future instead of starting another. The future is copied out because a later insert
    // can invalidate the iterator.
    auto found = cache().constFind(key);
    QFuture<QSet<int>> result;
    if (found != cache().constEnd()) {
        result = *found;
    } else {
        result = QtConcurrent::run(computeSolidSlots, framePath, width, height, slotRects);
        cache().insert(key, result);
    }
    QSet<int> covered = co_await result;
    co_return covered;
}

} // namespace lumivare
