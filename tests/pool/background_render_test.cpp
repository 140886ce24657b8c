// The render entry points of the UI thread, before and after the process's pool has started.
// One test, since the pool, once started, stays for the rest of the process.
#include "pool_files.h"
#include "support/event_loop.h"

#include "base/errors.h"
#include "engine/pool/background_render.h"
#include "engine/pool/engine_worker_pool.h"

#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// Bytes that OpenCV cannot decode give an empty image of size 0 x 0, so the comparison at the
// caller fails.
cv::Size jpegSize(const QByteArray &bytes)
{
    const std::vector<uchar> data(bytes.begin(), bytes.end());
    return cv::imdecode(data, cv::IMREAD_COLOR).size();
}

TEST(BackgroundRender, RunsOneOffTasksUntilThePoolStartsThenUsesIt)
{
    PhotoFolder folder;
    const QString photo = folder.photo(QStringLiteral("photo.jpg"), 640, 480);
    const Adjustments edit{.exposure = 0.3};

    ASSERT_EQ(EngineWorkerPool::instance(), nullptr);
    // 320 is the long side: 640 x 480 shrinks by half to 320 x 240. The export below passes 0 and
    // keeps the full size.
    EXPECT_EQ(jpegSize(await(BackgroundRender::renderPreviewInBackground(photo, edit, 320))), cv::Size(320, 240));
    await(BackgroundRender::exportFileInBackground(photo, edit, folder.path(QStringLiteral("one-off.jpg")), 0));
    EXPECT_EQ(cv::imread(folder.path(QStringLiteral("one-off.jpg")).toStdString()).size(), cv::Size(640, 480));
    // Previews and exports work without the pool, but statistics are refused with a StateError.
    try {
        await(BackgroundRender::editedStatsInBackground(photo, edit));
        FAIL() << "statistics without the pool";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Engine not started"));
    }

    EngineWorkerPool *pool = await(EngineWorkerPool::start(std::nullopt));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(EngineWorkerPool::instance(), pool);
    // A second start hands back the running pool instead of making another.
    EXPECT_EQ(await(EngineWorkerPool::start(std::nullopt)), pool);

    auto thumbnail = BackgroundRender::renderPreviewInBackground(photo, edit, 100, std::nullopt, true);
    // Read before the await, while the job is still pending. The thumbnail flag puts it in the
    // third count; the export further down lands in the first, by which time the thumbnail has
    // left the counts.
    EXPECT_EQ(pool->pendingCounts(), (std::array<int, 3>{0, 0, 1}));
    // 640 x 480 with a long side of 100 gives a height of 100 * 480 / 640 = 75.
    EXPECT_EQ(jpegSize(await(std::move(thumbnail))), cv::Size(100, 75));

    auto exporting =
        BackgroundRender::exportFileInBackground(photo, edit, folder.path(QStringLiteral("pooled.jpg")), 320);
    EXPECT_EQ(pool->pendingCounts(), (std::array<int, 3>{1, 0, 0}));
    await(std::move(exporting));
    EXPECT_EQ(cv::imread(folder.path(QStringLiteral("pooled.jpg")).toStdString()).size(), cv::Size(320, 240));

    EXPECT_EQ(await(BackgroundRender::editedStatsInBackground(photo, edit)).toList().size(), 6);
}

} // namespace
