// The PTP side of the simulated USB camera: its standard operations and the makers' table.
#include "fakes/simulated_usb_camera.h"

#include "fakes/ptp_datasets.h"
#include "ptp/ptp_codes.h"

namespace lumivare::testing {

namespace {

// These opcodes only fill the operation list that a personality reports in DeviceInfo. Whether a
// command is answered depends on handlers_, so an opcode added here also needs a handler.
const QList<quint16> kStandardOperations = {
    ptp::GetDeviceInfo,     ptp::OpenSession,        ptp::CloseSession,       ptp::GetStorageIDs, ptp::GetStorageInfo,
    ptp::GetNumObjects,     ptp::GetObjectHandles,   ptp::GetObjectInfo,      ptp::GetObject,     ptp::DeleteObject,
    ptp::GetDevicePropDesc, ptp::GetDevicePropValue, ptp::SetDevicePropValue,
};
const QList<quint16> kStandardEvents = {ptp::EventObjectAdded, ptp::EventObjectRemoved, ptp::EventDevicePropChanged,
                                        ptp::EventCaptureComplete};

// Works on a copy, so the shared list stays as it is for the other makers. An empty argument
// yields just the standard operations.
QList<quint16> withOperations(QList<quint16> more)
{
    QList<quint16> all = kStandardOperations;
    all.append(more);
    return all;
}

} // namespace

// The braces initialise SimulatedPersonality by position, so the values must follow its member
// order. Several neighbours are strings or 16-bit numbers, and swapping two of them would still
// compile.
SimulatedPersonality simulatedPersonality(SimulatedMaker maker)
{
    switch (maker) {
    case SimulatedMaker::fujifilm:
        // In its PC AUTO SAVE (card reader) mode: no InitiateCapture.
        return {"FUJIFILM",
                0x04CB,
                0x02DD,
                "FUJIFILM",
                "X-T3",
                "X-T3",
                0x0000000E,
                "fujifilm.co.jp: 1.0;",
                withOperations({}),
                kStandardEvents,
                {0x5001, 0xD212}};
    case SimulatedMaker::sony:
        return {"Sony Corporation",
                0x054C,
                0x0C34,
                "Sony",
                "ILCE-7M3",
                "ILCE-7M3",
                0x00000011,
                "Sony PTP Extensions",
                withOperations({0x9201, 0x9202, 0x9205, 0x9207, 0x9209}),
                kStandardEvents,
                {0x5007, 0xD20D}};
    case SimulatedMaker::nikon:
        return {"Nikon Corporation",
                0x04B0,
                0x0442,
                "NIKON",
                "NIKON DSC Z 6",
                "Z 6",
                0x0000000A,
                "Nikon PTP Extensions",
                withOperations({ptp::InitiateCapture, 0x90C7, 0x90C8, 0x9207, 0x9201, 0x9203}),
                kStandardEvents,
                {0x5007, 0xD1A2}};
    case SimulatedMaker::canon:
        return {"Canon Inc.",
                0x04A9,
                0x32F5,
                "Canon Inc.",
                "Canon Digital Camera",
                "Canon EOS R6",
                0x0000000B,
                "Canon PTP Extensions",
                withOperations({0x9114, 0x9115, 0x9116, 0x9128, 0x9129, 0x9153}),
                kStandardEvents,
                {0xD101}};
    // Leaves the switch for the return below it. There is no default label, so a compiler that
    // checks enum switches can point out a maker without a case.
    case SimulatedMaker::other:
        break;
    }
    return {
        "Example",       0xFFF0, 0x0001, "Example", "", "Example Camera", 0, "", withOperations({ptp::InitiateCapture}),
        kStandardEvents, {}};
}

void SimulatedUsbCamera::addStorage(quint32 storageID)
{
    // A storage ID is kept once, however many objects name it, because GetStorageIDs sends this
    // list as it stands.
    if (!storages_.contains(storageID))
        storages_.append(storageID);
}

quint32 SimulatedUsbCamera::addObject(SimulatedObject object)
{
    // The storage has to be known along with the object: GetObjectHandles refuses a storage ID
    // that is not in storages_. The handle counter only moves forward here, so deleting an object
    // does not free its handle for the next one.
    addStorage(object.storageID);
    const quint32 handle = nextHandle_++;
    objects_[handle] = std::move(object);
    return handle;
}

// The pointer leads into objects_ and dies with the entry, for example when DeleteObject erases
// it. An unknown handle gives null, which the handlers turn into ResponseInvalidObjectHandle.
const SimulatedObject *SimulatedUsbCamera::object(quint32 handle) const
{
    const auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : &it->second;
}

QList<quint32> SimulatedUsbCamera::handles() const
{
    QList<quint32> list;
    for (const auto &[handle, object] : objects_)
        list.append(handle);
    return list;
}

// The object is stored before the event goes out, so a host that reacts by asking for the handle
// finds it.
quint32 SimulatedUsbCamera::addObjectAndAnnounce(SimulatedObject object)
{
    const quint32 handle = addObject(std::move(object));
    sendEvent(ptp::EventObjectAdded, {handle});
    return handle;
}

// Replaces the handler the opcode had before, standard ones included. SimulatedSonyCamera takes
// over GetObjectInfo and GetObject this way.
void SimulatedUsbCamera::setHandler(quint16 opcode, Handler handler)
{
    handlers_.insert(opcode, std::move(handler));
}

// The session check comes before the handler lookup. Without a session even an unsupported opcode
// is answered with ResponseSessionNotOpen; only GetDeviceInfo and OpenSession get past it.
SimulatedUsbCamera::Reply SimulatedUsbCamera::answer(const Command &command)
{
    const bool outsideSession = command.opcode == ptp::GetDeviceInfo || command.opcode == ptp::OpenSession;
    if (!sessionOpen_ && !outsideSession)
        return {ptp::ResponseSessionNotOpen};
    const auto handler = handlers_.constFind(command.opcode);
    if (handler == handlers_.cend())
        return {ptp::ResponseOperationNotSupported};
    return (*handler)(command);
}

// The PTP fields carry no tags or offsets, so a reader relies on this exact order and on each
// width. The versions are in hundredths (100 is 1.00), and the empty array still writes its count.
QByteArray SimulatedUsbCamera::deviceInfoDataset() const
{
    PtpDataset set;
    set.u16(100)
        .u32(personality_.vendorExtensionID)
        .u16(100)
        .string(personality_.vendorExtension)
        .u16(0)
        .u16Array(personality_.operations)
        .u16Array(personality_.events)
        .u16Array(personality_.properties)
        .u16Array({})
        .u16Array({ptp::FormatExifJpeg, 0x3000 /* undefined */})
        .string(personality_.maker)
        .string(personality_.model)
        .string(QStringLiteral("1.00"))
        .string(QStringLiteral("0123456789"));
    return set.bytes;
}

QByteArray SimulatedUsbCamera::objectInfoDataset(const SimulatedObject &object) const
{
    ObjectInfoFields fields;
    fields.storageID = object.storageID;
    fields.format = object.format;
    // ObjectInfo has 32 bits for the size. An object of 5 GiB is reported as 0xFFFFFFFF; a plain
    // cast would wrap it to 1 GiB.
    fields.size = quint32(std::min<qint64>(object.bytes.size(), 0xFFFFFFFF));
    fields.parent = object.parent;
    fields.name = object.name;
    fields.captureDate = object.captureDate;
    fields.modificationDate = object.modificationDate;
    // The qualified name is needed: inside the class, objectInfoDataset alone finds this member
    // function, which does not take ObjectInfoFields.
    return testing::objectInfoDataset(fields);
}

void SimulatedUsbCamera::installStandardHandlers()
{
    // The data phase of these operations runs from the host to the camera, and their handlers find
    // it in command.data.
    receivesData_.insert(ptp::SetDevicePropValue);
    receivesData_.insert(ptp::SendObjectInfo);
    receivesData_.insert(ptp::SendObject);

    handlers_.insert(ptp::GetDeviceInfo, [this](const Command &) {
        return Reply{ptp::ResponseOK, {}, deviceInfoDataset()};
    });
    // A second OpenSession is refused and leaves the running session open.
    handlers_.insert(ptp::OpenSession, [this](const Command &) {
        if (sessionOpen_)
            return Reply{ptp::ResponseSessionAlreadyOpen};
        sessionOpen_ = true;
        return Reply{ptp::ResponseOK};
    });
    handlers_.insert(ptp::CloseSession, [this](const Command &) {
        sessionOpen_ = false;
        return Reply{ptp::ResponseOK};
    });
    handlers_.insert(ptp::GetStorageIDs, [this](const Command &) {
        PtpDataset set;
        set.u32Array(storages_);
        return Reply{ptp::ResponseOK, {}, set.bytes};
    });
    handlers_.insert(ptp::GetObjectHandles, [this](const Command &command) {
        // Parameters are storage, format and parent; the format at index 1 is not looked at.
        // value() turns a missing parameter into 0, so leaving out the parent means no folder
        // filter.
        const quint32 storage = command.parameters.value(0);
        const quint32 parent = command.parameters.value(2);
        if (storage != 0xFFFFFFFF && !storages_.contains(storage))
            return Reply{ptp::ResponseInvalidStorageID};
        QList<quint32> list;
        for (const auto &[handle, object] : objects_) {
            const bool inStorage = storage == 0xFFFFFFFF || object.storageID == storage;
            // Parent 0 matches every object and 0xFFFFFFFF only those at the root, whose own
            // parent is 0. An object in folder 5 is thus listed for 0 and for 5, but not for
            // 0xFFFFFFFF.
            const bool inFolder = parent == 0 || (parent == 0xFFFFFFFF ? object.parent == 0 : object.parent == parent);
            if (inStorage && inFolder)
                list.append(handle);
        }
        PtpDataset set;
        set.u32Array(list);
        return Reply{ptp::ResponseOK, {}, set.bytes};
    });
    handlers_.insert(ptp::GetObjectInfo, [this](const Command &command) {
        const SimulatedObject *found = object(command.parameters.value(0));
        return found ? Reply{ptp::ResponseOK, {}, objectInfoDataset(*found)} : Reply{ptp::ResponseInvalidObjectHandle};
    });
    handlers_.insert(ptp::GetObject, [this](const Command &command) {
        const SimulatedObject *found = object(command.parameters.value(0));
        return found ? Reply{ptp::ResponseOK, {}, found->bytes} : Reply{ptp::ResponseInvalidObjectHandle};
    });
    handlers_.insert(ptp::DeleteObject, [this](const Command &command) {
        const quint32 handle = command.parameters.value(0);
        // erase() returns how many entries it removed, so an unknown handle is refused and no
        // ObjectRemoved event is sent for it.
        if (objects_.erase(handle) == 0)
            return Reply{ptp::ResponseInvalidObjectHandle};
        sendEvent(ptp::EventObjectRemoved, {handle});
        return Reply{ptp::ResponseOK};
    });
    handlers_.insert(ptp::GetDevicePropValue, [this](const Command &command) {
        const quint16 property = quint16(command.parameters.value(0));
        if (!propertyValues_.contains(property))
            return Reply{ptp::ResponseDevicePropNotSupported};
        return Reply{ptp::ResponseOK, {}, propertyValues_.value(property)};
    });
    handlers_.insert(ptp::SetDevicePropValue, [this](const Command &command) {
        // The bytes are stored undecoded and GetDevicePropValue returns them unchanged. A command
        // without data stores an empty value, which still counts as present.
        propertyValues_.insert(quint16(command.parameters.value(0)), command.data.value_or(QByteArray()));
        return Reply{ptp::ResponseOK};
    });
}

} // namespace lumivare::testing
