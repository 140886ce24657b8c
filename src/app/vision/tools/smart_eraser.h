#pragma once
// The object eraser: fills the painted strokes of a photo with content from the inpainting
// network. Runs inside background workers only.

#include "vision/tools/erase_stroke.h"

#include <QString>

#include <opencv2/core.hpp>

#include <optional>

namespace lumivare {

class AiModels;

// The failure of saving an erased photo.
inline constexpr const char *kEraseSaveFailed = "Could not save the erased photo";

class SmartEraser {
public:
    // The 8-bit BGR image (read, never changed) with the strokes filled in, as a new image of
    // the same size. The network runs on one square around the strokes, whatever the photo's
    // size; the rest of the photo is copied. Without strokes (or points) the result is a plain
    // copy and the models are not touched. Throws StateError "AI models are not available"
    // without the inpainting network; other network errors propagate.
    static cv::Mat erase(const cv::Mat &image, const EraseStrokes &strokes, AiModels &models);

    // Erases the photo's current pixels (its erased base image when there is one, so erasing
    // accumulates) and saves the result as its erased base image; answers that file's path.
    // Throws the read error, the folder error, or FileSystemError "Could not save the erased
    // photo".
    static QString eraseIntoBase(const QString &path, const EraseStrokes &strokes, AiModels &models);

    // The painted mask: CV_8UC1 of the size, 255 under the strokes, 0 elsewhere.
    static cv::Mat strokeMask(const EraseStrokes &strokes, cv::Size size);

    // The square the network works on: 2.2 times the strokes' bounds, at least 384 pixels, at
    // most the image's shorter side, shifted inside the image. None when no stroke has a point.
    static std::optional<cv::Rect> cropFor(const EraseStrokes &strokes, cv::Size size);

    // A stroke's brush radius in pixels on an image whose longer side is `longSide`.
    static int brushPixels(double radius, int longSide);
};

} // namespace lumivare
