// What a photographer feels, measured end to end through the engine's worker pool on a 24 MP
// (6000 x 4000) JPEG generated here: a 1600-pixel preview of the typical look edit (decode,
// render, encode, answer on the UI thread), the full-size export of the same edit, and 48
// thumbnails through a thumbnail cache on the low-priority worker. BM_DecodeEncodeFloor is the
// floor under an export: the full decode of the same file plus the export's own TurboJPEG
// 4:4:4 quality-100 encode, on one thread. "xFloor" is each case's time over that floor.
#include "engine/pixels/cv_io.h"
#include "engine/pixels/jpeg_writer.h"
#include "engine/pixels/lut3d.h"
#include "engine/pool/engine_worker_pool.h"
#include "engine/thumbnails/thumbnail_cache.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <QCoro/QCoroFuture>

#include "look_edit.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cmath>
#include <exception>
#include <optional>

namespace {

using namespace lumivare;
using Clock = std::chrono::steady_clock;

QTemporaryDir &benchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The UI thread's event loop, which the pool's answers need.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "lumivare-bench";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv); // lives as long as the benchmark program
}

// Runs the task on this thread's event loop until it ends; rethrows its failure.
template <typename T>
T runToEnd(QCoro::Task<T> task)
{
    std::optional<T> value;
    std::exception_ptr failure;
    bool done = false;
    auto settle = [&](QCoro::Task<T> inner) -> QCoro::Task<> {
        try {
            value.emplace(co_await inner);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    };
    auto settling = settle(std::move(task));
    QEventLoop loop;
    while (!done)
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents); // sleeps until an event
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*value);
}

const QString &photoPath()
{
    static const QString path = [] {
        cv::Mat small(400, 600, CV_8UC3), image, grain(4000, 6000, CV_8UC3);
        cv::RNG random(7);
        random.fill(small, cv::RNG::UNIFORM, 0, 256);
        cv::resize(small, image, cv::Size(6000, 4000), 0, 0, cv::INTER_CUBIC);
        random.fill(grain, cv::RNG::UNIFORM, 0, 12); // some sensor-like detail for the codec
        image += grain;
        const QString file = benchFolder().filePath(QStringLiteral("photo-24mp.jpg"));
        cv::imwrite(file.toStdString(), image, {cv::IMWRITE_JPEG_QUALITY, 92});
        return file;
    }();
    return path;
}

using lumivare::bench::lookEdit;

EngineWorkerPool &pool()
{
    ensureApplication();
    static EngineWorkerPool *started = runToEnd(EngineWorkerPool::start(std::nullopt));
    return *started;
}

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds of one decode of the photo and its export encode, the fastest of three.
double floorSeconds()
{
    static const double best = [] {
        double fastest = 1e9;
        for (int i = 0; i < 3; ++i) {
            const auto start = Clock::now();
            const cv::Mat image = cv_io::readImage(photoPath().toStdString(), cv::IMREAD_COLOR);
            const auto bytes = encodeJpeg(image, {.quality = 100, .subsampling = ChromaSubsampling::S444});
            benchmark::DoNotOptimize(bytes->data());
            fastest = std::min(fastest, seconds(start));
        }
        return fastest;
    }();
    return best;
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
        results.push_back(cache.get(photoPath(), QStringLiteral("none|original|0|r%1|%2").arg(i).arg(round), lookEdit()));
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
