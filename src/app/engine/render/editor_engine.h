#pragma once
// The render pipeline: turns a decoded photo and its Adjustments into the edited image, the one
// path of previews, thumbnails, exports and ID photos. Also the geometry on its own (orient), and
// where a photo's pixels and derived files are found.
//
// Runs on background workers only, never on the UI thread. Keeps no state between calls; the
// only cache it touches is the calling thread's look-table cache.

#include "engine/liquify/liquify_field.h"
#include "engine/model/adjustments.h"
#include "engine/render/portrait_steps.h"
#include "vision/photo_analysis.h"

#include <QList>
#include <QString>

#include <opencv2/core.hpp>

#include <functional>

namespace lumivare {

struct RenderOptions {
    // Applied before the geometry when given and not empty.
    const LiquifyField *liquify = nullptr;
    // Told the name of each stage as it completes: "ai retouch", "liquify", "geometry", "look",
    // "tone and colour", "colour style", "finish".
    std::function<void(const QString &stage)> onStage{};
    // The retouch steps; empty ones are skipped.
    PortraitSteps portrait{};
};

class EditorEngine {
public:
    // The edited image of an 8-bit BGR image. Takes over the image (pass it with std::move) and
    // returns the matrix that holds the result, which may be the same one. The analysis (or
    // none) feeds the portrait retouch. Throws whatever a step throws.
    static cv::Mat apply(cv::Mat image, const Adjustments &adjustments, const PhotoAnalysis *analysis = nullptr,
                         const RenderOptions &options = {});

    // The value at x of the monotone tone curve through the 5 levels at 0, 0.25, 0.5, 0.75, 1;
    // x itself (unclamped) for a list of any other length.
    static double curveAt(const QList<double> &points, double x);

    // Everything of the geometry but the crop and the frame. Takes over the image like apply.
    static cv::Mat orient(cv::Mat image, const Adjustments &adjustments);

    // Decodes the photo's pixels (its erased base image when there is one) with the imread
    // flags, upright; a reduced decode that gives nothing falls back to the full size. Throws
    // Error "The image is too large ({w} x {h})" when its header declares more than 250
    // megapixels, else "Unsupported or unreadable image" when it cannot be decoded.
    static cv::Mat read(const QString &path, int flags);
    // Throws Error "The file is damaged or incomplete: {name}" when the photo's pixels stop short
    // of their end (a truncated JPEG, or one still being copied). What makes a file from them
    // (an export, a print) asks this first; a preview shows what could be read.
    static void requireWhole(const QString &path);
    // Throws Error "The image is too large ({w} x {h})" when the header of the photo's pixels
    // declares more than 250 megapixels; every decode asks this first, a reduced one too.
    static void refuseTooLarge(const QString &path);

    // The erased base image when that file exists, else the path itself.
    static QString sourceFor(const QString &path);
    // {folder}/.zelkstudio/base/{file name}.png
    static QString basePathFor(const QString &path);
    // {folder}/.zelkstudio/liquify/{file name}.bin
    static QString liquifyPathFor(const QString &path);
    // Makes the folder that is to hold the file, with every missing parent. Throws
    // FileSystemError.
    static void createSidecarDir(const QString &filePath);
};

} // namespace lumivare
