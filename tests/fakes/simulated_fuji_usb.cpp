#include "fakes/simulated_fuji_usb.h"
#include "host/camera/ptp_container.h"

#include "host/camera/ptp_codes.h"
#include "host/camera/ptp_reader.h"

#include <QtEndian>

#include <algorithm>

namespace lumivare::testing {

namespace {

using Command = SimulatedUsbCamera::Command;
using Reply = SimulatedUsbCamera::Reply;

constexpr quint16 kOK = 0x2001;
constexpr quint16 kInvalidObjectHandle = 0x2009;
constexpr quint16 kPropNotSupported = 0x200A;
constexpr quint16 kDeviceBusy = 0x2019;

constexpr quint16 kInitiateCapture = 0x100E;
constexpr quint16 kInitiateOpenCapture = 0x101C;
constexpr quint16 kTerminateOpenCapture = 0x1018;
constexpr quint16 kPriorityMode = 0xD207;
constexpr quint16 kCaptureControl = 0xD208;
constexpr quint16 kAFStatus = 0xD209;
constexpr quint16 kChangeList = 0xD212;
constexpr quint16 kFocus = 0x0200;
constexpr quint16 kShoot = 0x0304;

void appendString(QByteArray &bytes, const QString &text)
{
    if (text.isEmpty()) {
        bytes.append('\0');
        return;
    }
    bytes.append(char(text.size() + 1));
    for (QChar unit : text)
        host::appendLe16(bytes, unit.unicode());
    host::appendLe16(bytes, 0);
}

QByteArray u16Value(quint16 value)
{
    QByteArray bytes;
    host::appendLe16(bytes, value);
    return bytes;
}

// The ObjectInfo of the live view picture.
QByteArray liveViewObjectInfo(qint64 size)
{
    QByteArray set;
    host::appendLe32(set, 0x00010001);
    host::appendLe16(set, 0x3801);
    host::appendLe16(set, 0);
    host::appendLe32(set, quint32(size));
    host::appendLe16(set, 0);
    for (int i = 0; i < 7; ++i)
        host::appendLe32(set, 0);
    host::appendLe16(set, 0);
    host::appendLe32(set, 0);
    host::appendLe32(set, 0);
    appendString(set, QStringLiteral("LIVEVIEW.JPG"));
    appendString(set, QString());
    appendString(set, QString());
    appendString(set, QString());
    return set;
}

} // namespace

QByteArray fakeJpeg(const QByteArray &text)
{
    return QByteArray("\xFF\xD8", 2) + text + QByteArray("\xFF\xD9", 2);
}

SimulatedPersonality simulatedFujiTetherPersonality(SimulatedFujiFeatures features)
{
    SimulatedPersonality personality = simulatedPersonality(SimulatedMaker::fujifilm);
    if (features.remoteCapture)
        personality.operations.append(kInitiateCapture);
    if (features.liveView)
        personality.operations.append({kInitiateOpenCapture, kTerminateOpenCapture});
    personality.properties.removeAll(kChangeList);
    if (features.changeList)
        personality.properties.append(kChangeList);
    if (features.priorityMode)
        personality.properties.append(kPriorityMode);
    personality.properties.append({kCaptureControl, kAFStatus});
    return personality;
}

struct SimulatedFujiUsb::State {
    SimulatedUsbCamera *camera = nullptr; // owns the handlers that hold this state

    QList<std::pair<quint16, quint32>> changes;
    std::optional<QByteArray> changeListOnce;

    quint16 priorityMode = 1;
    quint16 control = 0;
    QList<quint16> focusScript = {2};
    qsizetype focusRead = 0;
    bool reportsShots = true;
    int nextShot = 1;
    QList<quint32> remoteShots;

    int openBusy = 0;
    std::optional<quint32> openTransaction;
    QByteArray liveViewData = QByteArray("\x00\x10", 2) + fakeJpeg("live view picture") + QByteArray("\x00\x00", 2);
    bool pictureReady = true;
    int picturesRead = 0;
    int picturesReleased = 0;

    QHash<quint32, std::pair<int, quint16>> getObjectFailures;
    QHash<quint32, quint16> objectInfoFailures;
    QList<quint32> read;
    QList<quint32> deleted;
    QList<quint32> deletedUnread;

    bool lists(quint16 property) const { return camera->personality().properties.contains(property); }

    quint32 addPhoto(SimulatedObject object, bool report)
    {
        const quint32 handle = camera->addObject(std::move(object));
        if (report)
            changes.append({0xD20E, handle});
        return handle;
    }

    Reply changeList()
    {
        if (changeListOnce) {
            QByteArray data = *changeListOnce;
            changeListOnce.reset();
            return Reply{kOK, {}, data};
        }
        QByteArray data;
        host::appendLe16(data, quint16(changes.size()));
        for (const auto &[property, value] : changes) {
            host::appendLe16(data, property);
            host::appendLe32(data, value);
        }
        changes.clear(); // the camera reports each change once
        return Reply{kOK, {}, data};
    }

    Reply capture()
    {
        if (control == kFocus) {
            focusRead = 0;
        } else if (control == kShoot) {
            SimulatedObject object;
            object.name = QStringLiteral("DSCF%1.JPG").arg(nextShot, 4, 10, QLatin1Char('0'));
            object.bytes = fakeJpeg("remote shot " + QByteArray::number(nextShot));
            object.captureDate = QStringLiteral("20260101T090000");
            ++nextShot;
            remoteShots.append(addPhoto(std::move(object), reportsShots));
        }
        return Reply{kOK};
    }
};

SimulatedFujiUsb::SimulatedFujiUsb(std::shared_ptr<SimulatedUsbCamera> camera)
    : camera_(std::move(camera)), state_(std::make_shared<State>())
{
    state_->camera = camera_.get();
    std::shared_ptr<State> state = state_;
    SimulatedUsbCamera &device = *camera_;

    const auto handles = device.handler(host::ptp::GetObjectHandles);
    device.setHandler(host::ptp::GetObjectHandles, [state, handles](const Command &command) {
        Reply reply = handles(command);
        // The live view object is listed with the photos of every storage.
        if (reply.code == kOK && command.parameters.value(0) == 0xFFFFFFFF) {
            QList<quint32> list = host::PTPReader(reply.data.value_or(QByteArray())).u32Array();
            list.append(kLiveViewObject);
            QByteArray data;
            host::appendLe32(data, quint32(list.size()));
            for (quint32 handle : list)
                host::appendLe32(data, handle);
            reply.data = data;
        }
        return reply;
    });

    const auto objectInfo = device.handler(host::ptp::GetObjectInfo);
    device.setHandler(host::ptp::GetObjectInfo, [state, objectInfo](const Command &command) {
        const quint32 handle = command.parameters.value(0);
        if (handle == kLiveViewObject) {
            if (!state->openTransaction || !state->pictureReady)
                return Reply{kInvalidObjectHandle};
            return Reply{kOK, {}, liveViewObjectInfo(state->liveViewData.size())};
        }
        if (state->objectInfoFailures.contains(handle))
            return Reply{state->objectInfoFailures.value(handle)};
        return objectInfo(command);
    });

    const auto object = device.handler(host::ptp::GetObject);
    device.setHandler(host::ptp::GetObject, [state, object](const Command &command) {
        const quint32 handle = command.parameters.value(0);
        if (handle == kLiveViewObject) {
            if (!state->openTransaction || !state->pictureReady)
                return Reply{0x200F}; // AccessDenied
            state->pictureReady = false;
            ++state->picturesRead;
            return Reply{kOK, {}, state->liveViewData};
        }
        auto failure = state->getObjectFailures.find(handle);
        if (failure != state->getObjectFailures.end() && failure->first > 0) {
            --failure->first;
            return Reply{failure->second};
        }
        Reply reply = object(command);
        if (reply.code == kOK)
            state->read.append(handle);
        return reply;
    });

    const auto remove = device.handler(host::ptp::DeleteObject);
    device.setHandler(host::ptp::DeleteObject, [state, remove](const Command &command) {
        const quint32 handle = command.parameters.value(0);
        if (handle == kLiveViewObject) {
            ++state->picturesReleased;
            state->pictureReady = true;
            return Reply{kOK};
        }
        Reply reply = remove(command);
        if (reply.code == kOK) {
            state->deleted.append(handle);
            if (!state->read.contains(handle))
                state->deletedUnread.append(handle);
        }
        return reply;
    });

    const auto getProperty = device.handler(host::ptp::GetDevicePropValue);
    device.setHandler(host::ptp::GetDevicePropValue, [state, getProperty](const Command &command) {
        const quint16 property = quint16(command.parameters.value(0));
        const bool ours = property == kChangeList || property == kPriorityMode || property == kAFStatus;
        if (!ours)
            return getProperty(command);
        if (!state->lists(property))
            return Reply{kPropNotSupported};
        if (property == kChangeList)
            return state->changeList();
        if (property == kPriorityMode)
            return Reply{kOK, {}, u16Value(state->priorityMode)};
        const qsizetype at = std::min(state->focusRead++, state->focusScript.size() - 1);
        return Reply{kOK, {}, u16Value(state->focusScript.value(at, 2))};
    });

    const auto setProperty = device.handler(host::ptp::SetDevicePropValue);
    device.setHandler(host::ptp::SetDevicePropValue, [state, setProperty](const Command &command) {
        const quint16 property = quint16(command.parameters.value(0));
        const QByteArray data = command.data.value_or(QByteArray());
        if (property != kPriorityMode && property != kCaptureControl)
            return setProperty(command);
        if (!state->lists(property))
            return Reply{kPropNotSupported};
        if (data.size() != 2)
            return Reply{0x2002}; // GeneralError: a 16-bit value was expected
        (property == kPriorityMode ? state->priorityMode : state->control) = host::le16(data, 0);
        return Reply{kOK};
    });

    if (device.personality().operations.contains(kInitiateCapture))
        device.setHandler(kInitiateCapture, [state](const Command &) { return state->capture(); });
    if (device.personality().operations.contains(kInitiateOpenCapture)) {
        device.setHandler(kInitiateOpenCapture, [state](const Command &command) {
            if (state->openBusy > 0) {
                --state->openBusy;
                return Reply{kDeviceBusy};
            }
            state->openTransaction = command.transactionID;
            state->pictureReady = true;
            return Reply{kOK};
        });
        device.setHandler(kTerminateOpenCapture, [state](const Command &) {
            state->openTransaction.reset();
            return Reply{kOK};
        });
    }
}

void SimulatedFujiUsb::reportChange(quint16 property, quint32 value)
{
    state_->changes.append({property, value});
}

void SimulatedFujiUsb::answerChangeListOnce(QByteArray data)
{
    state_->changeListOnce = std::move(data);
}

quint32 SimulatedFujiUsb::takePicture(const QString &name, const QByteArray &bytes)
{
    SimulatedObject object;
    object.name = name;
    object.bytes = bytes;
    object.captureDate = QStringLiteral("20260101T090000");
    return takePicture(std::move(object));
}

quint32 SimulatedFujiUsb::takePicture(SimulatedObject object)
{
    return state_->addPhoto(std::move(object), state_->lists(kChangeList));
}

void SimulatedFujiUsb::setPriorityMode(quint16 value)
{
    state_->priorityMode = value;
}

quint16 SimulatedFujiUsb::priorityMode() const
{
    return state_->priorityMode;
}

void SimulatedFujiUsb::setFocusScript(QList<quint16> statuses)
{
    state_->focusScript = std::move(statuses);
}

void SimulatedFujiUsb::setReportsShots(bool reports)
{
    state_->reportsShots = reports;
}

QList<quint32> SimulatedFujiUsb::remoteShots() const
{
    return state_->remoteShots;
}

void SimulatedFujiUsb::setOpenCaptureBusy(int answers)
{
    state_->openBusy = answers;
}

bool SimulatedFujiUsb::liveViewOpen() const
{
    return state_->openTransaction.has_value();
}

std::optional<quint32> SimulatedFujiUsb::openCaptureTransaction() const
{
    return state_->openTransaction;
}

void SimulatedFujiUsb::setLiveViewData(QByteArray data)
{
    state_->liveViewData = std::move(data);
}

int SimulatedFujiUsb::picturesRead() const
{
    return state_->picturesRead;
}

int SimulatedFujiUsb::picturesReleased() const
{
    return state_->picturesReleased;
}

void SimulatedFujiUsb::failGetObject(quint32 handle, int times, quint16 code)
{
    state_->getObjectFailures.insert(handle, {times, code});
}

void SimulatedFujiUsb::failGetObjectInfo(quint32 handle, quint16 code)
{
    state_->objectInfoFailures.insert(handle, code);
}

QList<quint32> SimulatedFujiUsb::read() const
{
    return state_->read;
}

QList<quint32> SimulatedFujiUsb::deleted() const
{
    return state_->deleted;
}

QList<quint32> SimulatedFujiUsb::deletedUnread() const
{
    return state_->deletedUnread;
}

} // namespace lumivare::testing
