// The PTP side of the simulated USB camera: its standard operations and the makers' table.
#include "fakes/simulated_usb_camera.h"

#include "host/camera/ptp_codes.h"
#include "host/platform/usb/still_image_codes.h"

#include <QtEndian>

namespace lumivare::testing {

namespace {

namespace code {
constexpr quint16 OK = 0x2001;
constexpr quint16 OperationNotSupported = 0x2005;
constexpr quint16 SessionNotOpen = 0x2003;
constexpr quint16 InvalidObjectHandle = 0x2009;
constexpr quint16 InvalidStorageID = 0x2008;
} // namespace code

class Dataset {
public:
    Dataset &u16(quint16 value)
    {
        char raw[2];
        qToLittleEndian(value, raw);
        bytes.append(raw, 2);
        return *this;
    }
    Dataset &u32(quint32 value)
    {
        char raw[4];
        qToLittleEndian(value, raw);
        bytes.append(raw, 4);
        return *this;
    }
    Dataset &u16Array(const QList<quint16> &values)
    {
        u32(quint32(values.size()));
        for (quint16 value : values)
            u16(value);
        return *this;
    }
    Dataset &u32Array(const QList<quint32> &values)
    {
        u32(quint32(values.size()));
        for (quint32 value : values)
            u32(value);
        return *this;
    }
    // A PTP string: the count of UTF-16 units with the terminating 0, the units, the 0.
    Dataset &string(const QString &text)
    {
        if (text.isEmpty()) {
            bytes.append('\0');
            return *this;
        }
        const QString cut = text.left(254);
        bytes.append(char(cut.size() + 1));
        for (QChar unit : cut)
            u16(unit.unicode());
        u16(0);
        return *this;
    }
    QByteArray bytes;
};

const QList<quint16> kStandardOperations = {
    host::ptp::GetDeviceInfo,  host::ptp::OpenSession,        host::ptp::CloseSession,
    host::ptp::GetStorageIDs,  0x1005 /* GetStorageInfo */,   0x1006 /* GetNumObjects */,
    host::ptp::GetObjectHandles, host::ptp::GetObjectInfo,    host::ptp::GetObject,
    host::ptp::DeleteObject,   0x1014 /* GetDevicePropDesc */, host::ptp::GetDevicePropValue,
    host::ptp::SetDevicePropValue,
};
const QList<quint16> kStandardEvents = {host::ptp::EventObjectAdded, host::ptp::EventObjectRemoved,
                                        0x4006 /* DevicePropChanged */, 0x400D /* CaptureComplete */};

QList<quint16> withOperations(QList<quint16> more)
{
    QList<quint16> all = kStandardOperations;
    all.append(more);
    return all;
}

} // namespace

SimulatedPersonality simulatedPersonality(SimulatedMaker maker)
{
    switch (maker) {
    case SimulatedMaker::fujifilm:
        // In its PC AUTO SAVE (card reader) mode: no InitiateCapture.
        return {"FUJIFILM", 0x04CB, 0x02DD, "FUJIFILM", "X-T3", "X-T3", 0x0000000E, "fujifilm.co.jp: 1.0;",
                withOperations({}), kStandardEvents, {0x5001, 0xD212}};
    case SimulatedMaker::sony:
        return {"Sony Corporation", 0x054C, 0x0C34, "Sony", "ILCE-7M3", "ILCE-7M3", 0x00000011, "Sony PTP Extensions",
                withOperations({0x9201, 0x9202, 0x9205, 0x9207, 0x9209}), kStandardEvents, {0x5007, 0xD20D}};
    case SimulatedMaker::nikon:
        return {"Nikon Corporation", 0x04B0, 0x0442, "NIKON", "NIKON DSC Z 6", "Z 6", 0x0000000A, "Nikon PTP Extensions",
                withOperations({host::ptp::InitiateCapture, 0x90C7, 0x90C8, 0x9207, 0x9201, 0x9203}),
                kStandardEvents, {0x5007, 0xD1A2}};
    case SimulatedMaker::canon:
        return {"Canon Inc.", 0x04A9, 0x32F5, "Canon Inc.", "Canon Digital Camera", "Canon EOS R6", 0x0000000B,
                "Canon PTP Extensions", withOperations({0x9114, 0x9115, 0x9116, 0x9128, 0x9129, 0x9153}),
                kStandardEvents, {0xD101}};
    case SimulatedMaker::other:
        break;
    }
    return {"Example", 0xFFF0, 0x0001, "Example", "", "Example Camera", 0, "", withOperations({host::ptp::InitiateCapture}),
            kStandardEvents, {}};
}

void SimulatedUsbCamera::addStorage(quint32 storageID)
{
    if (!storages_.contains(storageID))
        storages_.append(storageID);
}

quint32 SimulatedUsbCamera::addObject(SimulatedObject object)
{
    addStorage(object.storageID);
    const quint32 handle = nextHandle_++;
    objects_[handle] = std::move(object);
    return handle;
}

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

quint32 SimulatedUsbCamera::addObjectAndAnnounce(SimulatedObject object)
{
    const quint32 handle = addObject(std::move(object));
    sendEvent(host::ptp::EventObjectAdded, {handle});
    return handle;
}

void SimulatedUsbCamera::setHandler(quint16 opcode, Handler handler)
{
    handlers_.insert(opcode, std::move(handler));
}

SimulatedUsbCamera::Reply SimulatedUsbCamera::answer(const Command &command)
{
    const bool outsideSession = command.opcode == host::ptp::GetDeviceInfo || command.opcode == host::ptp::OpenSession;
    if (!sessionOpen_ && !outsideSession)
        return {code::SessionNotOpen};
    const auto handler = handlers_.constFind(command.opcode);
    if (handler == handlers_.cend())
        return {code::OperationNotSupported};
    return (*handler)(command);
}

QByteArray SimulatedUsbCamera::deviceInfoDataset() const
{
    Dataset set;
    set.u16(100)
        .u32(personality_.vendorExtensionID)
        .u16(100)
        .string(personality_.vendorExtension)
        .u16(0)
        .u16Array(personality_.operations)
        .u16Array(personality_.events)
        .u16Array(personality_.properties)
        .u16Array({})
        .u16Array({0x3801, 0x3000})
        .string(personality_.maker)
        .string(personality_.model)
        .string(QStringLiteral("1.00"))
        .string(QStringLiteral("0123456789"));
    return set.bytes;
}

QByteArray SimulatedUsbCamera::objectInfoDataset(const SimulatedObject &object) const
{
    const bool folder = object.format == host::ptp::FormatAssociation;
    Dataset set;
    set.u32(object.storageID)
        .u16(object.format)
        .u16(0)
        .u32(quint32(std::min<qint64>(object.bytes.size(), 0xFFFFFFFF)))
        .u16(0)
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(object.parent)
        .u16(folder ? 1 : 0)
        .u32(0)
        .u32(0)
        .string(object.name)
        .string(object.captureDate)
        .string(object.modificationDate)
        .string(QString());
    return set.bytes;
}

void SimulatedUsbCamera::installStandardHandlers()
{
    receivesData_.insert(host::ptp::SetDevicePropValue);
    receivesData_.insert(0x100C); // SendObjectInfo
    receivesData_.insert(0x100D); // SendObject

    handlers_.insert(host::ptp::GetDeviceInfo, [this](const Command &) {
        return Reply{code::OK, {}, deviceInfoDataset()};
    });
    handlers_.insert(host::ptp::OpenSession, [this](const Command &) {
        if (sessionOpen_)
            return Reply{host::ptp::ResponseSessionAlreadyOpen};
        sessionOpen_ = true;
        return Reply{code::OK};
    });
    handlers_.insert(host::ptp::CloseSession, [this](const Command &) {
        sessionOpen_ = false;
        return Reply{code::OK};
    });
    handlers_.insert(host::ptp::GetStorageIDs, [this](const Command &) {
        Dataset set;
        set.u32Array(storages_);
        return Reply{code::OK, {}, set.bytes};
    });
    handlers_.insert(host::ptp::GetObjectHandles, [this](const Command &command) {
        const quint32 storage = command.parameters.value(0);
        const quint32 parent = command.parameters.value(2);
        if (storage != 0xFFFFFFFF && !storages_.contains(storage))
            return Reply{code::InvalidStorageID};
        QList<quint32> list;
        for (const auto &[handle, object] : objects_) {
            const bool inStorage = storage == 0xFFFFFFFF || object.storageID == storage;
            const bool inFolder = parent == 0 || (parent == 0xFFFFFFFF ? object.parent == 0 : object.parent == parent);
            if (inStorage && inFolder)
                list.append(handle);
        }
        Dataset set;
        set.u32Array(list);
        return Reply{code::OK, {}, set.bytes};
    });
    handlers_.insert(host::ptp::GetObjectInfo, [this](const Command &command) {
        const SimulatedObject *found = object(command.parameters.value(0));
        return found ? Reply{code::OK, {}, objectInfoDataset(*found)} : Reply{code::InvalidObjectHandle};
    });
    handlers_.insert(host::ptp::GetObject, [this](const Command &command) {
        const SimulatedObject *found = object(command.parameters.value(0));
        return found ? Reply{code::OK, {}, found->bytes} : Reply{code::InvalidObjectHandle};
    });
    handlers_.insert(host::ptp::DeleteObject, [this](const Command &command) {
        const quint32 handle = command.parameters.value(0);
        if (objects_.erase(handle) == 0)
            return Reply{code::InvalidObjectHandle};
        sendEvent(host::ptp::EventObjectRemoved, {handle});
        return Reply{code::OK};
    });
    handlers_.insert(host::ptp::GetDevicePropValue, [this](const Command &command) {
        const quint16 property = quint16(command.parameters.value(0));
        if (!propertyValues_.contains(property))
            return Reply{0x200A}; // DevicePropNotSupported
        return Reply{code::OK, {}, propertyValues_.value(property)};
    });
    handlers_.insert(host::ptp::SetDevicePropValue, [this](const Command &command) {
        propertyValues_.insert(quint16(command.parameters.value(0)), command.data.value_or(QByteArray()));
        return Reply{code::OK};
    });
}

} // namespace lumivare::testing
