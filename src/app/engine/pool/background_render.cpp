/*
 * Turns a render request into a job and awaits its result without blocking the calling thread.
 * Previews and exports go to the worker pool when there is one and otherwise run the same render
 * in a one-off task; statistics need the pool.
 */
#include "engine/pool/background_render.h"

#include "base/errors.h"
#include "engine/one_off/one_off_task.h"
#include "engine/pool/engine_worker_pool.h"
#include "engine/render_io/editor_render.h"

namespace lumivare {

QCoro::Task<QByteArray> BackgroundRender::renderPreviewInBackground(QString path, Adjustments adjustments, int longSide,
                                                                    std::optional<LiquifyField> liquify,
                                                                    bool lowPriority)
{
    if (EngineWorkerPool *pool = EngineWorkerPool::instance()) {
        auto rendering = pool->run(PreviewJob{path, adjustments, longSide, std::move(liquify)}, lowPriority);
        QByteArray bytes = co_await rendering;
        co_return bytes;
    }
    // The closure owns its copies, so the field pointer passed to the render stays valid for the
    // whole call. lowPriority has no effect on this path.
    auto rendering = runOneOff([path, adjustments, longSide, liquify = std::move(liquify)] {
        return EditorRender::renderPreview(path, adjustments, longSide, liquify ? &*liquify : nullptr);
    });
    QByteArray bytes = co_await rendering;
    co_return bytes;
}

// The overlay is shared by pointer, not copied as a Watermark, so a FrameOverlay keeps its own
// apply.
QCoro::Task<> BackgroundRender::exportFileInBackground(QString path, Adjustments adjustments, QString outPath,
                                                       int maxSide, std::optional<QString> tracePath,
                                                       std::shared_ptr<const Watermark> watermark)
{
    if (EngineWorkerPool *pool = EngineWorkerPool::instance()) {
        // Designated initializers must keep the order in which ExportJob declares its members.
        auto exporting = pool->run(ExportJob{.path = path,
                                             .adjustments = adjustments,
                                             .outPath = outPath,
                                             .watermark = std::move(watermark),
                                             .maxSide = maxSide,
                                             .tracePath = tracePath});
        co_await exporting;
        co_return;
    }
    // The captured shared_ptr keeps the overlay alive until the export ends; the returned true
    // only marks completion and is discarded.
    auto exporting = runOneOff([=] {
        EditorRender::exportFile(path, adjustments, outPath, maxSide, tracePath, watermark.get());
        return true;
    });
    co_await exporting;
}

QCoro::Task<LabStats> BackgroundRender::editedStatsInBackground(QString path, Adjustments adjustments)
{
    EngineWorkerPool *pool = EngineWorkerPool::instance();
    // Thrown inside the coroutine, so the caller receives it by awaiting the task.
    if (!pool)
        throw StateError(QStringLiteral("Engine not started"));
    auto measuring = pool->run(EditedStatsJob{path, adjustments});
    const LabStats stats = co_await measuring;
    co_return stats;
}

} // namespace lumivare
