#include "host_bridge/bridge_harness.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace lumivare::testing {

using namespace std::chrono_literals;

BridgeHarness::BridgeHarness(host::TetherRegistry tethers, std::unique_ptr<host::HdmiCapture> hdmi)
{
    host::CameraBridge::Parts parts;
    std::shared_ptr<SimulatedUsbBus> simulated = bus;
    parts.bus = [simulated](host::LogFunction) { return simulated; };
    parts.tethers = std::move(tethers);
    parts.hdmi = std::move(hdmi);
    parts.clock = &clock;
    bridge = std::make_unique<host::CameraBridge>(link.hostSide(), std::move(parts));
}

BridgeHarness::~BridgeHarness() = default;

namespace {

QCoro::Task<> invokeInto(channel::MethodChannel &methods, QString method, QVariant arguments,
                         std::shared_ptr<BridgeHarness::PendingCall> outcome)
{
    try {
        outcome->value = co_await methods.invoke(method, arguments);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

} // namespace

std::shared_ptr<BridgeHarness::PendingCall> BridgeHarness::send(const QString &method, const QVariant &arguments)
{
    auto outcome = std::make_shared<PendingCall>();
    // The coroutine keeps running after its task object is gone; it holds the outcome.
    invokeInto(methods, method, arguments, outcome);
    return outcome;
}

QVariant BridgeHarness::call(const QString &method, const QVariant &arguments)
{
    std::shared_ptr<PendingCall> outcome = send(method, arguments);
    if (!runUntil([&] { return outcome->done; }))
        throw std::runtime_error(("no answer to " + method).toStdString());
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    return outcome->value;
}

void BridgeHarness::listen()
{
    stream.listen([this](const QVariant &event) { events.append(event.toMap()); });
    settle();
}

bool BridgeHarness::runUntil(const std::function<bool()> &condition)
{
    // A bound against a hang only: nothing here waits on real time, the clock stays put.
    QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        clock.advance(0ms);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void BridgeHarness::settle()
{
    for (int round = 0; round < 20; ++round) {
        clock.advance(0ms);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

std::shared_ptr<SimulatedUsbCamera> BridgeHarness::makeCamera(SimulatedMaker maker)
{
    return std::make_shared<SimulatedUsbCamera>(clock, simulatedPersonality(maker));
}

QString BridgeHarness::plug(const std::shared_ptr<SimulatedUsbCamera> &camera)
{
    const QString id = bus->plug(camera);
    settle();
    return id;
}

void BridgeHarness::unplug(const QString &id)
{
    bus->unplug(id);
    settle();
}

QStringList BridgeHarness::logs() const
{
    QStringList lines;
    for (const QVariantMap &event : events)
        if (event.value("type") == "log")
            lines << event.value("message").toString();
    return lines;
}

QList<QVariantMap> BridgeHarness::statuses() const
{
    return ofType("status");
}

QList<QVariantMap> BridgeHarness::ofType(const QString &type) const
{
    QList<QVariantMap> found;
    for (const QVariantMap &event : events)
        if (event.value("type") == type)
            found << event;
    return found;
}

SimulatedObject photoCreatedAt(const QString &name, const QByteArray &bytes, const QDateTime &created)
{
    SimulatedObject object;
    object.name = name;
    object.bytes = bytes;
    object.captureDate = created.toUTC().toString("yyyyMMdd'T'HHmmss'Z'");
    return object;
}

} // namespace lumivare::testing
