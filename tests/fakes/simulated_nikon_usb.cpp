// The Nikon operations of the simulated USB camera.
#include "fakes/simulated_nikon_usb.h"
#include "host/camera/ptp_container.h"

#include "host/camera/ptp_codes.h"

#include <QtEndian>

namespace lumivare::testing {

namespace {

namespace op {
constexpr quint16 ChangeCameraMode = 0x90C2;
constexpr quint16 GetEvent = 0x90C7;
constexpr quint16 DeviceReady = 0x90C8;
constexpr quint16 StartLiveView = 0x9201;
constexpr quint16 EndLiveView = 0x9202;
constexpr quint16 GetLiveViewImg = 0x9203;
constexpr quint16 InitiateCaptureRecInMedia = 0x9207;
constexpr quint16 GetEventEx = 0x941C;
} // namespace op

constexpr quint16 kLiveViewStatus = 0xD1A2;
constexpr quint16 kProhibitConditions = 0xD1A4;
constexpr quint16 kObjectAdded = 0x4002;
constexpr quint16 kNotLiveView = 0xA00B;
constexpr quint16 kDevicePropNotSupported = 0x200A;
constexpr int kLiveViewHeader = 384;

} // namespace

quint16 SimulatedNikon::Script::next()
{
    if (codes.empty())
        return standing;
    const quint16 code = codes.front();
    codes.pop_front();
    return code;
}

SimulatedPersonality SimulatedNikon::personality()
{
    SimulatedPersonality nikon = simulatedPersonality(SimulatedMaker::nikon);
    for (quint16 opcode : {op::ChangeCameraMode, op::GetEvent, op::DeviceReady, op::StartLiveView, op::EndLiveView,
                           op::GetLiveViewImg, op::InitiateCaptureRecInMedia, op::GetEventEx})
        if (!nikon.operations.contains(opcode))
            nikon.operations.append(opcode);
    for (quint16 property : {kLiveViewStatus, kProhibitConditions})
        if (!nikon.properties.contains(property))
            nikon.properties.append(property);
    return nikon;
}

SimulatedNikon::SimulatedNikon(std::shared_ptr<SimulatedUsbCamera> camera) : camera_(std::move(camera))
{
    install();
}

void SimulatedNikon::setOperation(quint16 opcode, bool listed)
{
    QList<quint16> &operations = camera_->personality().operations;
    operations.removeAll(opcode);
    if (listed)
        operations.append(opcode);
}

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

void SimulatedNikon::setNextEventData(QByteArray data)
{
    nextEventData_ = std::move(data);
}

QByteArray SimulatedNikon::picture(int number)
{
    return QByteArray("\xFF\xD8", 2) + QByteArray("live view picture ") + QByteArray::number(number)
           + QByteArray("\xFF\xD9", 2);
}

QByteArray SimulatedNikon::liveViewBuffer(const QByteArray &jpeg)
{
    QByteArray buffer(kLiveViewHeader, '\0');
    buffer[0] = 0x01; // the header's own fields are never 0xFF 0xD8
    return buffer + jpeg;
}

SimulatedNikon::Reply SimulatedNikon::eventAnswer(bool extended)
{
    if (eventResponse_ != host::ptp::ResponseOK)
        return {eventResponse_};
    if (nextEventData_) {
        Reply reply{host::ptp::ResponseOK, {}, *nextEventData_};
        nextEventData_.reset();
        return reply;
    }
    QByteArray data;
    host::appendLe16(data, quint16(events_.size()));
    for (const Event &event : events_) {
        host::appendLe16(data, event.code);
        if (extended) {
            host::appendLe16(data, quint16(event.parameters.size()));
            for (quint32 parameter : event.parameters)
                host::appendLe32(data, parameter);
        } else {
            host::appendLe32(data, event.parameters.value(0));
        }
    }
    events_.clear();
    return {host::ptp::ResponseOK, {}, data};
}

SimulatedNikon::Reply SimulatedNikon::capture(Script &script)
{
    const quint16 code = script.next();
    if (code == host::ptp::ResponseOK) {
        ++shots_;
        SimulatedObject shot;
        shot.name = QStringLiteral("DSC_%1.JPG").arg(shots_, 4, 10, QLatin1Char('0'));
        shot.bytes = QByteArray("\xFF\xD8", 2) + QByteArray("shot ") + QByteArray::number(shots_) + QByteArray("\xFF\xD9", 2);
        shot.captureDate = QStringLiteral("20260101T090000");
        queueEvent(kObjectAdded, {camera_->addObject(shot)});
    }
    return {code};
}

void SimulatedNikon::install()
{
    using Command = SimulatedUsbCamera::Command;
    camera_->setHandler(op::GetEvent, [this](const Command &) { return eventAnswer(false); });
    camera_->setHandler(op::GetEventEx, [this](const Command &) { return eventAnswer(true); });
    camera_->setHandler(op::DeviceReady, [this](const Command &) { return Reply{deviceReady_.next()}; });
    camera_->setHandler(op::ChangeCameraMode, [this](const Command &) { return Reply{changeCameraMode_.next()}; });
    camera_->setHandler(op::InitiateCaptureRecInMedia, [this](const Command &) { return capture(captureInMedia_); });
    camera_->setHandler(host::ptp::InitiateCapture, [this](const Command &) { return capture(initiateCapture_); });
    camera_->setHandler(op::StartLiveView, [this](const Command &) {
        const quint16 code = startLiveView_.next();
        if (code == host::ptp::ResponseOK)
            inLiveView_ = true;
        return Reply{code};
    });
    camera_->setHandler(op::EndLiveView, [this](const Command &) {
        inLiveView_ = false;
        return Reply{host::ptp::ResponseOK};
    });
    camera_->setHandler(op::GetLiveViewImg, [this](const Command &) {
        if (!liveView_.empty()) {
            LiveViewAnswer answer = std::move(liveView_.front());
            liveView_.pop_front();
            return Reply{answer.code, {}, answer.data};
        }
        if (!inLiveView_)
            return Reply{kNotLiveView};
        return Reply{host::ptp::ResponseOK, {}, liveViewBuffer(picture(++pictures_))};
    });
    camera_->setHandler(host::ptp::GetDevicePropValue, [this](const Command &command) {
        const quint16 property = quint16(command.parameters.value(0));
        if (!camera_->personality().properties.contains(property))
            return Reply{kDevicePropNotSupported};
        QByteArray value;
        if (property == kLiveViewStatus)
            value.append(char(status_));
        else if (property == kProhibitConditions)
            host::appendLe32(value, prohibit_);
        else
            return Reply{kDevicePropNotSupported};
        return Reply{host::ptp::ResponseOK, {}, value};
    });
}

} // namespace lumivare::testing
