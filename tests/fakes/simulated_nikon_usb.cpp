// The Nikon operations of the simulated USB camera.
#include "fakes/simulated_nikon_usb.h"

#include "host/camera/event/nikon_codes.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

namespace lumivare::testing {

namespace nikon = host::nikon;

namespace {

// Bytes in front of the JPEG in each live view answer built here.
constexpr int kLiveViewHeader = 384;

} // namespace

// Queued codes are used up in order, one per call; after that the standing code answers every
// call.
quint16 SimulatedNikon::Script::next()
{
    if (codes.empty())
        return standing;
    const quint16 code = codes.front();
    codes.pop_front();
    return code;
}

// Starts from the general Nikon personality and adds the codes handled here. The contains checks
// keep a code that is already listed from appearing twice.
SimulatedPersonality SimulatedNikon::personality()
{
    SimulatedPersonality nikon = simulatedPersonality(SimulatedMaker::nikon);
    for (quint16 opcode :
         {nikon::ChangeCameraMode, nikon::GetEvent, nikon::DeviceReady, nikon::StartLiveView, nikon::EndLiveView,
          nikon::GetLiveViewImg, nikon::InitiateCaptureRecInMedia, nikon::GetEventEx})
        if (!nikon.operations.contains(opcode))
            nikon.operations.append(opcode);
    for (quint16 property : {nikon::LiveViewStatus, nikon::LiveViewProhibitConditions})
        if (!nikon.properties.contains(property))
            nikon.properties.append(property);
    return nikon;
}

SimulatedNikon::SimulatedNikon(std::shared_ptr<SimulatedUsbCamera> camera) : camera_(std::move(camera))
{
    // The handlers capture this, so this object has to stay alive as long as the camera may run
    // them.
    install();
}

// Changes only what the camera lists; the installed handler stays. Removing first means that
// listing an opcode twice still leaves one entry.
void SimulatedNikon::setOperation(quint16 opcode, bool listed)
{
    QList<quint16> &operations = camera_->personality().operations;
    operations.removeAll(opcode);
    if (listed)
        operations.append(opcode);
}

// The property handler looks at this list on every read, so a change counts from the next
// GetDevicePropValue.
void SimulatedNikon::setProperty(quint16 code, bool listed)
{
    QList<quint16> &properties = camera_->personality().properties;
    properties.removeAll(code);
    if (listed)
        properties.append(code);
}

void SimulatedNikon::queueEvent(quint16 code, const QList<quint32> &parameters)
{
    events_.push_back({code, parameters});
}

// Used for one event read in place of the queue. The queued events stay and go out with the read
// after it.
void SimulatedNikon::setNextEventData(QByteArray data)
{
    nextEventData_ = std::move(data);
}

QByteArray SimulatedNikon::picture(int number)
{
    return QByteArray("\xFF\xD8", 2) + QByteArray("live view picture ") + QByteArray::number(number) +
           QByteArray("\xFF\xD9", 2);
}

// The JPEG start marker is first found at offset 384, so a host that searches for it and one that
// skips the header reach the same byte.
QByteArray SimulatedNikon::liveViewBuffer(const QByteArray &jpeg)
{
    QByteArray buffer(kLiveViewHeader, '\0');
    buffer[0] = 0x01; // the header's own fields are never 0xFF 0xD8
    return buffer + jpeg;
}

// Builds the answer of both event operations: a 16-bit count, then the entries. The plain form
// gives each event its code and one 32-bit parameter, 0 if it has none; the extended form adds a
// parameter count and sends them all. One event with one parameter takes 8 bytes plain and 10
// extended.
SimulatedNikon::Reply SimulatedNikon::eventAnswer(bool extended)
{
    // Returns before the queue is touched, so events survive a failed read and come with the next
    // good one.
    if (eventResponse_ != ptp::ResponseOK)
        return {eventResponse_};
    if (nextEventData_) {
        Reply reply{ptp::ResponseOK, {}, *nextEventData_};
        nextEventData_.reset();
        return reply;
    }
    QByteArray data;
    ptp::appendLe16(data, quint16(events_.size()));
    for (const Event &event : events_) {
        ptp::appendLe16(data, event.code);
        if (extended) {
            ptp::appendLe16(data, quint16(event.parameters.size()));
            for (quint32 parameter : event.parameters)
                ptp::appendLe32(data, parameter);
        } else {
            ptp::appendLe32(data, event.parameters.value(0));
        }
    }
    // Both operations empty the same queue, so an event is delivered once, whichever of them reads
    // it first.
    events_.clear();
    return {ptp::ResponseOK, {}, data};
}

// Each capture operation has its own script, but they share the shot counter, so names go on from
// DSC_0001.JPG to DSC_0002.JPG across both. With a code other than OK no photo is added and no
// event queued.
SimulatedNikon::Reply SimulatedNikon::capture(Script &script)
{
    const quint16 code = script.next();
    if (code == ptp::ResponseOK) {
        ++shots_;
        SimulatedObject shot;
        shot.name = QStringLiteral("DSC_%1.JPG").arg(shots_, 4, 10, QLatin1Char('0'));
        shot.bytes =
            QByteArray("\xFF\xD8", 2) + QByteArray("shot ") + QByteArray::number(shots_) + QByteArray("\xFF\xD9", 2);
        shot.captureDate = QStringLiteral("20260101T090000");
        // The object is added first because the event carries its handle.
        queueEvent(ptp::EventObjectAdded, {camera_->addObject(shot)});
    }
    return {code};
}

void SimulatedNikon::install()
{
    using Command = SimulatedUsbCamera::Command;
    camera_->setHandler(nikon::GetEvent, [this](const Command &) { return eventAnswer(false); });
    camera_->setHandler(nikon::GetEventEx, [this](const Command &) { return eventAnswer(true); });
    camera_->setHandler(nikon::DeviceReady, [this](const Command &) { return Reply{deviceReady_.next()}; });
    camera_->setHandler(nikon::ChangeCameraMode, [this](const Command &) { return Reply{changeCameraMode_.next()}; });
    camera_->setHandler(nikon::InitiateCaptureRecInMedia, [this](const Command &) { return capture(captureInMedia_); });
    camera_->setHandler(ptp::InitiateCapture, [this](const Command &) { return capture(initiateCapture_); });
    camera_->setHandler(nikon::StartLiveView, [this](const Command &) {
        const quint16 code = startLiveView_.next();
        // A refused start leaves the state as it was, so live view that is already running goes
        // on.
        if (code == ptp::ResponseOK)
            inLiveView_ = true;
        return Reply{code};
    });
    camera_->setHandler(nikon::EndLiveView, [this](const Command &) {
        inLiveView_ = false;
        return Reply{ptp::ResponseOK};
    });
    camera_->setHandler(nikon::GetLiveViewImg, [this](const Command &) {
        // Scripted answers come first, even with live view off. Only when they run out does
        // inLiveView_ decide between NotLiveView and a new numbered picture.
        if (!liveView_.empty()) {
            // Moved out before pop_front(), which destroys the front element.
            LiveViewAnswer answer = std::move(liveView_.front());
            liveView_.pop_front();
            return Reply{answer.code, {}, answer.data};
        }
        if (!inLiveView_)
            return Reply{nikon::NotLiveView};
        return Reply{ptp::ResponseOK, {}, liveViewBuffer(picture(++pictures_))};
    });
    camera_->setHandler(ptp::GetDevicePropValue, [this](const Command &command) {
        const quint16 property = quint16(command.parameters.value(0));
        if (!camera_->personality().properties.contains(property))
            return Reply{ptp::ResponseDevicePropNotSupported};
        // The status goes out as one byte and the prohibit conditions as four, low byte first.
        QByteArray value;
        if (property == nikon::LiveViewStatus)
            value.append(char(status_));
        else if (property == nikon::LiveViewProhibitConditions)
            ptp::appendLe32(value, prohibit_);
        else
            return Reply{ptp::ResponseDevicePropNotSupported};
        return Reply{ptp::ResponseOK, {}, value};
    });
}

} // namespace lumivare::testing
