/*
 * Drives an event tether against a simulated USB camera: makeCamera() builds the camera, connect()
 * opens its session and relays its events, and makeTether() puts the tether on that session. The
 * last two make up for a missing earlier step, so startTether() alone runs the whole chain with
 * defaults, while a test that wants another personality calls makeCamera() first. connect() also
 * marks the command log, and sent() and sentOpcodes() read from that mark on.
 */
#include "tether_rig.h"

#include "fakes/ptp_datasets.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"
#include "ptp/ptp_container.h"
#include "support/event_loop.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace lumivare::testing {

TetherRig::~TetherRig()
{
    // reset() clears the pointer before it deletes the tether, so an event relayed meanwhile is
    // dropped by the check in connect().
    tether.reset();
}

void TetherRig::makeCamera(SimulatedPersonality personality)
{
    // Read before the personality is moved into the camera below.
    const bool isNikon = personality.vendorId == 0x04B0;
    simulated = std::make_shared<SimulatedUsbCamera>(clock, std::move(personality));
    if (isNikon)
        nikon = std::make_unique<SimulatedNikon>(simulated);
}

void TetherRig::connect()
{
    if (!simulated)
        makeCamera();
    ASSERT_NO_FATAL_FAILURE(openSimulated());
    ASSERT_TRUE(camera->catalogueComplete());
    // The bridge relays every event container of the camera to its tether.
    camera->setOnPtpEvent([this](const QByteArray &event) {
        if (tether)
            tether->ptpEvent(event);
    });
    markCommands();
}

void TetherRig::makeTether(host::EventTether::Maker maker)
{
    if (!camera)
        connect();
    tether = std::make_unique<host::EventTether>(
        maker, camera->ptpSession(), [this] { return folder; }, logger(), savedRecorder(), clock);
}

void TetherRig::startTether(host::EventTether::Maker maker)
{
    makeTether(maker);
    tether->start();
    advance(0ms);
}

bool TetherRig::waitForSaved(int count)
{
    // More photos than asked for count as reached too. The result is fixed before the drain, so a
    // photo arriving only then does not turn a timeout into success.
    const bool reached = processEventsUntil([&] { return saved.size() >= count; });
    drainEvents();
    return reached;
}

QList<SimulatedUsbCamera::Command> TetherRig::sent(quint16 opcode) const
{
    QList<SimulatedUsbCamera::Command> found;
    for (const SimulatedUsbCamera::Command &command : commandsSinceMark())
        if (command.opcode == opcode)
            found.append(command);
    return found;
}

QList<quint16> TetherRig::sentOpcodes() const
{
    QList<quint16> opcodes;
    for (const SimulatedUsbCamera::Command &command : commandsSinceMark())
        opcodes.append(command.opcode);
    return opcodes;
}

host::ErrorText TetherRig::trigger(Milliseconds allow)
{
    return triggerAndWait(*tether, clock, allow);
}

quint32 TetherRig::addPhoto(const QString &name, const QByteArray &bytes)
{
    SimulatedObject photo;
    photo.name = name;
    photo.bytes = bytes;
    photo.captureDate = QStringLiteral("20260101T085800");
    return simulated->addObject(photo);
}

QByteArray TetherRig::savedBytes(const QString &name) const
{
    QFile file(QDir(folder).filePath(name));
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray eventContainer(quint16 code, quint32 parameter)
{
    return ptp::container(ptp::EventBlock, code, 0, ptp::le32Bytes(parameter));
}

QByteArray objectInfo(const QString &name, quint32 size, quint16 format)
{
    ObjectInfoFields fields;
    fields.format = format;
    fields.size = size;
    fields.name = name;
    return objectInfoDataset(fields);
}

} // namespace lumivare::testing
