// The thumbnail cache with renders the test completes by hand: shared renders, the recency
// order, forgotten failures and the bound on renders in flight.
#include "support/event_loop.h"

#include "base/errors.h"
#include "engine/thumbnails/thumbnail_cache.h"

#include <QCoro/QCoroFuture>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// Makes a task of a future, for the renderer's return type and for await(). The future is taken by
// value so that it lives in the coroutine while that is suspended; a failed future throws again at
// co_await.
QCoro::Task<QByteArray> resultOf(QFuture<QByteArray> future)
{
    QByteArray bytes = co_await future;
    co_return bytes;
}

// The cache gets renderer(), which starts no work but records each request with an open promise.
// finish(i) then completes the i-th recorded render, so a test decides when and in which order
// renders end, and renders.size() tells how many the cache asked for.
class ThumbnailCacheTest : public ::testing::Test {
protected:
    // A render left open fails, so that no result is left waiting after the test.
    ~ThumbnailCacheTest() override
    {
        for (const Render &render : renders) {
            if (render.promise->future().isFinished())
                continue;
            render.promise->setException(std::make_exception_ptr(Error(QStringLiteral("not rendered"))));
            render.promise->finish();
        }
        // Delivers the failures while the recorded renders still exist, since members are
        // destroyed only after this body.
        drainEvents();
    }

    // The promise is shared because QPromise cannot be copied. The record must hold on to it: a
    // promise destroyed before it finished cancels its future.
    struct Render {
        QString path;
        double exposure;
        int size;
        std::shared_ptr<QPromise<QByteArray>> promise;
    };

    ThumbnailCache::Renderer renderer()
    {
        return [this](QString path, Adjustments adjustments, int size) {
            auto promise = std::make_shared<QPromise<QByteArray>>();
            promise->start();
            renders.push_back({path, adjustments.exposure, size, promise});
            return resultOf(promise->future());
        };
    }

    // Completes the render and lets every result that hangs on it arrive.
    void finish(std::size_t index, const QByteArray &bytes = {}, bool fail = false)
    {
        // at() throws when the cache has not asked for that render yet, instead of touching memory
        // outside the list.
        QPromise<QByteArray> &promise = *renders.at(index).promise;
        if (fail)
            promise.setException(std::make_exception_ptr(Error(QStringLiteral("Unsupported or unreadable image"))));
        else
            promise.addResult(bytes);
        promise.finish();
        drainEvents();
    }

    // The key text is the same for each call, so requests for one path share a key even when their
    // exposure differs.
    QFuture<QByteArray> get(ThumbnailCache &cache, const char *path, double exposure = 0)
    {
        return cache.get(QString::fromLatin1(path), QStringLiteral("none|original|0|r0"),
                         Adjustments{.exposure = exposure});
    }

    std::vector<Render> renders;
};

TEST_F(ThumbnailCacheTest, TwoEqualRequestsShareOneRender)
{
    ThumbnailCache cache({}, renderer());
    QFuture<QByteArray> first = get(cache, "/p/a.jpg", 0.1);
    QFuture<QByteArray> second = get(cache, "/p/a.jpg", 0.9); // other adjustments, same key
    ASSERT_EQ(renders.size(), 1u);
    // The render ran with the first request's 0.1; the second request joined it, and its 0.9 was
    // not used.
    EXPECT_EQ(renders[0].exposure, 0.1);
    EXPECT_EQ(renders[0].size, 360);

    finish(0, "jpeg-a");
    EXPECT_EQ(await(resultOf(first)), QByteArray("jpeg-a"));
    EXPECT_EQ(await(resultOf(second)), QByteArray("jpeg-a"));
    // Asked after the render is finished, so this answer comes from the stored entry, and the
    // count below stays at one.
    EXPECT_EQ(await(resultOf(get(cache, "/p/a.jpg"))), QByteArray("jpeg-a"));
    EXPECT_EQ(renders.size(), 1u);
}

TEST_F(ThumbnailCacheTest, ForgetsTheLeastRecentlyUsedBeyondItsCapacity)
{
    // Three renders may run at once, so none of the three paths has to wait in the queue behind an
    // open one.
    ThumbnailCache cache({.capacity = 2, .concurrency = 3}, renderer());
    for (const char *path : {"A", "B", "A", "C"})
        get(cache, path);
    // Four requests make three renders, as the second "A" joins the open one. It also makes A more
    // recent than B, so C, the third entry where two fit, pushes out B.
    ASSERT_EQ(renders.size(), 3u); // A, B, C
    for (std::size_t i = 0; i < 3; ++i)
        finish(i, renders[i].path.toLatin1());
    EXPECT_EQ(cache.entryCount(), 2);

    EXPECT_EQ(await(resultOf(get(cache, "A"))), QByteArray("A"));
    EXPECT_EQ(await(resultOf(get(cache, "C"))), QByteArray("C"));
    EXPECT_EQ(renders.size(), 3u);
    get(cache, "B"); // B was the least recently used
    ASSERT_EQ(renders.size(), 4u);
    EXPECT_EQ(renders[3].path, QStringLiteral("B"));
}

TEST_F(ThumbnailCacheTest, AFailedRenderIsNotRemembered)
{
    ThumbnailCache cache({}, renderer());
    QFuture<QByteArray> failed = get(cache, "K");
    finish(0, {}, true);
    EXPECT_THROW(await(resultOf(failed)), Error);
    EXPECT_EQ(cache.entryCount(), 0);

    // A remembered failure would be answered here without a second render.
    QFuture<QByteArray> again = get(cache, "K");
    ASSERT_EQ(renders.size(), 2u);
    finish(1, "ok");
    EXPECT_EQ(await(resultOf(again)), QByteArray("ok"));
}

TEST_F(ThumbnailCacheTest, RunsAtMostItsConcurrencyInRequestOrder)
{
    ThumbnailCache cache({.capacity = 120, .concurrency = 1, .size = 1600}, renderer());
    for (const char *path : {"1", "2", "3"})
        get(cache, path);
    // Of three requests one runs and two wait. Each finish() also drains the events, so the next
    // render has started by the time it returns.
    ASSERT_EQ(renders.size(), 1u);
    EXPECT_EQ(cache.queuedCount(), 2);
    finish(0);
    ASSERT_EQ(renders.size(), 2u);
    EXPECT_EQ(renders[1].path, QStringLiteral("2"));
    EXPECT_EQ(renders[1].size, 1600);
    finish(1);
    ASSERT_EQ(renders.size(), 3u);
    EXPECT_EQ(renders[2].path, QStringLiteral("3"));
    finish(2);
    // The queue is used up, and the finished renders have given back their places.
    EXPECT_EQ(cache.runningCount(), 0);
}

} // namespace
