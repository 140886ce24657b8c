#pragma once
// The names that the App and the host agree on: channels, methods, argument and event keys and
// the values they carry. Both ends write them from here, so a name cannot drift on one side only.

#include <QLatin1String>

namespace lumivare::protocol {

// The camera plug-in: the host's CameraBridge answers the method channel and is the only writer
// of the event channel; the App's CameraService is their one client.
namespace camera {

inline constexpr QLatin1String kMethodChannel{"zelkstudio/camera"};
inline constexpr QLatin1String kEventChannel{"zelkstudio/camera/events"};

// Methods. Their arguments are maps; a text "destination" in any call's arguments first becomes
// the folder new photos are saved into.
namespace method {
inline constexpr QLatin1String start{"start"};                   // -> null
inline constexpr QLatin1String setDestination{"setDestination"}; // -> null
inline constexpr QLatin1String startLiveView{"startLiveView"};   // -> null, or the failure's text
inline constexpr QLatin1String stopLiveView{"stopLiveView"};     // -> null
inline constexpr QLatin1String capture{"capture"};               // -> null, or the failure's text
inline constexpr QLatin1String videoInputs{"videoInputs"};       // -> [{"id", "name"}, ...]
inline constexpr QLatin1String startHdmi{"startHdmi"};           // {"id", "aspect"} -> null, or the failure's text
inline constexpr QLatin1String stopHdmi{"stopHdmi"};             // -> null
} // namespace method

// Keys of the arguments and of the entries of videoInputs.
namespace argument {
inline constexpr QLatin1String destination{"destination"};
inline constexpr QLatin1String id{"id"};
inline constexpr QLatin1String aspect{"aspect"};
inline constexpr QLatin1String name{"name"};
} // namespace argument

// Events are maps whose "type" says which of these they are.
namespace event {
inline constexpr QLatin1String status{"status"};     // "status", optional "name", "error", capabilities
inline constexpr QLatin1String log{"log"};           // "message"
inline constexpr QLatin1String shot{"shot"};         // "path" of the saved file
inline constexpr QLatin1String liveView{"liveview"}; // "jpeg", or "active": false with "error"
inline constexpr QLatin1String hdmi{"hdmi"};         // likewise, for the capture card
} // namespace event

// Keys of the events.
namespace key {
inline constexpr QLatin1String type{"type"};
inline constexpr QLatin1String status{"status"};
inline constexpr QLatin1String name{"name"};
inline constexpr QLatin1String error{"error"};
inline constexpr QLatin1String supportsLiveView{"supportsLiveView"};
inline constexpr QLatin1String canCapture{"canCapture"};
inline constexpr QLatin1String message{"message"};
inline constexpr QLatin1String path{"path"};
inline constexpr QLatin1String jpeg{"jpeg"};
inline constexpr QLatin1String active{"active"};
} // namespace key

// The values of a status event's "status". The capabilities come only with "ready", each left
// out while the camera's tether does not know it yet.
namespace status {
inline constexpr QLatin1String waiting{"waiting"};
inline constexpr QLatin1String connecting{"connecting"};
inline constexpr QLatin1String ready{"ready"};
inline constexpr QLatin1String failed{"failed"};
} // namespace status

} // namespace camera

// The host's window: machineId -> the machine identifier or null; setKiosk (a bool) -> null.
namespace window {
inline constexpr QLatin1String kChannel{"lumivare/window"};

namespace method {
inline constexpr QLatin1String machineId{"machineId"};
inline constexpr QLatin1String setKiosk{"setKiosk"};
} // namespace method
} // namespace window

} // namespace lumivare::protocol
