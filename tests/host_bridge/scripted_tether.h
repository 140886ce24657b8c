#pragma once

#include "host/camera/bridge/tether_factory.h"
#include "host/camera/capture_control.h"
#include "host/camera/live_view_loop.h"
#include "host/camera/main_queue.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace lumivare::testing {

// What the scripted tethers of one test did; outlives the tethers themselves.
struct TetherRecord {
    int made = 0;
    int starts = 0;
    int stops = 0;
    int liveViewBegins = 0;
    // The camera never answers the live view begin.
    bool holdLiveViewBegin = false;
    QList<bool> catchUps;
};

// A live view source whose camera is always ready: begin succeeds (unless the record holds it)
// and every request answers one small JPEG picture, each on the clock (after 0 ms).
class ScriptedLiveViewSource final : public host::LiveViewSource {
public:
    static const QByteArray kPicture;

    ScriptedLiveViewSource(Clock &clock, std::shared_ptr<TetherRecord> record);

    void begin(host::ErrorCompletion completion) override;
    void frame(std::function<void(host::LiveViewFrame)> completion) override;
    void end(std::function<void()> completion) override;

private:
    host::MainQueue queue_;
    std::shared_ptr<TetherRecord> record_;
    QList<host::ErrorCompletion> held_;
};

// A maker tether for the tests: once started it knows it can do live view and remote capture,
// a capture is released on the next turn of the clock, and every ObjectAdded event is saved by
// the tether itself into the bridge's destination (GetObjectInfo, GetObject) and announced.
class ScriptedTether final : public host::CameraTether {
public:
    ScriptedTether(const host::TetherContext &context, std::shared_ptr<TetherRecord> record);

    void start() override;
    void stop() override;
    void ptpEvent(const QByteArray &event) override;
    host::LiveViewLoop &liveView() override { return liveView_; }
    host::CaptureControl &shutter() override { return shutter_; }
    void trigger(host::ErrorCompletion completion) override;

private:
    std::shared_ptr<host::UsbCamera> camera_;
    host::TetherCallbacks callbacks_;
    std::shared_ptr<TetherRecord> record_;
    host::LiveViewLoop liveView_;
    host::CaptureControl shutter_;
    host::MainQueue queue_;
    bool stopped_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// A factory that makes scripted tethers, recording into the record.
host::TetherFactory scriptedTetherFactory(std::shared_ptr<TetherRecord> record);

} // namespace lumivare::testing
