#pragma once
// Photo files turned into what the rest of the program needs: JPEG bytes of a preview, a
// full-size JPEG export, both rendered with the photo's Adjustments. Decides the decode size,
// keeps large retouched exports within a pixel budget and writes the export trace.
//
// Runs inside an engine worker or a one-off background task, never on the UI thread.

#include "engine/liquify/liquify_field.h"
#include "engine/model/adjustments.h"
#include "engine/pixels/overlay.h"
#include "vision/photo_analysis.h"

#include <QByteArray>
#include <QString>

#include <opencv2/core.hpp>

#include <functional>
#include <optional>

namespace lumivare {

// The analysis of a photo for the portrait retouch, given the photo's path and the image just
// decoded; none when there is none. Inside a worker it is the worker's analysis cache.
using AnalysisProvider = std::function<std::optional<PhotoAnalysis>(const QString &path, const cv::Mat &image)>;

class EditorRender {
public:
    EditorRender() = delete;

    // The most pixels the portrait retouch of an export works on.
    static constexpr double kRetouchPixelBudget = 12'000'000;
    // Rows per band when the retouch of a smaller copy is added back to the full image.
    static constexpr int kBandRows = 256;

    // The JPEG bytes of the edited photo at most longSide pixels on its long side (never
    // enlarged): quality 88 below 2000 pixels, 95 from 2000. The live liquify field, when
    // given, wins over the saved one. Throws Error "Unsupported or unreadable image" or
    // "Could not encode preview".
    // `decoded`, when given, is what decodeForPreview gave for this photo and request (decoded
    // ahead of time); it is taken over.
    static QByteArray renderPreview(const QString &path, const Adjustments &adjustments, int longSide,
                                    const LiquifyField *liquify = nullptr, const AnalysisProvider &ai = {},
                                    cv::Mat decoded = {});

    // The edited image behind renderPreview (a new 8-bit BGR image, the caller's).
    static cv::Mat renderEdited(const QString &path, const Adjustments &adjustments, int longSide,
                                const AnalysisProvider &ai = {}, const LiquifyField *liquify = nullptr,
                                cv::Mat decoded = {});

    // The photo decoded for a preview and shrunk to at most longSide pixels on its long side
    // (never enlarged): a JPEG through reducedJpegDecode, anything else (or a JPEG TurboJPEG
    // cannot read) with imread at the reduced size of previewReadFlags, or at full size when that
    // is too small. `edited` as showsEdits gives it. Throws Error "Unsupported or unreadable
    // image".
    static cv::Mat decodeForPreview(const QString &path, int longSide, bool edited);
    // A JPEG photo (its erased base when there is one) decoded for a preview of longSide pixels:
    // for an unedited photo its EXIF thumbnail when that covers the request and shows the whole
    // photo, else the photo at the smallest DCT scale n/8 that covers the request; upright.
    // Empty when the file is no JPEG TurboJPEG decodes.
    struct ReducedDecode {
        cv::Mat image;
        cv::Size photo; // the photo's own upright size
    };
    static ReducedDecode reducedJpegDecode(const QString &path, int longSide, bool edited);
    // Whether a preview shows anything but the photo itself: any adjustment, or a live liquify
    // field.
    static bool showsEdits(const Adjustments &adjustments, const LiquifyField *liquify);

    // The imread flags of a preview decode that does not go through TurboJPEG: half size for
    // requests above 600 pixels, an eighth at or below.
    static int previewReadFlags(int longSide);

    // Renders the photo at most maxSide pixels on its long side (0 or less: full size) and
    // writes it to outPath as a quality-100 4:4:4 JPEG, created new: an existing file is never
    // overwritten. The overlay (watermark or frame), when given, is drawn last; its failure is
    // logged and the photo is written without it. With a trace path every stage appends its
    // line. Throws the read error, or FileSystemError "Could not write " and the output path.
    static void exportFile(const QString &path, const Adjustments &adjustments, const QString &outPath, int maxSide,
                           const std::optional<QString> &tracePath = std::nullopt, const Watermark *overlay = nullptr,
                           const AnalysisProvider &ai = {});

    // The photo decoded at most maxSide pixels on its long side (0 or less: full size), from a
    // half-size decode when that is large enough.
    static cv::Mat readAtMost(const QString &path, int maxSide);

    // Any of the face-shape edits, which move pixels and so cannot be retouched on a copy.
    static bool movesPixels(const Adjustments &adjustments);

    // The portrait retouch of an image above the pixel budget, computed on a copy within the
    // budget and added to the full image as an upscaled difference, band by band. Takes over
    // the image and returns it changed in place (unchanged when the retouch changed the size).
    static cv::Mat retouchFromSmallerCopy(cv::Mat image, const Adjustments &adjustments, const PhotoAnalysis &analysis);
};

} // namespace lumivare
