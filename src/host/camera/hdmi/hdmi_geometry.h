#pragma once

#include <QRect>
#include <QSize>

namespace lumivare::host {

inline constexpr double kDefaultHdmiAspect = 1.5;
inline constexpr int kHdmiMaxHeight = 1080;

// The aspect frames are cropped to: the requested one when it is greater than 0, else 1.5 (so
// also for not-a-number).
double hdmiAspect(double requested);

// The centred crop of a frame to the aspect (width over height): the full height of a frame
// that is too wide, else the full width. Every computed value is rounded halves away from zero.
QRect hdmiCrop(QSize frame, double aspect);

// The size a crop is handed out at: scaled down (never up) to a height of 1080.
QSize hdmiOutputSize(QSize crop);

} // namespace lumivare::host
