#pragma once
// The per-pixel steps of the render pipeline that follow one another (look, tone, colour,
// clarity, vignette, grain), run together band by band: each band of rows goes through every
// step while it is in the cache, and the bands are spread over OpenCV's thread pool. The steps
// are those of the whole-image operations, so the result is theirs; the band temporaries exist
// once per pool thread.

#include "engine/model/adjustments.h"
#include "engine/pixels/lut3d.h"

#include <opencv2/core.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace lumivare {

struct BandScratch;

class BandPass {
public:
    // Rows per band: the colour step's temporaries of a band of a 6000-pixel-wide photo stay
    // within a core's cache.
    static constexpr int kBandRows = 16;

    BandPass();
    ~BandPass();

    // Steps run in the order they are added. The tone table, when not empty, is folded into
    // the look's pass over the pixels.
    void look(std::shared_ptr<const Lut3d> table, double amount, const cv::Mat &tone);
    void tone(const cv::Mat &table);
    void color(const Adjustments &adjustments);
    // Reads the photo's grey levels when added: add it before any step that changes the photo,
    // or to a pass of its own.
    void clarity(const cv::Mat &photo, double amount);
    // Draws the grain noise from the calling thread's generator when added.
    void vignette(cv::Size photo, double amount);
    void grain(cv::Size photo, double amount);

    bool empty() const { return steps_.empty(); }

    // Every step on every band of the image, in place.
    void run(cv::Mat &image) const;

private:
    using Step = std::function<void(cv::Mat &band, const cv::Range &rows, BandScratch &scratch)>;
    std::vector<Step> steps_;
};

} // namespace lumivare
