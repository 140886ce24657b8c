/*
 * Runs the Sony tether against a simulated camera on a simulated USB bus, all driven by one manual
 * clock. The constructor plugs the camera in and opens its session; start() then begins the
 * tether's work and run() moves time on. Shots are written on real threads, so settle() waits for
 * them while simulated time stands still. The remaining methods read the camera's recorded
 * traffic.
 */
#include "sony_rig.h"

#include "host/camera/save_shot.h"
#include "support/event_loop.h"

#include <QFile>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace lumivare::testing {

using namespace std::chrono_literals;

SonyRig::SonyRig(SimulatedPersonality personality)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath("data")));
    destination = root.filePath("Pictures");
    bus = std::make_shared<SimulatedUsbBus>(clock);
    browser = std::make_unique<host::UsbCameraBrowser>(bus, clock, [this](const QString &line) { log << line; });
    // Listening starts before the camera is plugged in, so its arrival is reported here.
    browser->start({[this](const std::shared_ptr<host::UsbCamera> &added) { camera = added; }, nullptr});
    sony = std::make_unique<SimulatedSonyCamera>(clock, std::move(personality));
    bus->plug(sony->usb());
    clock.advance(0ms);
    EXPECT_TRUE(camera);
    // ASSERT can't be used in a constructor; returning leaves the tether null.
    if (!camera)
        return;
    std::optional<host::ErrorText> opened;
    camera->openSession([&](host::ErrorText error) { opened = error; });
    clock.advance(0ms);
    EXPECT_TRUE(opened.has_value() && !opened->has_value()) << "the session opens";
    tether = std::make_unique<host::SonyTether>(
        *camera,
        host::SonyTether::Callbacks{[this] { return destination; }, [this](const QString &line) { log << line; },
                                    [this](const QString &path) { saved << path; }},
        clock);
    camera->setOnPtpEvent([this](const QByteArray &event) {
        if (tether)
            tether->ptpEvent(event);
    });
}

SonyRig::~SonyRig()
{
    // The tether goes first, so it can't queue further writes while the pool is drained.
    tether.reset();
    // Writes that the tether left behind finish before the folders go.
    host::shotWriter().waitForDone();
    drainEvents();
}

void SonyRig::start()
{
    tether->start();
    settle();
}

void SonyRig::settle()
{
    // A finished write can lead to more work at the same instant, hence the rounds.
    for (int round = 0; round < 1000; ++round) {
        clock.advance(0ms);
        if (!tether || !tether->writingShot())
            return;
        EXPECT_TRUE(processEventsUntil([this] { return !tether->writingShot(); }));
    }
}

void SonyRig::run(Milliseconds total)
{
    // Small steps let writes finish near the time they began; 25 ms runs as 10, 10 and 5.
    const Milliseconds step = 10ms;
    for (Milliseconds done{0}; done < total; done += step) {
        clock.advance(std::min(step, total - done));
        settle();
    }
}

QList<int> SonyRig::handshakeSteps() const
{
    // 0x9201 with 1, 2 and 3 counts as steps 1, 2 and 4, and 0x9202 as step 3, so a handshake in
    // order reads 1, 2, 3, 4.
    QList<int> steps;
    for (const SimulatedSonyCamera::Exchange &exchange : sony->traffic()) {
        if (exchange.opcode == 0x9202)
            steps << 3;
        else if (exchange.opcode == 0x9201)
            steps << (exchange.parameters.value(0) == 3 ? 4 : int(exchange.parameters.value(0)));
    }
    return steps;
}

QList<quint16> SonyRig::opcodesSince(qsizetype index) const
{
    return sony->usb()->opcodes().mid(index);
}

QList<SimulatedSonyCamera::Exchange> SonyRig::controls() const
{
    return sony->traffic(0x9207);
}

qsizetype SonyRig::polls() const
{
    // Includes the focus reads of a capture, which use the same opcode.
    return sony->traffic(0x9209).size();
}

} // namespace lumivare::testing
