#pragma once
// The liquify edit of one photo: a coarse grid of displacements (at most 256 cells on the long
// side) and a freeze mask, changed by brush dabs and turned into per-pixel offsets of whatever
// image it is applied to, so one field serves previews and full-size exports alike.
//
// Sidecar form ("LQFY"): the four letters, width and height as unsigned 32-bit big-endian, then
// dx, dy and frozen as 32-bit little-endian floats, row after row: 12 + 12 x W x H bytes.

#include "engine/liquify/liquify_tool.h"

#include <QString>

#include <opencv2/core.hpp>

#include <optional>
#include <span>
#include <vector>

namespace lumivare {

class LiquifyField {
public:
    static constexpr int kMinCells = 2;
    static constexpr int kMaxCells = 256;
    static constexpr int kHeaderBytes = 12;

    // An empty field of width x height cells; throws std::invalid_argument outside 2..256.
    LiquifyField(int width, int height);

    // An empty field for an image of aspect width / height: 256 cells on the long side.
    static LiquifyField forAspect(double aspect);

    int width() const { return width_; }
    int height() const { return height_; }
    // Per cell, index row x width + column. A displacement (in cells) means the output at a
    // position shows the picture at that position plus the displacement; frozen is 0..1.
    std::span<const float> dx() const { return dx_; }
    std::span<const float> dy() const { return dy_; }
    std::span<const float> frozen() const { return frozen_; }
    std::span<float> dx() { return dx_; }
    std::span<float> dy() { return dy_; }
    std::span<float> frozen() { return frozen_; }

    // One brush step. point: the brush centre as fractions of the image; density 0 (soft) ..
    // 1 (hard); move: the brush movement since the previous dab as fractions of the image
    // (warp and the pushes); strength: the dab's weight; radius: a fraction of the grid's long
    // side (at least 1.5 cells); rate: the speed of pinch, bloat and twirl.
    void dab(LiquifyTool tool, cv::Point2d point, double density, cv::Point2d move, double strength, double radius,
             double rate);

    // The liquified picture of an 8-bit BGR image, as a new image; the given one is the caller's.
    cv::Mat apply(const cv::Mat &image) const;

    // No cell displaces by more than 0.0001 (the freeze mask does not count).
    bool isEmpty() const;
    LiquifyField copy() const { return *this; }

    // The sidecar at the path, or none when it is missing, unreadable, foreign, of a size outside
    // 2..256 cells, or shorter than its header says (longer files are read, the rest ignored).
    static std::optional<LiquifyField> load(const QString &path);
    // Writes the sidecar, creating missing folders, replacing any file there once the new one is
    // complete and on disk. Throws FileSystemError.
    void save(const QString &path) const;

    // The sidecar bytes of the field, and the field of sidecar bytes (none as for load).
    QByteArray encode() const;
    static std::optional<LiquifyField> decode(const QByteArray &bytes);

private:
    int width_;
    int height_;
    std::vector<float> dx_;
    std::vector<float> dy_;
    std::vector<float> frozen_;
};

} // namespace lumivare
