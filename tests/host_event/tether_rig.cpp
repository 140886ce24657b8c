#include "tether_rig.h"

#include "support/event_loop.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <QtEndian>

using namespace std::chrono_literals;

namespace lumivare::testing {

TetherRig::~TetherRig()
{
    tether.reset();
    // Photos still being written report back before the rig goes.
    settleSaves();
}

void TetherRig::makeCamera(SimulatedPersonality personality)
{
    const bool isNikon = personality.vendorId == 0x04B0;
    simulated = std::make_shared<SimulatedUsbCamera>(clock, std::move(personality));
    if (isNikon)
        nikon = std::make_unique<SimulatedNikon>(simulated);
}

void TetherRig::connect()
{
    if (!simulated)
        makeCamera();
    browser = std::make_unique<host::UsbCameraBrowser>(bus, clock, [this](const QString &line) { logLines << line; });
    ASSERT_NO_FATAL_FAILURE(attachAndOpen(clock, *bus, simulated, *browser, camera));
    ASSERT_TRUE(camera->catalogueComplete());
    // The bridge relays every event container of the camera to its tether.
    camera->setOnPtpEvent([this](const QByteArray &event) {
        if (tether)
            tether->ptpEvent(event);
    });
    mark_ = simulated->commands().size();
}

void TetherRig::makeTether(host::EventTether::Maker maker)
{
    if (!camera)
        connect();
    tether = std::make_unique<host::EventTether>(
        maker, camera->ptpSession(), [this] { return folder.path(); },
        [this](const QString &line) { logLines << line; }, [this](const QString &path) { saved << path; }, clock);
}

void TetherRig::startTether(host::EventTether::Maker maker)
{
    makeTether(maker);
    tether->start();
    advance(0ms);
}

bool TetherRig::waitForSaved(int count)
{
    const bool reached = processEventsUntil([&] { return saved.size() >= count; });
    drainEvents();
    return reached;
}

void TetherRig::settleSaves()
{
    processEventsUntil([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; });
    drainEvents();
}

QList<SimulatedUsbCamera::Command> TetherRig::sent(quint16 opcode) const
{
    QList<SimulatedUsbCamera::Command> found;
    for (qsizetype i = mark_; i < simulated->commands().size(); ++i)
        if (simulated->commands().at(i).opcode == opcode)
            found.append(simulated->commands().at(i));
    return found;
}

QList<quint16> TetherRig::sentOpcodes() const
{
    QList<quint16> opcodes;
    for (qsizetype i = mark_; i < simulated->commands().size(); ++i)
        opcodes.append(simulated->commands().at(i).opcode);
    return opcodes;
}

int TetherRig::linesWith(const QString &text) const
{
    return testing::linesWith(logLines, text);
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
    QFile file(QDir(folder.path()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray eventContainer(quint16 code, quint32 parameter)
{
    QByteArray event(16, '\0');
    qToLittleEndian(quint32(16), event.data());
    qToLittleEndian(quint16(4), event.data() + 4);
    qToLittleEndian(code, event.data() + 6);
    qToLittleEndian(parameter, event.data() + 12);
    return event;
}

QByteArray objectInfo(const QString &name, quint32 size, quint16 format)
{
    QByteArray set;
    auto u16 = [&](quint16 value) {
        char raw[2];
        qToLittleEndian(value, raw);
        set.append(raw, 2);
    };
    auto u32 = [&](quint32 value) {
        char raw[4];
        qToLittleEndian(value, raw);
        set.append(raw, 4);
    };
    u32(0x00010001);
    u16(format);
    u16(0);
    u32(size);
    set.append(QByteArray(40, '\0')); // thumbnail, image, parent, association, sequence
    set.append(char(name.isEmpty() ? 0 : name.size() + 1));
    for (QChar unit : name)
        u16(unit.unicode());
    if (!name.isEmpty())
        u16(0);
    set.append(QByteArray(3, '\0')); // the dates and keywords, empty
    return set;
}

} // namespace lumivare::testing
