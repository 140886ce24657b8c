#pragma once

#include "host/platform/video/capture_devices.h"

#include <QList>
#include <QSize>

#include <optional>

namespace lumivare::host {

// A picture size that a card offers in one format.
struct OfferedSize {
    CaptureFormat format = CaptureFormat::mjpeg;
    QSize size;
};

struct ChosenFormat {
    CaptureFormat format = CaptureFormat::mjpeg;
    QSize size;

    bool operator==(const ChosenFormat &) const = default;
};

// The size of a full HDMI picture, which most cards offer and live view needs no more of.
inline constexpr QSize kFullHdSize{1920, 1080};

// What to ask the card for: MJPEG at 1920 x 1080, else YUYV at 1920 x 1080, else the largest
// size in either (MJPEG when both offer it); none when it offers neither format. MJPEG comes
// first because a USB 2 card can send YUYV at that size only at a few frames a second.
std::optional<ChosenFormat> chooseCaptureFormat(const QList<OfferedSize> &offered);

} // namespace lumivare::host
