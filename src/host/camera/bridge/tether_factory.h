#pragma once

// The seam through which maker tethers reach the camera bridge.
//
// The bridge accepts Fujifilm, Sony, Nikon and Canon cameras. When the time comes to tether the
// current camera (Fujifilm: as soon as its session is open, when it can take a picture on
// command; the others: 1.5 s after the session opened or when the catalogue is complete,
// whichever comes first), it asks the registry for a tether of the camera's maker. A maker
// without a factory, or a factory that answers none, leaves the camera in card-reader mode: the
// bridge itself downloads the new files of the camera's catalogue.
//
// A maker's tether plugs in with one line in makerTethers() (src/host/maker_tethers.cpp), for
// example
//     registry.add(CameraMaker::fujifilm, [](const TetherContext &context) {
//         return std::make_unique<FujiTether>(context);
//     });
// plus its library in lumivare_host's DEPS.
//
// What a tether may count on:
// - context.camera has its session open; its ptpSession() is the one command queue of the camera,
//   so the tether and its live view source send through it rather than opening a session of
//   their own. While a tether is attached the camera layer sends nothing of its own (no
//   catalogue, no ObjectInfo for the ObjectAdded events it relays).
// - The bridge hands the tether the camera's PTP events (ptpEvent), sets the frame, stop and
//   support callbacks of its live view loop and capture control, sends "ready" right after
//   attaching it and then calls start. It calls stop when the camera leaves, when another camera
//   takes its place, or when a Fujifilm readiness replaces it, and destroys the tether right
//   after stop: every callback the tether hands out must refer back to it weakly.
// - While a tether is attached the bridge downloads nothing: new shots are the tether's to save
//   (through saveShot into callbacks.destination(), then callbacks.shotSaved with the path).
// - All three callbacks refer to the bridge weakly and may outlive it.

#include "base/clock.h"
#include "host/camera/bridge/camera_makers.h"
#include "host/camera/camera_tether.h"
#include "host/camera/completions.h"
#include "host/camera/unsaved_shots.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace lumivare::host {

class UsbCamera;

// What the bridge gives every tether it makes.
struct TetherCallbacks {
    // The folder new photos go into (the system's temporary folder once the bridge is gone).
    std::function<QString()> destination;
    // One line of the camera log (to the App and to the log file).
    LogFunction log;
    // A photo was written; the absolute path of the file.
    std::function<void(const QString &path)> shotSaved;
};

struct TetherContext {
    std::shared_ptr<UsbCamera> camera;
    TetherCallbacks callbacks;
    Clock &clock;
    // Fujifilm: a tether has already run in this process, so files already on the card are
    // caught up with; false for the other makers.
    bool catchUp = false;
    // The photos announced and not saved, per camera, kept by the bridge for the process.
    std::shared_ptr<UnsavedShots> unsaved;
};

// Answers the maker's tether for the camera, or none to leave it in card-reader mode.
using TetherFactory = std::function<std::unique_ptr<CameraTether>(const TetherContext &context)>;

class TetherRegistry {
public:
    // Sets (or replaces) the factory of a maker.
    void add(CameraMaker maker, TetherFactory factory);
    bool has(CameraMaker maker) const;
    // None when the maker has no factory or its factory answers none.
    std::unique_ptr<CameraTether> make(CameraMaker maker, const TetherContext &context) const;

private:
    std::map<CameraMaker, TetherFactory> factories_;
};

} // namespace lumivare::host
