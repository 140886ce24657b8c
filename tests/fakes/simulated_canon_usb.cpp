// The Canon EOS operations of the simulated USB camera.
#include "fakes/simulated_canon_usb.h"

#include "host/camera/event/canon_codes.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

namespace lumivare::testing {

namespace canon = host::canon;

namespace {

// Presence-mask bits of the OLC record's fields.
constexpr quint16 kOlcButton = 0x0001;
constexpr quint16 kOlcFocus = 0x0100;

} // namespace

CanonRecords &CanonRecords::record(quint32 type, const QByteArray &payload)
{
    ptp::appendLe32(bytes_, quint32(8 + payload.size()));
    ptp::appendLe32(bytes_, type);
    bytes_.append(payload);
    return *this;
}

CanonRecords &CanonRecords::objectAdded(quint32 handle)
{
    QByteArray payload;
    ptp::appendLe32(payload, handle);
    payload.append(QByteArray(20, '\0')); // storage, format, size and more that the host skips
    return record(canon::ObjectAddedEx, payload);
}

CanonRecords &CanonRecords::property(quint32 code, quint32 value)
{
    QByteArray payload;
    ptp::appendLe32(payload, code);
    ptp::appendLe32(payload, value);
    return record(canon::PropertyChanged, payload);
}

CanonRecords &CanonRecords::allowed(quint32 code, const QList<quint32> &values)
{
    QByteArray payload;
    ptp::appendLe32(payload, code);
    ptp::appendLe32(payload, 3); // an enumeration
    ptp::appendLe32(payload, quint32(values.size()));
    for (quint32 value : values)
        ptp::appendLe32(payload, value);
    return record(canon::AllowedValues, payload);
}

CanonRecords &CanonRecords::status(quint32 status)
{
    QByteArray payload;
    ptp::appendLe32(payload, status);
    return record(canon::CameraStatus, payload);
}

CanonRecords &CanonRecords::olc(quint16 mask, const QByteArray &fields)
{
    QByteArray payload;
    ptp::appendLe32(payload, 0);
    ptp::appendLe16(payload, mask);
    ptp::appendLe16(payload, 0);
    payload.append(fields);
    return record(canon::OlcInfo, payload);
}

CanonRecords &CanonRecords::button(quint16 value)
{
    QByteArray field;
    ptp::appendLe16(field, value);
    return olc(kOlcButton, field);
}

CanonRecords &CanonRecords::focus(const QByteArray &sixBytes)
{
    return olc(kOlcFocus, sixBytes);
}

CanonRecords &CanonRecords::end()
{
    ptp::appendLe32(bytes_, 8);
    ptp::appendLe32(bytes_, 0);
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
    for (quint16 opcode : {canon::RemoteRelease, canon::SetPropValue, canon::SetRemoteMode, canon::SetEventMode,
                           canon::GetEvent, canon::KeepDeviceOn, canon::RemoteReleaseOn, canon::RemoteReleaseOff,
                           canon::SetRequestOLCInfoGroup, canon::GetViewFinderData})
        if (!canon.operations.contains(opcode))
            canon.operations.append(opcode);
    return canon;
}

SimulatedCanon::SimulatedCanon(std::shared_ptr<SimulatedUsbCamera> camera)
    : camera_(std::move(camera)), made_(camera_->clock().now())
{
    properties_ = {{canon::CaptureDestination, 2},
                   {canon::FocusMode, 0},
                   {canon::OlcVersion, 11},
                   {canon::EvfOutputDevice, 0},
                   {canon::EvfMode, 0}};
    allowed_ = {{canon::CaptureDestination, {2, 4}}};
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
    return QByteArray("\xFF\xD8", 2) + QByteArray("viewfinder picture ") + QByteArray::number(number) +
           QByteArray("\xFF\xD9", 2);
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
    const quint16 code = codeOf(canon::GetEvent);
    if (code != ptp::ResponseOK)
        return {code};
    CanonRecords records;
    records.raw(pending_);
    pending_.clear();
    if (pressed_ && !afterPress_.empty()) {
        records.raw(afterPress_.front());
        afterPress_.pop_front();
    }
    records.end();
    return {ptp::ResponseOK, {}, records.bytes()};
}

SimulatedCanon::Reply SimulatedCanon::shoot(quint16 code)
{
    if (code != ptp::ResponseOK)
        return {code};
    ++shots_;
    SimulatedObject shot;
    shot.name = QStringLiteral("IMG_%1.JPG").arg(shots_, 4, 10, QLatin1Char('0'));
    shot.bytes =
        QByteArray("\xFF\xD8", 2) + QByteArray("shot ") + QByteArray::number(shots_) + QByteArray("\xFF\xD9", 2);
    shot.captureDate = QStringLiteral("20260101T090000");
    pending_.append(CanonRecords().objectAdded(camera_->addObject(shot)).bytes());
    return {code};
}

void SimulatedCanon::install()
{
    camera_->setReceivesData(canon::SetPropValue);
    handle(canon::SetRemoteMode, [this](const Command &) { return Reply{codeOf(canon::SetRemoteMode)}; });
    handle(canon::SetEventMode, [this](const Command &command) {
        const quint16 code = codeOf(canon::SetEventMode);
        if (code == ptp::ResponseOK && command.parameters.value(0) == 1 && !eventMode_) {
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
    handle(canon::GetEvent, [this](const Command &) { return eventAnswer(); });
    handle(canon::SetRequestOLCInfoGroup,
           [this](const Command &) { return Reply{codeOf(canon::SetRequestOLCInfoGroup)}; });
    handle(canon::KeepDeviceOn, [this](const Command &) { return Reply{codeOf(canon::KeepDeviceOn)}; });
    handle(canon::SetPropValue, [this](const Command &command) {
        const QByteArray record = command.data.value_or(QByteArray());
        if (record.size() < 12 || ptp::le32(record, 0) != 12)
            return Reply{ptp::ResponseGeneralError};
        const quint32 code = ptp::le32(record, 4);
        const quint16 answer = setCodes_.value(code, ptp::ResponseOK);
        if (answer == ptp::ResponseOK)
            setProperty(code, ptp::le32(record, 8));
        return Reply{answer};
    });
    handle(canon::RemoteReleaseOn, [this](const Command &command) {
        const quint32 which = command.parameters.value(0);
        const quint16 code = pressCodes_.value(which, ptp::ResponseOK);
        if (code == ptp::ResponseOK && (which == 1 || which == 3))
            pressed_ = true;
        if (which == 2 || which == 3)
            return shoot(code);
        return Reply{code};
    });
    handle(canon::RemoteReleaseOff, [this](const Command &command) {
        const quint32 which = command.parameters.value(0);
        if (which == 1 || which == 3)
            pressed_ = false;
        return Reply{releaseCodes_.value(which, ptp::ResponseOK)};
    });
    handle(canon::RemoteRelease, [this](const Command &) {
        Reply reply = remoteRelease_;
        const bool released =
            reply.code == ptp::ResponseOK && (reply.parameters.isEmpty() || reply.parameters.first() == 0);
        if (released)
            shoot(ptp::ResponseOK);
        return reply;
    });
    handle(canon::GetViewFinderData, [this](const Command &) {
        if (!viewFinder_.empty()) {
            Reply reply = std::move(viewFinder_.front());
            viewFinder_.pop_front();
            return reply;
        }
        return Reply{ptp::ResponseOK, {}, viewFinderBuffer(picture(++pictures_))};
    });
}

} // namespace lumivare::testing
