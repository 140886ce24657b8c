#pragma once
// The rendered previews of one screen (look cards, photo tiles, big photos): a small
// least-recently-used map of JPEG results and a queue that lets only a few renders run at once,
// so rebuilding a screen never starts one render per tile again. Owned by the screen state
// that makes it; all bookkeeping runs on the UI thread, the renders in the engine.

#include "engine/model/adjustments.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QString>

#include <QCoro/QCoroTask>

#include <deque>
#include <functional>
#include <list>
#include <memory>

namespace lumivare {

struct ThumbnailCacheOptions {
    int capacity = 120;  // entries kept
    int concurrency = 3; // renders in flight at once
    int size = 360;      // pixels on the long side of the renders (smaller photos are not enlarged)

    // The caches for large images of the kiosk and event pages.
    static ThumbnailCacheOptions largeImages() { return {.capacity = 24, .concurrency = 1, .size = 1600}; }
};

class ThumbnailCache : public QObject {
    Q_OBJECT

public:
    // Renders the photo with the adjustments at `size` pixels: JPEG bytes.
    using Renderer = std::function<QCoro::Task<QByteArray>(QString path, Adjustments adjustments, int size)>;

    // Without a renderer the previews come from the engine's low-priority worker.
    explicit ThumbnailCache(ThumbnailCacheOptions options = {}, Renderer renderer = {}, QObject *parent = nullptr);
    // Renders in flight still complete their results; queued ones fail.
    ~ThumbnailCache() override;

    // The preview of the photo under the key path + "|" + stamp; the stamp stands for
    // everything besides the path that changes the picture. A held key answers its result,
    // pending or finished, and becomes the most recently used; two calls with one key share one
    // render even when their adjustments differ. A failed render is forgotten, so the next
    // call renders again.
    QFuture<QByteArray> get(const QString &path, const QString &stamp, const Adjustments &adjustments);

    const ThumbnailCacheOptions &options() const { return options_; }
    int entryCount() const { return static_cast<int>(entries_.size()); }
    int runningCount() const { return running_; }
    int queuedCount() const { return static_cast<int>(queue_.size()); }

    // BackgroundRender::renderPreviewInBackground at low priority.
    static Renderer lowPriorityPreviews();

private:
    struct Entry {
        QString key;
        quint64 ticket; // tells a re-made entry of the same key from the one a render was for
        QFuture<QByteArray> result;
    };
    struct Job {
        QString key;
        quint64 ticket;
        QString path;
        Adjustments adjustments;
        std::shared_ptr<QPromise<QByteArray>> promise;
    };

    void pump();
    QCoro::Task<> render(Job job);
    void forget(const QString &key, quint64 ticket);

    ThumbnailCacheOptions options_;
    Renderer renderer_;
    std::list<Entry> entries_; // least recently used first
    QHash<QString, std::list<Entry>::iterator> index_;
    std::deque<Job> queue_;
    int running_ = 0;
    quint64 nextTicket_ = 0;
};

} // namespace lumivare
