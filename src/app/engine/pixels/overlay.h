#pragma once
// The overlays drawn on an export after all edits: a watermark PNG at one of nine places, and a
// photo frame PNG with a transparent window stretched over the whole photo. Plain values: the
// export service builds them on the UI thread and the export job carries copies to its worker.

#include <opencv2/core.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumivare {

// The nine places of a watermark, row by row; stored as its number 0..8.
enum class WatermarkPosition {
    topLeft,
    topCentre,
    topRight,
    middleLeft,
    centre,
    middleRight,
    bottomLeft,
    bottomCentre,
    bottomRight,
};

class Watermark {
public:
    Watermark() = default;
    Watermark(std::vector<std::uint8_t> image, WatermarkPosition place, double width, double alpha)
        : png(std::move(image)), position(place), size(width), opacity(alpha)
    {
    }
    virtual ~Watermark() = default;
    Watermark(const Watermark &) = default;
    Watermark &operator=(const Watermark &) = default;

    // Draws into an 8-bit BGR image in place; any other image, or a PNG without 8-bit alpha,
    // draws nothing. A position that is none of the nine (a stored number outside 0..8) throws
    // std::out_of_range.
    virtual void apply(cv::Mat &image) const;

    std::vector<std::uint8_t> png; // PNG with alpha
    WatermarkPosition position = WatermarkPosition::bottomRight;
    double size = 0;    // width as a fraction of the photo's width
    double opacity = 0; // 0..1
};

class FrameOverlay : public Watermark {
public:
    // The inherited watermark fields mirror `watermark` (an empty PNG at the bottom right, size 0
    // and opacity 0 without one); drawing uses only `frame` and `watermark`.
    FrameOverlay(std::vector<std::uint8_t> framePng, std::optional<Watermark> mark);

    // The frame (a failure is logged and skipped), then the watermark (its failure propagates).
    void apply(cv::Mat &image) const override;

    std::vector<std::uint8_t> frame;
    std::optional<Watermark> watermark;
};

} // namespace lumivare
