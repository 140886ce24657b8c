#pragma once
// The values that the camera service shares with its readers.

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace lumivare {

// The state of the USB camera as the camera plug-in reports it (the plug-in never sends
// `unsupported`).
enum class CameraStatus { unsupported, waiting, connecting, ready, failed };

// "unsupported", "waiting", ...: the form on the channel.
QString cameraStatusName(CameraStatus status);
std::optional<CameraStatus> cameraStatusFromName(QStringView name);

// Where the running live view comes from.
enum class LiveViewSource { usb, hdmi };

// One external video capture device as the plug-in lists it.
struct VideoInput {
    QString id;
    QString name;

    bool operator==(const VideoInput &) const = default;
    // "VideoInput(Cam Link 4K)"
    QString toString() const { return QStringLiteral("VideoInput(") + name + QLatin1Char(')'); }
};

inline size_t qHash(const VideoInput &input, size_t seed = 0)
{
    return qHashMulti(seed, input.id, input.name);
}

// Why the chosen HDMI input is not used.
struct HdmiProblem {
    QString card;
    bool noPicture = false;
    QString reason;

    bool operator==(const HdmiProblem &) const = default;
};

} // namespace lumivare
