#pragma once
// Row bands spread over OpenCV's thread pool. Per-pixel work that needs temporaries is done a
// band at a time so that they never cover more than one band; running the bands on the pool
// keeps that bound per thread while every core takes part.
//
// The pool is OpenCV's one TBB arena of cv::getNumThreads() threads. Renders on several engine
// workers at once put their bands into that same arena, so together they never run more pixel
// threads than it has.

#include <opencv2/core.hpp>

#include <algorithm>

namespace lumivare {

// Calls step(rows, scratch) for every band of at most bandRows rows of an image of `rows` rows.
// Bands run in parallel; each share of bands a pool thread takes is walked top down with one
// Scratch (default-constructed) of its own, so band buffers are reused and exist at most once
// per thread. step must touch only its own rows of anything it writes.
template <typename Scratch, typename Step>
void inParallelBands(int rows, int bandRows, const Step &step)
{
    if (rows <= 0)
        return;
    bandRows = std::max(1, bandRows);
    const int bands = (rows + bandRows - 1) / bandRows;
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range &range) {
        Scratch scratch{};
        for (int band = range.start; band < range.end; ++band)
            step(cv::Range(band * bandRows, std::min(rows, (band + 1) * bandRows)), scratch);
    });
}

// No band buffers.
struct NoScratch {};

} // namespace lumivare
