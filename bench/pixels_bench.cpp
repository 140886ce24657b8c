// The engine's pixel baseline on one 24 MP (6000 x 4000) BGR photo: look table, grain, vignette
// and clarity beside a plain copy of the same image (the memory-bandwidth floor). Argument 1 runs
// on one thread (cv::setNumThreads(1)), argument 0 on OpenCV's default thread count.
#include "engine/pixels/effects.h"
#include "engine/pixels/lut3d.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>

namespace {

using lumivare::Finish;
using lumivare::Lut3d;

// Built on the first call, which each benchmark makes before its timed loop, and then shared;
// benchmarks that edit in place must work on a clone.
const cv::Mat &photo()
{
    static const cv::Mat image = lumivare::bench::syntheticPhoto(cv::Size(6000, 4000), 7);
    return image;
}

using lumivare::bench::Threads;

void reportPixels(benchmark::State &state, const cv::Mat &image)
{
    // One image per iteration: 6000 x 4000 x 3 = 72,000,000 bytes, the same for the floor and the
    // effects, so their rates compare directly.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(image.total() * image.elemSize()));
    // Reads the count in force now, so the caller's Threads object must still be alive.
    state.counters["threads"] = cv::getNumThreads();
}

void BM_CopyFloor(benchmark::State &state)
{
    const Threads threads(state);
    // Allocated ahead with the photo's size and type, so copyTo reuses this buffer and the loop
    // times no allocation.
    cv::Mat target(photo().size(), photo().type());
    for (auto _ : state) {
        photo().copyTo(target);
        benchmark::DoNotOptimize(target.data);
    }
    reportPixels(state, target);
}

void BM_LutApply(benchmark::State &state)
{
    const Threads threads(state);
    // The same curves as the look in lookPath(), but used from memory; generating it stays outside
    // the timed loop.
    const Lut3d look = Lut3d::generate([](double r, double g, double b) {
        return std::array<double, 3>{std::pow(r, 0.8), 0.1 + 0.8 * g, b * b};
    });
    cv::Mat image = photo().clone();
    for (auto _ : state) {
        // The image is not reset between iterations, so each pass works on the previous result; a
        // fresh clone here would add a copy to the measured time.
        Lut3d::applyInPlace(look, image, 0.8);
        benchmark::DoNotOptimize(image.data);
    }
    reportPixels(state, image);
}

void BM_Grain(benchmark::State &state)
{
    const Threads threads(state);
    cv::Mat image = photo().clone();
    for (auto _ : state) {
        Finish::grain(image, 0.5);
        benchmark::DoNotOptimize(image.data);
    }
    reportPixels(state, image);
}

void BM_Vignette(benchmark::State &state)
{
    const Threads threads(state);
    cv::Mat image = photo().clone();
    for (auto _ : state) {
        Finish::vignette(image, 0.5);
        benchmark::DoNotOptimize(image.data);
    }
    reportPixels(state, image);
}

void BM_Clarity(benchmark::State &state)
{
    const Threads threads(state);
    cv::Mat image = photo().clone();
    for (auto _ : state) {
        Finish::clarity(image, 0.5);
        benchmark::DoNotOptimize(image.data);
    }
    reportPixels(state, image);
}

} // namespace

// Real time, because OpenCV's worker threads do part of the work at argument 0 and the main
// thread's CPU time would leave that out.
BENCHMARK(BM_CopyFloor)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LutApply)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Grain)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Vignette)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Clarity)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
