// The live view of a camera's 1620 x 1080 picture (a 3:2 USB frame) in a 1920 x 1080 widget,
// offscreen: BM_LiveViewDecode decodes one frame as the widget's worker does; BM_LiveViewPaint
// paints the widget with its picture, grid and badge (argument: mirrored); BM_LiveViewFrame takes
// a frame from the camera channel to the painted widget, through the camera service, the decode
// off the UI thread and the repaint. A camera sends at most 30 frames a second (33 ms each).
// BM_KioskCanvas repaints the same widget as the screen of the kiosk's scaled design canvas in a
// 1920 x 1080 window (scale 1.35): the cost the canvas adds to every kiosk frame.
#include "base/manual_clock.h"
#include "camera/camera_service.h"
#include "channel/binary_messenger.h"
#include "fakes/scripted_camera_host.h"
#include "kiosk/controls/kiosk_canvas.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/live_view_image.h"
#include "ui/widgets/live_view_picture.h"
#include "ui/widgets/route_stack.h"

#include "bench_support.h"
#include "widget_application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace lumivare;

const QSize kFrame(1620, 1080);
const QSize kWidget(1920, 1080);

bool ensureWidgets(benchmark::State &state)
{
    lumivare::bench::ensureWidgetApplication();
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        state.SkipWithError("a benchmark without widgets made the application first");
        return false;
    }
    return true;
}

const QByteArray &frameJpeg()
{
    static const QByteArray bytes = [] {
        const cv::Mat photo = lumivare::bench::syntheticPhoto(cv::Size(kFrame.width(), kFrame.height()), 11);
        std::vector<uchar> encoded;
        cv::imencode(".jpg", photo, encoded, {cv::IMWRITE_JPEG_QUALITY, 85});
        return QByteArray(reinterpret_cast<const char *>(encoded.data()), static_cast<qsizetype>(encoded.size()));
    }();
    return bytes;
}

// The camera service with USB live view running, fed by the scripted host over a real link.
struct Rig {
    channel::MessengerLink link;
    ManualClock clock;
    testing::ScriptedCameraHost host{link.hostSide()};
    CameraService camera{link.appSide(), clock};
    std::unique_ptr<ui::LiveViewImage> image;
    int pictures = 0;

    // parent: where the widget is shown (the kiosk canvas); none shows it as a 1920 x 1080 window.
    explicit Rig(bool mirror, QWidget *parent = nullptr)
    {
        host.sendStatus(QStringLiteral("ready"), {{"supportsLiveView", true}});
        bool started = false;
        auto start = [](CameraService &service, bool &done) -> QCoro::Task<> {
            co_await service.startLiveView(true);
            done = true;
        }(camera, started);
        waitUntil([&] { return started; });
        image = std::make_unique<ui::LiveViewImage>(camera, clock, mirror, true, true, parent);
        QObject::connect(image.get(), &ui::LiveViewImage::pictureShown, [this] { ++pictures; });
        if (!parent)
            image->resize(kWidget);
        image->show();
        sendFrame();
    }

    template <typename Condition>
    static void waitUntil(Condition condition)
    {
        const QDeadlineTimer deadline(10000);
        QEventLoop loop;
        while (!condition() && !deadline.hasExpired())
            loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents); // sleeps until an event
    }

    // One frame from the camera until it is decoded and painted.
    bool sendFrame()
    {
        const int before = pictures;
        host.sendLiveViewFrame(frameJpeg());
        waitUntil([&] { return pictures > before; });
        image->repaint();
        return pictures > before;
    }
};

void BM_LiveViewDecode(benchmark::State &state)
{
    if (!ensureWidgets(state))
        return;
    const QByteArray &jpeg = frameJpeg();
    for (auto _ : state) {
        const ui::LiveViewPicture picture = ui::decodeLiveViewFrame(jpeg, {0, kWidget});
        benchmark::DoNotOptimize(picture.image.constBits());
    }
    state.counters["KiB"] = jpeg.size() / 1024.0;
}

void BM_LiveViewPaint(benchmark::State &state)
{
    if (!ensureWidgets(state))
        return;
    Rig rig(state.range(0) != 0);
    for (auto _ : state)
        rig.image->repaint();
}

void BM_LiveViewFrame(benchmark::State &state)
{
    if (!ensureWidgets(state))
        return;
    Rig rig(false);
    for (auto _ : state) {
        if (!rig.sendFrame()) {
            state.SkipWithError("a frame was not shown");
            return;
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_KioskCanvas(benchmark::State &state)
{
    if (!ensureWidgets(state))
        return;
    // The canvas outlives the rig, which deletes the widget the canvas holds.
    KioskCanvas canvas;
    canvas.resize(kWidget);
    canvas.show();
    Rig rig(false, canvas.routes());
    canvas.routes()->setRoot(rig.image.get(), {QStringLiteral("kiosk"), RouteKind::page});
    if (!rig.sendFrame()) {
        state.SkipWithError("a frame was not shown");
        return;
    }
    for (auto _ : state)
        canvas.viewport()->repaint();
    state.counters["scale"] = canvas.scale();
}

} // namespace

BENCHMARK(BM_KioskCanvas)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LiveViewDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LiveViewPaint)->ArgName("mirror")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LiveViewFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
