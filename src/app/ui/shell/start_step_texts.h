#pragma once
// The texts of the start page's steps, from the services' state. Every text is translated.

#include "camera/camera_types.h"

#include <QString>

#include <optional>

namespace lumivare {
class AppController;
class CameraService;
class KioskSettings;
class PresetStore;
struct BoothAccount;
} // namespace lumivare

namespace lumivare::ui {

// What the camera step says about the camera, by its status.
QString cameraText(const CameraService &camera);
// The camera step's warning: why live view does not come over HDMI, or that the camera needs a
// capture card for live view; none when there is nothing to warn about. `card` is the capture
// card the page found.
std::optional<QString> cameraWarning(const CameraService &camera, const std::optional<VideoInput> &card);
// "Live view from {card}" while a found card stands in for a camera without USB live view.
std::optional<QString> cameraLiveViewLine(const CameraService &camera, const std::optional<VideoInput> &card);

// The PIN shown as one bullet per digit.
QString maskedPin(const QString &pin);
// "Changed", or the default PIN (masked) and why it must change.
QString pinDetail(const KioskSettings &kiosk, bool pinOk);

// The current look's name, whether it is the studio's own and how many looks the account allows.
QString themeDetail(const KioskSettings &kiosk, const std::optional<BoothAccount> &account);
// How a customer session starts: the starting look, the skin smoothing and the remote.
QString styleLine(const KioskSettings &kiosk, const PresetStore &presets);

} // namespace lumivare::ui
