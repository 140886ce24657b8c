// From the moment a Fujifilm in tether mode with 1,000 photos on its card is plugged in until its
// tether has listed them and polls for new shots: the camera bridge with the program's own maker
// tethers, over the simulated USB camera. The simulated camera answers at once (a manual clock),
// so the time is the host's own work.
#include "base/manual_clock.h"
#include "channel/binary_messenger.h"
#include "channel/event_channel.h"
#include "channel/method_channel.h"
#include "channel/protocol.h"
#include "fakes/simulated_fuji_usb.h"
#include "fakes/simulated_usb_bus.h"
#include "host/camera/bridge/camera_bridge.h"
#include "host/maker_tethers.h"
#include "widget_application.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace lumivare;
using namespace std::chrono_literals;
namespace wire = protocol::camera;

constexpr int kPhotosOnTheCard = 1000;

QCoro::Task<> invoke(channel::MethodChannel &methods, QString method, QVariant arguments, bool &answered)
{
    co_await methods.invoke(method, arguments);
    answered = true;
}

void BM_FujiAttach1000(benchmark::State &state)
{
    bench::ensureWidgetApplication();
    QTemporaryDir folder;

    for (auto _ : state) {
        state.PauseTiming();
        ManualClock clock;
        auto bus = std::make_shared<testing::SimulatedUsbBus>(clock);
        auto camera = std::make_shared<testing::SimulatedUsbCamera>(clock, testing::simulatedFujiTetherPersonality());
        testing::SimulatedFujiUsb fuji(camera);
        for (int i = 1; i <= kPhotosOnTheCard; ++i)
            fuji.takePicture(QStringLiteral("DSCF%1.JPG").arg(i, 4, 10, QLatin1Char('0')), "photo");
        channel::MessengerLink link;
        host::CameraBridge::Parts parts;
        parts.bus = [bus](host::LogFunction) { return bus; };
        parts.tethers = host::makerTethers();
        parts.clock = &clock;
        host::CameraBridge bridge(link.hostSide(), std::move(parts));
        channel::MethodChannel methods(link.appSide(), wire::kMethodChannel);
        channel::EventStream events(link.appSide(), wire::kEventChannel);
        bool listed = false;
        events.listen([&listed](const QVariant &event) {
            const QVariantMap map = event.toMap();
            if (map.value(wire::key::type) == wire::event::log &&
                map.value(wire::key::message).toString().startsWith(QStringLiteral("Camera lists ")))
                listed = true;
        });
        bool started = false;
        auto starting =
            invoke(methods, wire::method::start, QVariantMap{{wire::argument::destination, folder.path()}}, started);
        while (!started) {
            clock.advance(0ms);
            QCoreApplication::processEvents();
        }
        state.ResumeTiming();

        bus->plug(camera);
        while (!listed) {
            clock.advance(0ms);
            QCoreApplication::processEvents();
        }

        state.PauseTiming();
        state.counters["commands"] = double(camera->commands().size());
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_FujiAttach1000)->Unit(benchmark::kMillisecond)->Iterations(5);
