/*
 * Plays the camera side of a tether for the bridge tests. Live view and capture requests are
 * answered through a queue on the test's clock with a delay of 0, so a completion does not run
 * inside the call that asked for it. Counts and switches sit in a shared record that the factory
 * hands to each tether it makes. An added object takes a longer path: its handle is read from the
 * event, its info is fetched, the file is downloaded and the saved path is announced.
 */
#include "host_bridge/scripted_tether.h"

#include "host/platform/usb/camera_files.h"
#include "host/platform/usb/usb_camera.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

namespace lumivare::testing {

const QByteArray ScriptedLiveViewSource::kPicture("\xFF\xD8live\xFF\xD9", 8);

ScriptedLiveViewSource::ScriptedLiveViewSource(Clock &clock, std::shared_ptr<TetherRecord> record)
    : queue_(clock), record_(std::move(record))
{
}

void ScriptedLiveViewSource::begin(host::ErrorCompletion completion)
{
    ++record_->liveViewBegins;
    if (record_->holdLiveViewBegin) {
        // The completion is kept but not called, so the loop stays in its starting state for as
        // long as the test needs.
        held_.append(std::move(completion));
        return;
    }
    queue_.after(0, [completion = std::move(completion)] { completion(std::nullopt); });
}

void ScriptedLiveViewSource::frame(std::function<void(host::LiveViewFrame)> completion)
{
    queue_.after(0, [completion = std::move(completion)] { completion(host::LiveViewFrame::jpeg(kPicture)); });
}

void ScriptedLiveViewSource::end(std::function<void()> completion)
{
    queue_.after(0, std::move(completion));
}

// The live view source is built from record_, since the parameter has been moved from by then;
// record_ must stay declared before liveView_.
ScriptedTether::ScriptedTether(const host::TetherContext &context, std::shared_ptr<TetherRecord> record)
    : camera_(context.camera), callbacks_(context.callbacks), record_(std::move(record)),
      liveView_(std::make_shared<ScriptedLiveViewSource>(context.clock, record_), context.callbacks.log, context.clock),
      shutter_(context.callbacks.log), queue_(context.clock)
{
    ++record_->made;
    record_->catchUps.append(context.catchUp);
}

void ScriptedTether::start()
{
    ++record_->starts;
    liveView_.setSupported(true);
    shutter_.setSupported(true);
}

void ScriptedTether::stop()
{
    ++record_->stops;
    stopped_ = true;
    stopSharedPieces();
}

void ScriptedTether::ptpEvent(const QByteArray &event)
{
    // A PTP event container on USB starts with a 4-byte length and a 2-byte type, so its code is
    // at byte 6. The 4-byte transaction id at byte 8 follows, and the first parameter, here the
    // object handle, is at byte 12.
    if (stopped_ || ptp::le16(event, 6) != ptp::EventObjectAdded)
        return;
    // Only the tether owns alive_, so an expired pointer means that this is gone. The callbacks
    // must test it before they read a member.
    std::weak_ptr<char> alive = alive_;
    host::readObjectInfo(
        *camera_->ptpSession(), ptp::le32(event, 12), [this, alive](std::optional<host::CameraFile> file) {
            if (alive.expired() || stopped_ || !file)
                return;
            camera_->download(*file, callbacks_.destination(), [this, alive](host::DownloadResult result) {
                if (!alive.expired() && result.ok())
                    callbacks_.shotSaved(result.path);
            });
        });
}

void ScriptedTether::trigger(host::ErrorCompletion completion)
{
    // A refused begin has already answered the completion, so there is nothing left to do here.
    if (!shutter_.begin(std::move(completion)))
        return;
    queue_.after(0, [this] { shutter_.finish(std::nullopt); });
}

host::TetherFactory scriptedTetherFactory(std::shared_ptr<TetherRecord> record)
{
    return [record](const host::TetherContext &context) { return std::make_unique<ScriptedTether>(context, record); };
}

} // namespace lumivare::testing
