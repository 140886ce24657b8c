/*
 * Resizes one-channel images without holding large intermediates. BandResize works out the source
 * indices and weights of both axes once, in its constructor; rows() then scales the needed source
 * rows horizontally into scratch and blends those vertically into the band. areaShrunkGrey is
 * separate: it converts single source rows to grey as it needs them and sums them by the cell
 * weights of areaTaps.
 */
#include "engine/pixels/band_resize.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

// OpenCV's cubic kernel (A = -0.75) at the fraction x of the way between taps 1 and 2.
void cubicWeights(float x, float *w)
{
    constexpr float A = -0.75f;
    w[0] = ((A * (x + 1) - 5 * A) * (x + 1) + 8 * A) * (x + 1) - 4 * A;
    w[1] = ((A + 2) * x - (A + 3)) * x * x + 1;
    w[2] = ((A + 2) * (1 - x) - (A + 3)) * (1 - x) * (1 - x) + 1;
    // Taken as the remainder so that the four weights add up to 1. At x = 0.5 they are -0.09375,
    // 0.59375, 0.59375 and -0.09375; the negative ones let a result overshoot the source's range.
    w[3] = 1.f - w[0] - w[1] - w[2];
}

// The source cells that area averaging gives each target index, and their weights, as resize
// INTER_AREA lays them out for shrinking: a partial first cell, whole cells, a partial last.
struct AreaTaps {
    std::vector<int> begin; // target index d owns the taps [begin[d], begin[d + 1])
    std::vector<int> source;
    std::vector<float> weight;
};

// Shrinking 5 cells to 2 gives a scale of 2.5. Target 0 takes cells 0, 1 and 2 with weights 0.4,
// 0.4 and 0.2, target 1 takes cells 2, 3 and 4 with 0.2, 0.4 and 0.4, and begin is [0, 3, 6].
AreaTaps areaTaps(int sourceLength, int targetLength)
{
    const double scale = 1.0 / (static_cast<double>(targetLength) / sourceLength);
    AreaTaps taps;
    auto add = [&](int source, double weight) {
        taps.source.push_back(source);
        taps.weight.push_back(static_cast<float>(weight));
    };
    for (int d = 0; d < targetLength; ++d) {
        taps.begin.push_back(static_cast<int>(taps.source.size()));
        const double from = d * scale, to = from + scale;
        // The divisor is the length really covered, which is cut short when the last target cell
        // would pass the end of the source.
        const double cell = std::min(scale, sourceLength - from);
        int first = cvCeil(from), last = cvFloor(to);
        // At the far edge to can equal sourceLength, which is no valid index. The last source cell
        // is then added by the partial-cell branch below, with a full share.
        last = std::min(last, sourceLength - 1);
        first = std::min(first, last);
        // The tolerance drops slivers that come only from rounding in d * scale.
        if (first - from > 1e-3)
            add(first - 1, (first - from) / cell);
        for (int s = first; s < last; ++s)
            add(s, 1.0 / cell);
        if (to - last > 1e-3)
            add(last, std::min(std::min(to - last, 1.0), cell) / cell);
    }
    // One closing entry, so that begin[d + 1] also exists for the last target index.
    taps.begin.push_back(static_cast<int>(taps.source.size()));
    return taps;
}

template <typename T>
void scaleRowOf(const T *source, int taps, const std::vector<int> &index, const std::vector<float> &weight, int width,
                float *out)
{
    const int *i = index.data();
    const float *w = weight.data();
    if (taps == 2) {
        for (int x = 0; x < width; ++x, i += 2, w += 2)
            out[x] = source[i[0]] * w[0] + source[i[1]] * w[1];
    } else {
        for (int x = 0; x < width; ++x, i += 4, w += 4)
            out[x] = source[i[0]] * w[0] + source[i[1]] * w[1] + source[i[2]] * w[2] + source[i[3]] * w[3];
    }
}

} // namespace

BandResize::BandResize(const cv::Mat &source, cv::Size size, int interpolation)
    : source_(source), size_(size), taps_(interpolation == cv::INTER_CUBIC ? 4 : 2)
{
    CV_Assert(!source.empty() && source.channels() == 1 && (source.depth() == CV_8U || source.depth() == CV_16U));
    CV_Assert(interpolation == cv::INTER_LINEAR || interpolation == cv::INTER_CUBIC);
    CV_Assert(size.width > 0 && size.height > 0);
    // axis() reads taps_, so the initialiser list has to set it first.
    x_ = axis(source.cols, size.width);
    y_ = axis(source.rows, size.height);
}

BandResize::Axis BandResize::axis(int sourceLength, int targetLength) const
{
    // The mapping of resize: the centre of target pixel d sits at (d + 0.5) x scale - 0.5.
    const double scale = 1.0 / (static_cast<double>(targetLength) / sourceLength);
    Axis axis;
    axis.index.resize(static_cast<std::size_t>(targetLength) * taps_);
    axis.weight.resize(axis.index.size());
    // Linear from 4 to 8 pixels, d = 3: f is 1.25, so s = 1 and the weights 0.75 and 0.25 fall on
    // pixels 1 and 2. At d = 0, f is -0.25 and s = -1; both indices clamp to 0, which repeats the
    // edge pixel.
    for (int d = 0; d < targetLength; ++d) {
        float f = static_cast<float>((d + 0.5) * scale - 0.5);
        const int s = cvFloor(f);
        f -= static_cast<float>(s);
        float *w = &axis.weight[static_cast<std::size_t>(d) * taps_];
        int *index = &axis.index[static_cast<std::size_t>(d) * taps_];
        if (taps_ == 4) {
            cubicWeights(f, w);
        } else {
            w[0] = 1.f - f;
            w[1] = f;
        }
        // The position lies between the two middle taps: linear starts at s, cubic one pixel
        // before it.
        const int first = s - (taps_ / 2 - 1);
        for (int k = 0; k < taps_; ++k)
            index[k] = std::clamp(first + k, 0, sourceLength - 1);
    }
    return axis;
}

void BandResize::scaleRow(int sourceRow, float *out) const
{
    if (source_.depth() == CV_8U)
        scaleRowOf(source_.ptr<std::uint8_t>(sourceRow), taps_, x_.index, x_.weight, size_.width, out);
    else
        scaleRowOf(source_.ptr<std::uint16_t>(sourceRow), taps_, x_.index, x_.weight, size_.width, out);
}

// The result is not rounded or clamped, so cubic output may lie below 0 or above the source's
// maximum. An empty range fails the assertion.
void BandResize::rows(const cv::Range &rows, cv::Mat &out, cv::Mat &scratch) const
{
    CV_Assert(rows.start >= 0 && rows.end <= size_.height && rows.start < rows.end);
    // The source rows the band's taps reach, each scaled horizontally once.
    const int *firstTaps = &y_.index[static_cast<std::size_t>(rows.start) * taps_];
    const int *lastTaps = &y_.index[static_cast<std::size_t>(rows.end - 1) * taps_];
    // Source indices never decrease from one output row to the next, so the first row's lowest tap
    // and the last row's highest tap bound the whole band. For 4 rows scaled linearly to 8, band
    // [2, 4) needs source rows 0 to 2.
    const int low = *std::min_element(firstTaps, firstTaps + taps_);
    const int high = *std::max_element(lastTaps, lastTaps + taps_);
    // create() keeps the present buffer when size and type already match, so reusing scratch
    // between equal bands saves allocations.
    scratch.create(high - low + 1, size_.width, CV_32F);
    for (int s = low; s <= high; ++s)
        scaleRow(s, scratch.ptr<float>(s - low));

    out.create(rows.size(), size_.width, CV_32F);
    for (int y = rows.start; y < rows.end; ++y) {
        const int *index = &y_.index[static_cast<std::size_t>(y) * taps_];
        const float *w = &y_.weight[static_cast<std::size_t>(y) * taps_];
        float *o = out.ptr<float>(y - rows.start);
        if (taps_ == 2) {
            // Scratch row 0 holds source row low, hence the subtraction. At an edge both pointers
            // may name the same row.
            const float *a = scratch.ptr<float>(index[0] - low), *b = scratch.ptr<float>(index[1] - low);
            for (int x = 0; x < size_.width; ++x)
                o[x] = a[x] * w[0] + b[x] * w[1];
        } else {
            const float *a = scratch.ptr<float>(index[0] - low), *b = scratch.ptr<float>(index[1] - low);
            const float *c = scratch.ptr<float>(index[2] - low), *d = scratch.ptr<float>(index[3] - low);
            for (int x = 0; x < size_.width; ++x)
                o[x] = a[x] * w[0] + b[x] * w[1] + c[x] * w[2] + d[x] * w[3];
        }
    }
}

cv::Mat areaShrunkGrey(const cv::Mat &bgr, cv::Size size)
{
    CV_Assert(bgr.type() == CV_8UC3 && size.width > 0 && size.height > 0);
    // areaTaps lays out cells for shrinking only, so enlarging on either side is left to OpenCV.
    if (size.width > bgr.cols || size.height > bgr.rows) {
        cv::Mat grey, shrunk;
        cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
        cv::resize(grey, shrunk, size, 0, 0, cv::INTER_AREA);
        return shrunk;
    }
    const AreaTaps across = areaTaps(bgr.cols, size.width);
    const AreaTaps down = areaTaps(bgr.rows, size.height);
    cv::Mat shrunk(size, CV_8U);
    cv::parallel_for_(cv::Range(0, size.height), [&](const cv::Range &range) {
        // Each parallel range has its own row buffers and writes only its own output rows, so no
        // lock is needed.
        cv::Mat grey(1, bgr.cols, CV_8U);
        std::vector<float> sums(static_cast<std::size_t>(size.width));
        for (int y = range.start; y < range.end; ++y) {
            std::fill(sums.begin(), sums.end(), 0.0f);
            for (int t = down.begin[y]; t < down.begin[y + 1]; ++t) {
                // The row buffer already has the right size and type, so cvtColor fills it in
                // place. A source row shared by two output rows is converted once for each.
                cv::cvtColor(bgr.row(down.source[t]), grey, cv::COLOR_BGR2GRAY);
                const std::uint8_t *g = grey.ptr<std::uint8_t>();
                const float rowWeight = down.weight[t];
                for (int x = 0; x < size.width; ++x) {
                    float sum = 0;
                    for (int k = across.begin[x]; k < across.begin[x + 1]; ++k)
                        sum += g[across.source[k]] * across.weight[k];
                    sums[x] += sum * rowWeight;
                }
            }
            std::uint8_t *out = shrunk.ptr<std::uint8_t>(y);
            // Rounding to a grey level, with clamping to 0..255, happens only here, after both
            // directions are summed.
            for (int x = 0; x < size.width; ++x)
                out[x] = cv::saturate_cast<std::uint8_t>(sums[x]);
        }
    });
    return shrunk;
}

} // namespace lumivare
