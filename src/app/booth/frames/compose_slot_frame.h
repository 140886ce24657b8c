#pragma once
// Composing a slot-frame print: the photos in the frame's windows (turned where a window is
// tilted), the frame image over them, and an optional caption, as JPEG bytes. The long side of
// the print is at least 3600 pixels; a larger frame keeps its own size.

#include "booth/core/frame_text.h"
#include "booth/slot_frame.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

struct SlotFramePrint {
    QString framePath{};
    int width = 0; // the frame's size, frame pixels
    int height = 0;
    QList<QRectF> slotRects{};
    QList<std::optional<SlotTilt>> tilts{}; // parallel to slotRects; may be shorter
    QStringList imagePaths{};               // fill the slots in order, repeating from the first
    std::optional<FrameText> text{};

    // The print of a frame that has a local path (an empty path otherwise).
    static SlotFramePrint of(const SlotFrame &frame, QStringList imagePaths,
                             std::optional<FrameText> text = std::nullopt);
};

// Output pixels per frame pixel: max(1, 3600 / the frame's long side).
double slotFrameScale(int width, int height);

// Renders and encodes on a worker thread. Throws ArgumentError "No photos" for an empty list,
// StateError "Could not render the print" or "Could not encode the strip", and the file error of
// a photo or frame that cannot be read.
QCoro::Task<QByteArray> composeSlotFrame(SlotFramePrint print);

// The print drawn on the calling thread.
QImage renderSlotFrame(const SlotFramePrint &print);

} // namespace lumivare
