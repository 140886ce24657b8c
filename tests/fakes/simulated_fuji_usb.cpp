/*
 * Gives a simulated USB camera Fujifilm tethering behaviour by wrapping its PTP handlers. The
 * wrappers answer for the live view object, the Fujifilm properties and scripted failures, and
 * pass other requests to the handler they replaced. They share one State with the SimulatedFujiUsb
 * methods, through which a test scripts answers and reads back what happened. A remote shot takes
 * two steps, setting CaptureControl and then sending InitiateCapture; the new photo is then
 * announced through the change list. The personality must be in place before construction, because
 * the capture handlers are installed only for operations it lists then.
 */
#include "fakes/simulated_fuji_usb.h"

#include "fakes/ptp_datasets.h"
#include "host/camera/fuji/fuji_codes.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"
#include "ptp/ptp_reader.h"

#include <algorithm>

namespace lumivare::testing {

namespace {

using Command = SimulatedUsbCamera::Command;
using Reply = SimulatedUsbCamera::Reply;

// The ObjectInfo of the live view picture.
QByteArray liveViewObjectInfo(qint64 size)
{
    // The size covers the whole answer, including the bytes around the JPEG. The default live view
    // data counts 2 + 21 + 2 = 25 bytes.
    ObjectInfoFields fields;
    fields.size = quint32(size);
    fields.name = QStringLiteral("LIVEVIEW.JPG");
    return objectInfoDataset(fields);
}

} // namespace

// Puts only the JPEG start and end markers around the text, so the result can be recognised but
// not decoded: "ab" gives the six bytes FF D8 61 62 FF D9.
QByteArray fakeJpeg(const QByteArray &text)
{
    return QByteArray("\xFF\xD8", 2) + text + QByteArray("\xFF\xD9", 2);
}

SimulatedPersonality simulatedFujiTetherPersonality(SimulatedFujiFeatures features)
{
    SimulatedPersonality personality = simulatedPersonality(SimulatedMaker::fujifilm);
    if (features.remoteCapture)
        personality.operations.append(ptp::InitiateCapture);
    if (features.liveView)
        personality.operations.append({ptp::InitiateOpenCapture, ptp::TerminateOpenCapture});
    // The base list may already hold ChangeList. Removing it first lets the feature flag alone
    // decide, and avoids a double entry.
    personality.properties.removeAll(host::fuji::ChangeList);
    if (features.changeList)
        personality.properties.append(host::fuji::ChangeList);
    if (features.priorityMode)
        personality.properties.append(host::fuji::PriorityMode);
    personality.properties.append({host::fuji::CaptureControl, host::fuji::AFStatus});
    return personality;
}

struct SimulatedFujiUsb::State {
    // A plain pointer, since a shared one would close an ownership cycle from camera to handlers
    // to state and back, and none of them would be freed.
    SimulatedUsbCamera *camera = nullptr; // owns the handlers that hold this state

    // Property and value pairs waiting for the next regular read of the change list.
    QList<std::pair<quint16, quint32>> changes;
    std::optional<QByteArray> changeListOnce;

    quint16 priorityMode = 1;
    quint16 control = 0;
    // AFStatus answers in order of reading; focusRead is the position of the next one.
    QList<quint16> focusScript = {2};
    qsizetype focusRead = 0;
    bool reportsShots = true;
    int nextShot = 1;
    QList<quint32> remoteShots;

    int openBusy = 0;
    std::optional<quint32> openTransaction;
    // The lengths are given explicitly because these literals contain zero bytes, at which a plain
    // C string would end.
    QByteArray liveViewData = QByteArray("\x00\x10", 2) + fakeJpeg("live view picture") + QByteArray("\x00\x00", 2);
    // True while a live view picture can be fetched. Reading one clears it; deleting the live view
    // object or opening a capture sets it again.
    bool pictureReady = true;
    int picturesRead = 0;
    int picturesReleased = 0;

    // By handle, the number of failures left and the code to answer with.
    QHash<quint32, std::pair<int, quint16>> getObjectFailures;
    QHash<quint32, qint64> shortened;
    int refusedDeletes = 0;
    quint16 refusedDeleteCode = ptp::ResponseDeviceBusy;
    std::function<void(quint32, const SimulatedObject &)> onDelete;
    QHash<quint32, quint16> objectInfoFailures;
    QList<quint32> read;
    QList<quint32> deleted;
    // Photos deleted without a complete successful GetObject before, so a shortened read doesn't
    // count as read.
    QList<quint32> deletedUnread;

    // Asks the camera's personality at each call, so the answer follows the property list as it is
    // then.
    bool lists(quint16 property) const { return camera->personality().properties.contains(property); }

    quint32 addPhoto(SimulatedObject object, bool report)
    {
        const quint32 handle = camera->addObject(std::move(object));
        if (report)
            changes.append({0xD20E, handle});
        return handle;
    }

    // Answers a 16-bit count followed by six bytes per change, all little-endian. One new photo
    // with handle 5 gives 01 00 0E D2 05 00 00 00, and no changes give just 00 00.
    Reply changeList()
    {
        // The scripted answer replaces one read and leaves the queued changes alone, so they
        // arrive with the read after it.
        if (changeListOnce) {
            QByteArray data = *changeListOnce;
            changeListOnce.reset();
            return Reply{ptp::ResponseOK, {}, data};
        }
        QByteArray data;
        ptp::appendLe16(data, quint16(changes.size()));
        for (const auto &[property, value] : changes) {
            ptp::appendLe16(data, property);
            ptp::appendLe32(data, value);
        }
        changes.clear(); // the camera reports each change once
        return Reply{ptp::ResponseOK, {}, data};
    }

    // Acts on the CaptureControl value set last: focus rewinds the focus script, shoot adds a
    // photo, and other values do nothing but still answer OK. The value isn't reset, so a second
    // InitiateCapture repeats the action.
    Reply capture()
    {
        if (control == host::fuji::ControlFocus) {
            focusRead = 0;
        } else if (control == host::fuji::ControlShoot) {
            SimulatedObject object;
            // Zero-padded to four digits, so shot 1 becomes DSCF0001.JPG.
            object.name = QStringLiteral("DSCF%1.JPG").arg(nextShot, 4, 10, QLatin1Char('0'));
            object.bytes = fakeJpeg("remote shot " + QByteArray::number(nextShot));
            object.captureDate = QStringLiteral("20260101T090000");
            ++nextShot;
            // The handle is recorded even when reportsShots is off; only the entry in the change
            // list is left out.
            remoteShots.append(addPhoto(std::move(object), reportsShots));
        }
        return Reply{ptp::ResponseOK};
    }
};

SimulatedFujiUsb::SimulatedFujiUsb(std::shared_ptr<SimulatedUsbCamera> camera)
    : camera_(std::move(camera)), state_(std::make_shared<State>())
{
    state_->camera = camera_.get();
    // The handlers capture this shared state rather than the SimulatedFujiUsb object, so they
    // remain usable after that object is gone.
    std::shared_ptr<State> state = state_;
    SimulatedUsbCamera &device = *camera_;

    // The existing handler has to be fetched before setHandler replaces it, because the wrapper
    // forwards to it. The wrappers below follow the same order.
    const auto handles = device.handler(ptp::GetObjectHandles);
    device.setHandler(ptp::GetObjectHandles, [state, handles](const Command &command) {
        Reply reply = handles(command);
        // The live view object is listed with the photos of every storage.
        if (reply.code == ptp::ResponseOK && command.parameters.value(0) == 0xFFFFFFFF) {
            // The array is decoded and built again, so that its element count includes the added
            // handle.
            QList<quint32> list = ptp::PTPReader(reply.data.value_or(QByteArray())).u32Array();
            list.append(kLiveViewObject);
            reply.data = PtpDataset().u32Array(list).bytes;
        }
        return reply;
    });

    const auto objectInfo = device.handler(ptp::GetObjectInfo);
    device.setHandler(ptp::GetObjectInfo, [state, objectInfo](const Command &command) {
        const quint32 handle = command.parameters.value(0);
        if (handle == kLiveViewObject) {
            // The picture exists only while a capture is open and the previous picture has been
            // released.
            if (!state->openTransaction || !state->pictureReady)
                return Reply{ptp::ResponseInvalidObjectHandle};
            return Reply{ptp::ResponseOK, {}, liveViewObjectInfo(state->liveViewData.size())};
        }
        // Stays in force for each request of this handle, unlike the GetObject failures, which are
        // counted down.
        if (state->objectInfoFailures.contains(handle))
            return Reply{state->objectInfoFailures.value(handle)};
        return objectInfo(command);
    });

    const auto object = device.handler(ptp::GetObject);
    device.setHandler(ptp::GetObject, [state, object](const Command &command) {
        const quint32 handle = command.parameters.value(0);
        if (handle == kLiveViewObject) {
            if (!state->openTransaction || !state->pictureReady)
                return Reply{ptp::ResponseAccessDenied};
            // One read uses the picture up. The next succeeds only after DeleteObject on the live
            // view handle, so a client alternates reading and deleting.
            state->pictureReady = false;
            ++state->picturesRead;
            return Reply{ptp::ResponseOK, {}, state->liveViewData};
        }
        auto failure = state->getObjectFailures.find(handle);
        // An entry set to 2 fails two reads; the third finds 0 left and goes through to the
        // camera.
        if (failure != state->getObjectFailures.end() && failure->first > 0) {
            --failure->first;
            return Reply{failure->second};
        }
        Reply reply = object(command);
        if (reply.code == ptp::ResponseOK && state->shortened.contains(handle)) {
            // take() removes the entry, so only one successful read is cut short. Returning here
            // keeps the handle out of the read list.
            reply.data = reply.data.value_or(QByteArray()).left(state->shortened.take(handle));
            return reply;
        }
        if (reply.code == ptp::ResponseOK)
            state->read.append(handle);
        return reply;
    });

    const auto remove = device.handler(ptp::DeleteObject);
    device.setHandler(ptp::DeleteObject, [state, remove](const Command &command) {
        const quint32 handle = command.parameters.value(0);
        if (handle == kLiveViewObject) {
            // Releasing makes the next picture available and removes no object. It is counted and
            // accepted even with no capture open.
            ++state->picturesReleased;
            state->pictureReady = true;
            return Reply{ptp::ResponseOK};
        }
        // A refusal is used up only by a handle the camera still holds; deleting an unknown handle
        // goes on to the camera's own handler.
        if (state->refusedDeletes > 0 && state->camera->object(handle)) {
            --state->refusedDeletes;
            return Reply{state->refusedDeleteCode};
        }
        // Runs before the removal, while the photo can still be inspected. A refused delete has
        // already returned and doesn't reach it.
        if (state->onDelete) {
            if (const SimulatedObject *photo = state->camera->object(handle))
                state->onDelete(handle, *photo);
        }
        Reply reply = remove(command);
        if (reply.code == ptp::ResponseOK) {
            state->deleted.append(handle);
            if (!state->read.contains(handle))
                state->deletedUnread.append(handle);
        }
        return reply;
    });

    const auto getProperty = device.handler(ptp::GetDevicePropValue);
    device.setHandler(ptp::GetDevicePropValue, [state, getProperty](const Command &command) {
        const quint16 property = quint16(command.parameters.value(0));
        const bool ours = property == host::fuji::ChangeList || property == host::fuji::PriorityMode ||
                          property == host::fuji::AFStatus;
        if (!ours)
            return getProperty(command);
        // The state holds values for these properties regardless, so a property the personality
        // doesn't list has to be turned down here.
        if (!state->lists(property))
            return Reply{ptp::ResponseDevicePropNotSupported};
        if (property == host::fuji::ChangeList)
            return state->changeList();
        if (property == host::fuji::PriorityMode)
            return Reply{ptp::ResponseOK, {}, ptp::le16Bytes(state->priorityMode)};
        // Past its end the script repeats its last status: {1, 2} reads as 1, 2, 2. An empty
        // script gives index -1, for which value() returns the default 2.
        const qsizetype at = std::min(state->focusRead++, state->focusScript.size() - 1);
        return Reply{ptp::ResponseOK, {}, ptp::le16Bytes(state->focusScript.value(at, 2))};
    });

    const auto setProperty = device.handler(ptp::SetDevicePropValue);
    device.setHandler(ptp::SetDevicePropValue, [state, setProperty](const Command &command) {
        const quint16 property = quint16(command.parameters.value(0));
        const QByteArray data = command.data.value_or(QByteArray());
        // Setting CaptureControl only stores the value; nothing is focused or shot until
        // InitiateCapture arrives.
        if (property != host::fuji::PriorityMode && property != host::fuji::CaptureControl)
            return setProperty(command);
        if (!state->lists(property))
            return Reply{ptp::ResponseDevicePropNotSupported};
        if (data.size() != 2)
            return Reply{ptp::ResponseGeneralError}; // a 16-bit value was expected
        (property == host::fuji::PriorityMode ? state->priorityMode : state->control) = ptp::le16(data, 0);
        return Reply{ptp::ResponseOK};
    });

    if (device.personality().operations.contains(ptp::InitiateCapture))
        device.setHandler(ptp::InitiateCapture, [state](const Command &) { return state->capture(); });
    if (device.personality().operations.contains(ptp::InitiateOpenCapture)) {
        device.setHandler(ptp::InitiateOpenCapture, [state](const Command &command) {
            // Each busy answer uses up one of the scripted count. The transaction kept below is
            // therefore that of the request that finally succeeded.
            if (state->openBusy > 0) {
                --state->openBusy;
                return Reply{ptp::ResponseDeviceBusy};
            }
            state->openTransaction = command.transactionID;
            state->pictureReady = true;
            return Reply{ptp::ResponseOK};
        });
        device.setHandler(ptp::TerminateOpenCapture, [state](const Command &) {
            state->openTransaction.reset();
            return Reply{ptp::ResponseOK};
        });
    }
}

// Queues the change even if the personality doesn't list ChangeList; it then waits unread.
void SimulatedFujiUsb::reportChange(quint16 property, quint32 value)
{
    state_->changes.append({property, value});
}

// Held as an optional, so an empty array is also a valid scripted answer.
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
    // A photo taken on the camera is announced whenever ChangeList is listed; setReportsShots
    // affects remote shots only.
    return state_->addPhoto(std::move(object), state_->lists(host::fuji::ChangeList));
}

void SimulatedFujiUsb::setPriorityMode(quint16 value)
{
    state_->priorityMode = value;
}

quint16 SimulatedFujiUsb::priorityMode() const
{
    return state_->priorityMode;
}

// The read position is left as it is; the next focus capture moves it back to the start.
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

// A new call for the same handle replaces the earlier count and code.
void SimulatedFujiUsb::failGetObject(quint32 handle, int times, quint16 code)
{
    state_->getObjectFailures.insert(handle, {times, code});
}

void SimulatedFujiUsb::failGetObjectInfo(quint32 handle, quint16 code)
{
    state_->objectInfoFailures.insert(handle, code);
}

void SimulatedFujiUsb::shortenGetObject(quint32 handle, qint64 bytes)
{
    state_->shortened.insert(handle, bytes);
}

// The count is shared by all photos, not kept per handle.
void SimulatedFujiUsb::refuseDeletes(int times, quint16 code)
{
    state_->refusedDeletes = times;
    state_->refusedDeleteCode = code;
}

void SimulatedFujiUsb::setOnDelete(std::function<void(quint32 handle, const SimulatedObject &photo)> check)
{
    state_->onDelete = std::move(check);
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
