#pragma once

#include "fakes/simulated_usb_camera.h"

#include <QByteArray>
#include <QList>

#include <deque>
#include <memory>
#include <optional>

namespace lumivare::testing {

// A Nikon personality for the simulated USB camera: its event queue (GetEvent and GetEventEx),
// DeviceReady, ChangeCameraMode, remote capture with answers scripted per code (a shot that
// succeeds lands on the card and in the event queue), and live view with its status and
// prohibit-condition properties and a queue of live view buffers. The camera records every
// command (SimulatedUsbCamera::commands); time runs on the camera's clock.
//
// GetDevicePropValue answers the two live view properties only (when the camera lists them).
// Install it before the session opens and keep it alive as long as the camera answers.
class SimulatedNikon {
public:
    // A Z 6 that lists GetEvent and GetEventEx, ChangeCameraMode, both capture operations, live
    // view with its end, and the live view properties.
    static SimulatedPersonality personality();

    explicit SimulatedNikon(std::shared_ptr<SimulatedUsbCamera> camera);

    SimulatedUsbCamera &camera() { return *camera_; }

    // The camera lists (or stops listing) an operation or a property in its DeviceInfo.
    void setOperation(quint16 opcode, bool listed);
    void setProperty(quint16 code, bool listed);

    // Event queue: what the next GetEvent / GetEventEx hands over (and then forgets).
    void queueEvent(quint16 code, const QList<quint32> &parameters);
    // The next event poll answers exactly these bytes.
    void setNextEventData(QByteArray data);
    // Response code of the event polls (0x2001 by default; anything else hands over nothing).
    void setEventResponse(quint16 code) { eventResponse_ = code; }

    // Answers in order, then the standing code for every later command.
    struct Script {
        std::deque<quint16> codes;
        quint16 standing = ptp::ResponseOK;
        quint16 next();
    };
    Script &deviceReady() { return deviceReady_; }
    Script &changeCameraMode() { return changeCameraMode_; }
    // InitiateCaptureRecInMedia; its parameters are in the command record.
    Script &captureInMedia() { return captureInMedia_; }
    Script &initiateCapture() { return initiateCapture_; }
    Script &startLiveView() { return startLiveView_; }

    // A photo a successful capture puts on the card, announced in the event queue.
    int shotsTaken() const { return shots_; }

    // Live view properties: status 0xD1A2 (its first byte) and prohibit conditions 0xD1A4.
    void setLiveViewStatus(quint8 status) { status_ = status; }
    void setProhibitConditions(quint32 bits) { prohibit_ = bits; }
    bool inLiveView() const { return inLiveView_; }

    // GetLiveViewImg answers: queued ones first, then a buffer holding picture number n.
    struct LiveViewAnswer {
        quint16 code = ptp::ResponseOK;
        QByteArray data;
    };
    void queueLiveView(LiveViewAnswer answer) { liveView_.push_back(std::move(answer)); }
    // A live view buffer as the camera sends it: its header, then the JPEG picture.
    static QByteArray liveViewBuffer(const QByteArray &jpeg);
    // The small JPEG picture of the standing answers.
    static QByteArray picture(int number);

private:
    using Reply = SimulatedUsbCamera::Reply;

    void install();
    Reply eventAnswer(bool extended);
    Reply capture(Script &script);

    std::shared_ptr<SimulatedUsbCamera> camera_;
    struct Event {
        quint16 code;
        QList<quint32> parameters;
    };
    std::deque<Event> events_;
    std::optional<QByteArray> nextEventData_;
    quint16 eventResponse_ = ptp::ResponseOK;
    Script deviceReady_;
    Script changeCameraMode_;
    Script captureInMedia_;
    Script initiateCapture_;
    Script startLiveView_;
    int shots_ = 0;
    quint8 status_ = 0;
    quint32 prohibit_ = 0;
    bool inLiveView_ = false;
    std::deque<LiveViewAnswer> liveView_;
    int pictures_ = 0;
};

} // namespace lumivare::testing
