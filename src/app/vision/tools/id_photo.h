#pragma once
// ID photos: the person cut out onto a plain background, scaled and placed to a standard size's
// rules, written as a JPEG that states 300 dpi, alone or as copies on a 4 x 6 inch sheet. Runs
// inside background workers only.

#include "vision/tools/id_photo_spec.h"

#include <QByteArray>

#include <opencv2/core.hpp>

namespace lumivare {

class PhotoAnalysis;

inline constexpr const char *kNoFaceFound = "No face found in this photo";
inline constexpr const char *kIdEncodeFailed = "Could not encode ID photo";

// How copies are laid out on the sheet.
struct IdSheetLayout {
    int columns = 1;
    int rows = 1;  // rows in use
    int count = 1; // copies placed
    bool operator==(const IdSheetLayout &) const = default;
};

class IdPhoto {
public:
    // The JPEG bytes (quality 95, 300 dpi in its JFIF header) of the ID photo of the rendered
    // 8-bit BGR image (read, never changed): a single photo for fewer than 2 copies, else a
    // sheet with up to `copies` of it. background is an ARGB colour; angle in degrees turns the
    // head. The person is cut out onto the background only when the analysis has its class
    // planes; without them the photo keeps its own background and only the area beyond the
    // photo takes the colour. Throws Error "No face found in this photo" or "Could not encode
    // ID photo".
    static QByteArray render(const cv::Mat &image, const PhotoAnalysis &analysis, const IdPhotoSpec &spec,
                             quint32 background, int copies, double angle);

    // The grid of `count` copies on the sheet: as many columns as fit (fewer when there are
    // fewer copies), the rows they need; never more copies than fit.
    static IdSheetLayout sheetLayout(const IdPhotoSpec &spec, int count);

private:
    static cv::Mat single(const cv::Mat &image, const PhotoAnalysis &analysis, const IdPhotoSpec &spec,
                          quint32 background, double angle);
    static cv::Mat sheet(const cv::Mat &photo, const IdPhotoSpec &spec, int count);
    static QByteArray withDpi(QByteArray bytes);
    static cv::Scalar scalar(quint32 argb);
};

} // namespace lumivare
