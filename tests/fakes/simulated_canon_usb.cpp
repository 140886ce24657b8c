// The Canon EOS operations of the simulated USB camera.
#include "fakes/simulated_canon_usb.h"
#include "host/camera/ptp_container.h"

#include "host/camera/ptp_codes.h"
#include "host/camera/ptp_reader.h"

#include <QtEndian>

namespace lumivare::testing {

namespace {

namespace op {
constexpr quint16 RemoteRelease = 0x910F;
constexpr quint16 SetPropValue = 0x9110;
constexpr quint16 SetRemoteMode = 0x9114;
constexpr quint16 SetEventMode = 0x9115;
constexpr quint16 GetEvent = 0x9116;
constexpr quint16 KeepDeviceOn = 0x911D;
constexpr quint16 RemoteReleaseOn = 0x9128;
constexpr quint16 RemoteReleaseOff = 0x9129;
constexpr quint16 SetRequestOLCInfoGroup = 0x913D;
constexpr quint16 GetViewFinderData = 0x9153;
} // namespace op

constexpr quint32 kObjectAddedEx = 0xC1A7;
constexpr quint32 kPropertyChanged = 0xC189;
constexpr quint32 kAllowedValues = 0xC18A;
constexpr quint32 kCameraStatus = 0xC18B;
constexpr quint32 kOlcInfo = 0xC1A5;
constexpr quint16 kOlcButton = 0x0001;
constexpr quint16 kOlcFocus = 0x0100;

} // namespace

CanonRecords &CanonRecords::record(quint32 type, const QByteArray &payload)
{
    host::appendLe32(bytes_, quint32(8 + payload.size()));
    host::appendLe32(bytes_, type);
    bytes_.append(payload);
    return *this;
}

CanonRecords &CanonRecords::objectAdded(quint32 handle)
{
    QByteArray payload;
    host::appendLe32(payload, handle);
    payload.append(QByteArray(20, '\0')); // storage, format, size and more that the host skips
    return record(kObjectAddedEx, payload);
}

CanonRecords &CanonRecords::property(quint32 code, quint32 value)
{
    QByteArray payload;
    host::appendLe32(payload, code);
    host::appendLe32(payload, value);
    return record(kPropertyChanged, payload);
}

CanonRecords &CanonRecords::allowed(quint32 code, const QList<quint32> &values)
{
    QByteArray payload;
    host::appendLe32(payload, code);
    host::appendLe32(payload, 3); // an enumeration
    host::appendLe32(payload, quint32(values.size()));
    for (quint32 value : values)
        host::appendLe32(payload, value);
    return record(kAllowedValues, payload);
}

CanonRecords &CanonRecords::status(quint32 status)
{
    QByteArray payload;
    host::appendLe32(payload, status);
    return record(kCameraStatus, payload);
}

CanonRecords &CanonRecords::olc(quint16 mask, const QByteArray &fields)
{
    QByteArray payload;
    host::appendLe32(payload, 0);
    host::appendLe16(payload, mask);
    host::appendLe16(payload, 0);
    payload.append(fields);
    return record(kOlcInfo, payload);
}

CanonRecords &CanonRecords::button(quint16 value)
{
    QByteArray field;
    host::appendLe16(field, value);
    return olc(kOlcButton, field);
}

CanonRecords &CanonRecords::focus(const QByteArray &sixBytes)
{
    return olc(kOlcFocus, sixBytes);
}

CanonRecords &CanonRecords::end()
{
    host::appendLe32(bytes_, 8);
    host::appendLe32(bytes_, 0);
    return *this;
}

CanonRecords &CanonRecords::raw(const QByteArray &bytes)
{
    bytes_.append(bytes);
    return *this;
}

SimulatedPersonality SimulatedCanon::personality(const QString &model)
{
    SimulatedPersonality canon = simulatedPersonality(SimulatedMaker::canon);
    canon.model = model;
    for (quint16 opcode : {op::RemoteRelease, op::SetPropValue, op::SetRemoteMode, op::SetEventMode, op::GetEvent,
                           op::KeepDeviceOn, op::RemoteReleaseOn, op::RemoteReleaseOff, op::SetRequestOLCInfoGroup,
                           op::GetViewFinderData})
        if (!canon.operations.contains(opcode))
            canon.operations.append(opcode);
    return canon;
}

SimulatedCanon::SimulatedCanon(std::shared_ptr<SimulatedUsbCamera> camera)
    : camera_(std::move(camera)), made_(camera_->clock().now())
{
    properties_ = {{0xD11C, 2}, {0xD108, 0}, {0xD199, 11}, {0xD1B0, 0}, {0xD1B1, 0}};
    allowed_ = {{0xD11C, {2, 4}}};
    install();
}

void SimulatedCanon::setOperation(quint16 opcode, bool listed)
{
    QList<quint16> &operations = camera_->personality().operations;
    operations.removeAll(opcode);
    if (listed)
        operations.append(opcode);
}

void SimulatedCanon::setProperty(quint32 code, quint32 value)
{
    properties_[code] = value;
    if (eventMode_)
        pending_.append(CanonRecords().property(code, value).bytes());
}

std::optional<quint32> SimulatedCanon::property(quint32 code) const
{
    if (!properties_.contains(code))
        return std::nullopt;
    return properties_.value(code);
}

void SimulatedCanon::setAllowed(quint32 code, const QList<quint32> &values)
{
    allowed_[code] = values;
    if (eventMode_)
        pending_.append(CanonRecords().allowed(code, values).bytes());
}

void SimulatedCanon::reportStatus(quint32 status)
{
    pending_.append(CanonRecords().status(status).bytes());
}

void SimulatedCanon::queueRecords(const QByteArray &records)
{
    pending_.append(records);
}

void SimulatedCanon::queueAfterPress(const QList<QByteArray> &polls)
{
    afterPress_.assign(polls.cbegin(), polls.cend());
}

QByteArray SimulatedCanon::picture(int number)
{
    return QByteArray("\xFF\xD8", 2) + QByteArray("viewfinder picture ") + QByteArray::number(number)
           + QByteArray("\xFF\xD9", 2);
}

QByteArray SimulatedCanon::viewFinderBuffer(const QByteArray &jpeg)
{
    return CanonRecords().record(1, jpeg).record(2, QByteArray(16, '\x01')).bytes();
}

void SimulatedCanon::handle(quint16 opcode, std::function<Reply(const Command &)> answer)
{
    camera_->setHandler(opcode, [this, answer = std::move(answer)](const Command &command) {
        traffic_.append({command.opcode, command.parameters, command.data, made_.msecsTo(camera_->clock().now())});
        return answer(command);
    });
}

SimulatedCanon::Reply SimulatedCanon::eventAnswer()
{
    const quint16 code = codeOf(op::GetEvent);
    if (code != host::ptp::ResponseOK)
        return {code};
    CanonRecords records;
    records.raw(pending_);
    pending_.clear();
    if (pressed_ && !afterPress_.empty()) {
        records.raw(afterPress_.front());
        afterPress_.pop_front();
    }
    records.end();
    return {host::ptp::ResponseOK, {}, records.bytes()};
}

SimulatedCanon::Reply SimulatedCanon::shoot(quint16 code)
{
    if (code != host::ptp::ResponseOK)
        return {code};
    ++shots_;
    SimulatedObject shot;
    shot.name = QStringLiteral("IMG_%1.JPG").arg(shots_, 4, 10, QLatin1Char('0'));
    shot.bytes = QByteArray("\xFF\xD8", 2) + QByteArray("shot ") + QByteArray::number(shots_) + QByteArray("\xFF\xD9", 2);
    shot.captureDate = QStringLiteral("20260101T090000");
    pending_.append(CanonRecords().objectAdded(camera_->addObject(shot)).bytes());
    return {code};
}

void SimulatedCanon::install()
{
    camera_->setReceivesData(op::SetPropValue);
    handle(op::SetRemoteMode, [this](const Command &) { return Reply{codeOf(op::SetRemoteMode)}; });
    handle(op::SetEventMode, [this](const Command &command) {
        const quint16 code = codeOf(op::SetEventMode);
        if (code == host::ptp::ResponseOK && command.parameters.value(0) == 1 && !eventMode_) {
            eventMode_ = true;
            CanonRecords all;
            for (auto it = properties_.cbegin(); it != properties_.cend(); ++it)
                all.property(it.key(), it.value());
            for (auto it = allowed_.cbegin(); it != allowed_.cend(); ++it)
                all.allowed(it.key(), it.value());
            pending_.prepend(all.bytes());
        }
        return Reply{code};
    });
    handle(op::GetEvent, [this](const Command &) { return eventAnswer(); });
    handle(op::SetRequestOLCInfoGroup, [this](const Command &) { return Reply{codeOf(op::SetRequestOLCInfoGroup)}; });
    handle(op::KeepDeviceOn, [this](const Command &) { return Reply{codeOf(op::KeepDeviceOn)}; });
    handle(op::SetPropValue, [this](const Command &command) {
        const QByteArray record = command.data.value_or(QByteArray());
        if (record.size() < 12 || host::le32(record, 0) != 12)
            return Reply{0x2002}; // General Error
        const quint32 code = host::le32(record, 4);
        const quint16 answer = setCodes_.value(code, host::ptp::ResponseOK);
        if (answer == host::ptp::ResponseOK)
            setProperty(code, host::le32(record, 8));
        return Reply{answer};
    });
    handle(op::RemoteReleaseOn, [this](const Command &command) {
        const quint32 which = command.parameters.value(0);
        const quint16 code = pressCodes_.value(which, host::ptp::ResponseOK);
        if (code == host::ptp::ResponseOK && (which == 1 || which == 3))
            pressed_ = true;
        if (which == 2 || which == 3)
            return shoot(code);
        return Reply{code};
    });
    handle(op::RemoteReleaseOff, [this](const Command &command) {
        const quint32 which = command.parameters.value(0);
        if (which == 1 || which == 3)
            pressed_ = false;
        return Reply{releaseCodes_.value(which, host::ptp::ResponseOK)};
    });
    handle(op::RemoteRelease, [this](const Command &) {
        Reply reply = remoteRelease_;
        const bool released = reply.code == host::ptp::ResponseOK
                              && (reply.parameters.isEmpty() || reply.parameters.first() == 0);
        if (released)
            shoot(host::ptp::ResponseOK);
        return reply;
    });
    handle(op::GetViewFinderData, [this](const Command &) {
        if (!viewFinder_.empty()) {
            Reply reply = std::move(viewFinder_.front());
            viewFinder_.pop_front();
            return reply;
        }
        return Reply{host::ptp::ResponseOK, {}, viewFinderBuffer(picture(++pictures_))};
    });
}

} // namespace lumivare::testing
