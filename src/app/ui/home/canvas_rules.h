#pragma once
// The retouch canvas's rules that need no widget: how large the viewer's previews are, how the
// zoom is set and read out, and what the viewer is given in each state of the window.

#include "engine/model/adjustments.h"

#include <QMatrix4x4>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace lumivare::ui {

inline constexpr double kMinZoom = 1;
inline constexpr double kMaxZoom = 8;
// The canvas size assumed before the canvas has been laid out once.
inline constexpr QSize kCanvasSizeBeforeLayout{800, 600};

// The long side of the viewer's previews: the area's long side times the pixel ratio (times the
// zoom once it is above 1.05), rounded up to a step of 800 and kept within 1800..12000, so that
// small zoom changes render nothing new.
int previewSizeFor(QSizeF area, qreal devicePixelRatio, double zoom);

// The zoom of a transformation: the largest scale factor on its axes.
double zoomOf(const QMatrix4x4 &transform);
// The transformation of a zoom (clamped to 1..8) about the centre of a canvas of the size: any pan
// is dropped.
QMatrix4x4 zoomAbout(double zoom, QSize canvas);
// The zoom bar's label: "Fit" up to 1.001, else the zoom in whole per cent.
QString zoomLabel(double zoom);

// What of the window's state decides the viewer's picture.
struct ViewerMode {
    bool showOriginal = false;
    bool peeking = false;
    bool compare = false;
    bool eraser = false;
    bool liquify = false;

    // A tool works on the photo: the eraser is active or a liquify session is open.
    bool overlay() const { return eraser || liquify; }
    // The before picture stands for the photo.
    bool original() const { return !overlay() && (showOriginal || peeking); }
    bool splitCompare() const { return compare && !overlay() && !showOriginal && !peeking; }
};

// The adjustments the viewer renders with. Under a tool the photo is shown whole as the tool sees
// it, its source pixels: uncropped, unturned, no perspective or lens correction, and under the
// eraser without the stored liquify, since strokes are fractions of that very picture.
Adjustments viewerAdjustments(const Adjustments &photo, const ViewerMode &mode);

} // namespace lumivare::ui
