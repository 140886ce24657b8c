#pragma once
// Helpers shared by the benchmark files.

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace lumivare::bench {

// A smooth synthetic photo of the given size: random colours at a tenth of the size,
// enlarged, so that it compresses and filters like a real picture.
inline cv::Mat syntheticPhoto(cv::Size size, int seed)
{
    cv::Mat small(size.height / 10, size.width / 10, CV_8UC3), full;
    cv::RNG(seed).fill(small, cv::RNG::UNIFORM, 0, 256);
    cv::resize(small, full, size, 0, 0, cv::INTER_CUBIC);
    return full;
}

// Sets OpenCV's thread count for one benchmark run (argument 0: OpenCV's default) and restores
// it afterwards.
class Threads {
public:
    explicit Threads(const benchmark::State &state) : saved_(cv::getNumThreads())
    {
        cv::setNumThreads(state.range(0) == 0 ? -1 : static_cast<int>(state.range(0)));
    }
    ~Threads() { cv::setNumThreads(saved_); }
    Threads(const Threads &) = delete;
    Threads &operator=(const Threads &) = delete;

private:
    int saved_;
};

} // namespace lumivare::bench
