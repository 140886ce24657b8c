// The render pipeline on one 24 MP (6000 x 4000) photo: a neutral edit, a typical look edit,
// and the look edit with clarity. The time is that of apply alone (not the copy it is handed,
// nor releasing its result), over a fixed number of runs: an unedited photo costs next to
// nothing, so a time budget would mean endless untimed copies. "xCopyFloor" is that time over
// one plain copy of the same image with the same thread count (what BM_CopyFloor measures,
// the memory-bandwidth floor). Argument 1 runs on one thread, 0 on OpenCV's default.
#include "engine/pixels/lut3d.h"
#include "engine/render/editor_engine.h"

#include <QFile>
#include <QTemporaryDir>

#include "bench_support.h"
#include "look_edit.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

using lumivare::Adjustments;
using lumivare::EditorEngine;
using lumivare::HslBand;
using lumivare::Lut3d;
using Clock = std::chrono::steady_clock;

const cv::Mat &photo()
{
    static const cv::Mat image = lumivare::bench::syntheticPhoto(cv::Size(6000, 4000), 7);
    return image;
}

using lumivare::bench::lookEdit;
using lumivare::bench::lookPath;

using lumivare::bench::Threads;

// Seconds of the fastest of a few copies of the photo into a ready target.
double copySeconds()
{
    cv::Mat target(photo().size(), photo().type());
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        photo().copyTo(target);
        benchmark::DoNotOptimize(target.data);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

void renderBenchmark(benchmark::State &state, const Adjustments &adjustments)
{
    const Threads threads(state);
    const double floor = copySeconds();
    Lut3d::load(lookPath().toStdString()); // the worker's cache is warm after its first render
    double rendering = 0;
    for (auto _ : state) {
        cv::Mat image = photo().clone(); // apply takes the image over
        const auto start = Clock::now();
        cv::Mat result = EditorEngine::apply(std::move(image), adjustments);
        benchmark::DoNotOptimize(result.data);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        rendering += seconds;
    }
    state.counters["xCopyFloor"] = rendering / static_cast<double>(state.iterations()) / floor;
    state.counters["threads"] = cv::getNumThreads();
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(photo().total() * photo().elemSize()));
}

void BM_RenderNeutral(benchmark::State &state)
{
    renderBenchmark(state, Adjustments{});
}

void BM_RenderLook(benchmark::State &state)
{
    renderBenchmark(state, lookEdit());
}

void BM_RenderLookClarity(benchmark::State &state)
{
    renderBenchmark(state, lookEdit().copyWith({.clarity = 0.4}));
}

} // namespace

BENCHMARK(BM_RenderNeutral)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_RenderLook)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_RenderLookClarity)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
