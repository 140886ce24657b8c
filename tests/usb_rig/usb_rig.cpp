/*
 * Brings a simulated USB camera to an open session and drives it by a manual clock, without real
 * waiting. openSimulated() makes the browser on first use, runs attachAndOpen() and sets the
 * command mark last, so that commandsSinceMark() leaves out the opening commands. The callbacks of
 * logger() and savedRecorder() write into the rig's own lists, so the rig must outlive whatever
 * calls them. Photo writing runs on real threads, which settleSaves() waits for.
 */
#include "usb_rig/usb_rig.h"

#include "support/event_loop.h"

#include <gtest/gtest.h>

#include "host/camera/save_shot.h"

#include <QThreadPool>

#include <algorithm>
#include <optional>

using namespace std::chrono_literals;

namespace lumivare::testing {

void attachAndOpen(ManualClock &clock, SimulatedUsbBus &bus, const std::shared_ptr<SimulatedUsbCamera> &simulated,
                   host::UsbCameraBrowser &browser, std::shared_ptr<host::UsbCamera> &camera)
{
    browser.start({[&camera](const std::shared_ptr<host::UsbCamera> &added) { camera = added; }, {}});
    bus.plug(simulated);
    clock.advance(0ms);
    ASSERT_TRUE(camera);
    // Two levels: the outer optional tells whether the completion came at all, and an empty value
    // inside it means that the session opened without an error.
    std::optional<host::ErrorText> opened;
    camera->openSession([&](host::ErrorText error) { opened = error; });
    clock.advance(0ms);
    ASSERT_TRUE(opened.has_value());
    ASSERT_EQ(*opened, std::nullopt);
}

host::ErrorText triggerAndWait(host::CameraTether &tether, ManualClock &clock, Milliseconds allow)
{
    std::optional<host::ErrorText> answer;
    tether.trigger([&](host::ErrorText error) { answer = std::move(error); });
    // The first pass moves no time, so an answer due at once costs nothing. With an allow of 3 ms
    // there are at most four passes, at 0, 1, 2 and 3 ms.
    for (Milliseconds waited = 0ms; !answer && waited <= allow; waited += 1ms)
        clock.advance(waited == 0ms ? 0ms : 1ms);
    return answer.value_or(QStringLiteral("no answer"));
}

int linesWith(const QStringList &lines, const QString &text)
{
    return int(std::count_if(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.contains(text); }));
}

UsbRig::UsbRig() = default;

UsbRig::~UsbRig()
{
    // Photos still being written report back before the folders go.
    settleSaves();
}

void UsbRig::openSimulated()
{
    ASSERT_TRUE(simulated) << "make the simulated camera first";
    if (!browser)
        browser = std::make_unique<host::UsbCameraBrowser>(bus, clock, logger());
    ASSERT_NO_FATAL_FAILURE(attachAndOpen(clock, *bus, simulated, *browser, camera));
    markCommands();
}

host::LogFunction UsbRig::logger()
{
    return [this](const QString &line) { logLines << line; };
}

std::function<void(const QString &path)> UsbRig::savedRecorder()
{
    return [this](const QString &path) { saved << path; };
}

void UsbRig::settleSaves()
{
    // Idle threads come first and the drain second, as a writer's last report can still be queued
    // for this thread when its work is done.
    processEventsUntil([] { return host::shotWriter().activeThreadCount() == 0; });
    drainEvents();
}

void UsbRig::markCommands()
{
    commandMark_ = simulated ? simulated->commands().size() : 0;
}

QList<SimulatedUsbCamera::Command> UsbRig::commandsSinceMark() const
{
    return simulated ? simulated->commands().mid(commandMark_) : QList<SimulatedUsbCamera::Command>();
}

} // namespace lumivare::testing
