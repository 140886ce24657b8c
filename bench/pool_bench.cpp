// What a photographer feels, measured end to end through the engine's worker pool on a 24 MP
// (6000 x 4000) JPEG generated here: a 1600-pixel preview of the typical look edit (decode,
// render, encode, answer on the UI thread), the full-size export of the same edit, and 48
// thumbnails through a thumbnail cache on the low-priority worker. BM_DecodeEncodeFloor is the
// floor under an export: the full decode of the same file plus the export's own TurboJPEG
// 4:4:4 quality-100 encode, on one thread. "xFloor" is each case's time over that floor.
#include "engine/pixels/cv_io.h"
#include "engine/pixels/jpeg_writer.h"
#include "engine/pool/engine_worker_pool.h"
#include "engine/thumbnails/thumbnail_cache.h"

#include <QFile>

#include <QCoro/QCoroFuture>

#include "look_edit.h"
#include "pool_support.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cmath>
#include <exception>
#include <optional>

namespace {

using namespace lumivare;
using namespace lumivare::bench;

using lumivare::bench::lookEdit;

EngineWorkerPool &pool()
{
    ensureApplication();
    static EngineWorkerPool *started = runToEnd(EngineWorkerPool::start(std::nullopt));
    return *started;
}

void reportRatio(benchmark::State &state, double total)
{
    state.counters["xFloor"] = total / static_cast<double>(state.iterations()) / floorSeconds();
}

void BM_DecodeEncodeFloor(benchmark::State &state)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const cv::Mat image = cv_io::readImage(photoPath().toStdString(), cv::IMREAD_COLOR);
        const auto bytes = encodeJpeg(image, {.quality = 100, .subsampling = ChromaSubsampling::S444});
        benchmark::DoNotOptimize(bytes->data());
        const double s = seconds(start);
        state.SetIterationTime(s);
        total += s;
    }
    reportRatio(state, total);
}

void BM_PreviewEndToEnd(benchmark::State &state)
{
    EngineWorkerPool &engine = pool();
    runToEnd(engine.run(PreviewJob{photoPath(), lookEdit(), 1600})); // the worker's look cache is warm
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const QByteArray bytes = runToEnd(engine.run(PreviewJob{photoPath(), lookEdit(), 1600}));
        benchmark::DoNotOptimize(bytes.data());
        const double s = seconds(start);
        state.SetIterationTime(s);
        total += s;
    }
    reportRatio(state, total);
}

void BM_ExportEndToEnd(benchmark::State &state)
{
    EngineWorkerPool &engine = pool();
    int count = 0;
    double total = 0;
    for (auto _ : state) {
        const QString out = benchFolder().filePath(QStringLiteral("export-%1.jpg").arg(count++));
        const auto start = Clock::now();
        runToEnd(engine.run(ExportJob{.path = photoPath(), .adjustments = lookEdit(), .outPath = out}));
        const double s = seconds(start);
        state.SetIterationTime(s);
        total += s;
        QFile::remove(out);
    }
    reportRatio(state, total);
}

QCoro::Task<int> renderThumbnails(ThumbnailCache &cache, int round)
{
    std::vector<QFuture<QByteArray>> results;
    // One file under 48 stamps: each is its own render, as 48 files already in the page cache.
    for (int i = 0; i < 48; ++i)
        results.push_back(
            cache.get(photoPath(), QStringLiteral("none|original|0|r%1|%2").arg(i).arg(round), lookEdit()));
    int bytes = 0;
    for (QFuture<QByteArray> &result : results) {
        const QByteArray jpeg = co_await result;
        bytes += static_cast<int>(jpeg.size());
    }
    co_return bytes;
}

void BM_Thumbnails48(benchmark::State &state)
{
    pool();
    int round = 0;
    double total = 0;
    for (auto _ : state) {
        ThumbnailCache cache; // 360 pixels, 3 in flight, on the low-priority worker
        const auto start = Clock::now();
        benchmark::DoNotOptimize(runToEnd(renderThumbnails(cache, round++)));
        const double s = seconds(start);
        state.SetIterationTime(s);
        total += s;
    }
    reportRatio(state, total);
}

} // namespace

BENCHMARK(BM_DecodeEncodeFloor)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PreviewEndToEnd)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ExportEndToEnd)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Thumbnails48)->Unit(benchmark::kMillisecond)->UseManualTime();
