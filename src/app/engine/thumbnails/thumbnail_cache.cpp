/*
 * Hands out futures for rendered previews and feeds them from a bounded set of coroutines. A new
 * key gets an entry in the list and a job in the queue; both carry one ticket, and the job's
 * promise completes the entry's future. pump() moves jobs into render() while slots are free, and
 * a finished render gives its slot back and pumps again as long as the cache lives. The index
 * holds iterators into the list, so the two must change together.
 */
#include "engine/thumbnails/thumbnail_cache.h"

#include "base/errors.h"
#include "engine/pool/background_render.h"

#include <QPointer>

#include <exception>

namespace lumivare {

ThumbnailCache::ThumbnailCache(ThumbnailCacheOptions options, Renderer renderer, QObject *parent)
    : QObject(parent), options_(options), renderer_(renderer ? std::move(renderer) : lowPriorityPreviews())
{
}

ThumbnailCache::~ThumbnailCache()
{
    for (Job &job : queue_) {
        job.promise->setException(std::make_exception_ptr(StateError(QStringLiteral("Thumbnail cache closed"))));
        job.promise->finish();
    }
}

ThumbnailCache::Renderer ThumbnailCache::lowPriorityPreviews()
{
    return [](QString path, Adjustments adjustments, int size) {
        return BackgroundRender::renderPreviewInBackground(std::move(path), std::move(adjustments), size, std::nullopt,
                                                           true);
    };
}

QFuture<QByteArray> ThumbnailCache::get(const QString &path, const QString &stamp, const Adjustments &adjustments)
{
    const QString key = path + QLatin1Char('|') + stamp;
    if (const auto held = index_.constFind(key); held != index_.constEnd()) {
        // splice relinks the node without invalidating iterators, so the one in index_ stays
        // right.
        entries_.splice(entries_.end(), entries_, *held);
        return entries_.back().result;
    }

    auto promise = std::make_shared<QPromise<QByteArray>>();
    promise->start();
    const QFuture<QByteArray> result = promise->future();
    const quint64 ticket = nextTicket_++;
    entries_.push_back(Entry{key, ticket, result});
    index_.insert(key, std::prev(entries_.end()));
    queue_.push_back(Job{key, ticket, path, adjustments, promise});

    // An evicted entry still renders and completes its result; only the map forgets it.
    while (static_cast<int>(entries_.size()) > options_.capacity) {
        // The key is read from the entry, so the index goes first. With capacity 0 the new entry
        // itself leaves here, yet the caller still gets its future.
        index_.remove(entries_.front().key);
        entries_.pop_front();
    }
    pump();
    return result;
}

void ThumbnailCache::pump()
{
    while (running_ < options_.concurrency && !queue_.empty()) {
        // Counted and dequeued before the start, because a render that finishes without suspending
        // calls pump() from inside this loop.
        ++running_;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        auto rendering = render(std::move(job)); // runs on by itself; ends in pump() again
    }
}

void ThumbnailCache::forget(const QString &key, quint64 ticket)
{
    // If ticket 0 was evicted and the key asked for again as ticket 1, a late failure of 0 must
    // leave the entry of 1 alone.
    const auto held = index_.find(key);
    if (held == index_.end() || (*held)->ticket != ticket)
        return;
    entries_.erase(*held);
    index_.erase(held);
}

QCoro::Task<> ThumbnailCache::render(Job job)
{
    QPointer<ThumbnailCache> self(this);
    std::exception_ptr failure;
    try {
        auto rendering = renderer_(job.path, job.adjustments, options_.size);
        QByteArray bytes = co_await rendering;
        job.promise->addResult(bytes);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Forgotten before the promise completes, so a caller that reacts to the failure by asking
        // again starts a new render.
        if (self)
            self->forget(job.key, job.ticket);
        job.promise->setException(failure);
    }
    job.promise->finish();
    if (!self)
        co_return;
    --self->running_;
    self->pump();
}

} // namespace lumivare
