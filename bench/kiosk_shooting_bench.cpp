// The kiosk's shooting screen in the classic look at 1920 x 1080 (the design canvas at scale 1.35),
// over the whole application controller on the tests' fakes (studio backend and Drive on
// 127.0.0.1, the scripted camera host over a real channel link). BM_KioskShooting takes one
// 1620 x 1080 live frame from the camera channel until the canvas has painted it: the camera
// service, the decode off the UI thread, the live picture and the canvas's scaled repaint of the
// region it covers. Argument: the number of shots the session already holds (their cells and
// badges stay on screen but must not be drawn again per frame). A camera sends at most 30 frames
// a second (33 ms each).
#include "base/manual_clock.h"
#include "base/preferences.h"
#include "camera/camera_service.h"
#include "camera/tether_settings.h"
#include "channel/binary_messenger.h"
#include "cloud/account/upload_report.h"
#include "cloud/drive/drive_uploader.h"
#include "controller/app_controller.h"
#include "engine/pool/engine_worker_pool.h"
#include "engine/thumbnails/thumbnail_cache.h"
#include "fakes/fake_app_environment.h"
#include "fakes/fake_google_drive.h"
#include "fakes/fake_studio_backend.h"
#include "fakes/memory_credential_store.h"
#include "fakes/scripted_camera_host.h"
#include "kiosk/controls/kiosk_canvas.h"
#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/looks/kiosk_theme.h"
#include "kiosk/screens/kiosk_shooting_screen.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "ui/widgets/live_view_image.h"
#include "ui/widgets/route_stack.h"

#include "bench_support.h"
#include "pool_support.h"
#include "widget_application.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace lumivare;
using namespace std::chrono_literals;

const QSize kWindow(1920, 1080);
const QSize kFrame(1620, 1080);

const QByteArray &frameJpeg()
{
    static const QByteArray bytes = [] {
        const cv::Mat photo = bench::syntheticPhoto(cv::Size(kFrame.width(), kFrame.height()), 23);
        std::vector<uchar> encoded;
        cv::imencode(".jpg", photo, encoded, {cv::IMWRITE_JPEG_QUALITY, 85});
        return QByteArray(reinterpret_cast<const char *>(encoded.data()), static_cast<qsizetype>(encoded.size()));
    }();
    return bytes;
}

template <typename Condition>
bool waitUntil(Condition condition, int timeoutMs = 10000)
{
    const QDeadlineTimer deadline(timeoutMs);
    QTimer wake; // so that a wait for an event that never comes still looks at the deadline
    wake.start(50);
    QEventLoop loop;
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents); // sleeps until an event
    }
    return true;
}

// Runs the task on this thread's event loop until it ends.
void runToEnd(QCoro::Task<> task)
{
    bench::runToEnd([](QCoro::Task<> inner) -> QCoro::Task<bool> {
        co_await std::move(inner);
        co_return true;
    }(std::move(task)));
}

// Counts the paints of the canvas's viewport.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// A kiosk session in its shooting step with the shooting screen shown in the canvas; every
// folder is in a temporary home.
class ShootingBench {
public:
    std::optional<QString> failure;

    explicit ShootingBench(int shots)
    {
        const QString home = home_.path();
        qputenv("HOME", home.toUtf8());
        for (const char *name : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"})
            qputenv(name, (home + "/" + name).toUtf8());
        l10n::Language::instance().set(l10n::AppLanguage::en);
        if (!EngineWorkerPool::instance())
            bench::runToEnd(EngineWorkerPool::start(std::nullopt));
        if (!backend_.listen() || !drive_.listen()) {
            failure = QStringLiteral("the fakes could not listen");
            return;
        }
        preferences_ = std::make_unique<Preferences>(home + "/prefs.conf");
        const testing::FakePeers peers{.messenger = link_.appSide(),
                                       .clock = clock_,
                                       .preferences = *preferences_,
                                       .credentials = credentials_,
                                       .backend = backend_,
                                       .drive = drive_};
        testing::grantFakeAccess(peers, 50);
        app_ = std::make_unique<AppController>(testing::fakeAppEnvironment(peers, home));
        runToEnd(app_->init());
        app_->tether().setHdmiInput(QStringLiteral("off"));
        app_->tether().setCountdown(3);
        app_->kiosk().update({.recordVideo = false, .remoteShutter = false, .themeId = QStringLiteral("classic")});
        host_.sendStatus(QStringLiteral("ready"), {{"supportsLiveView", true}, {"canCapture", true}});
        if (!waitUntil([this] { return app_->camera().canCapture().value_or(false); })) {
            failure = QStringLiteral("the camera did not become ready");
            return;
        }
        if (!startShooting(shots))
            return;
        showScreen();
    }

    ~ShootingBench()
    {
        canvas_.reset();
        small_.reset();
        large_.reset();
        kiosk_.reset();
        // The waits still under way, the engine's jobs, the report pass and the uploads to Drive
        // hold on to the controller's services.
        for (int i = 0; i < 60; ++i) {
            clock_.advance(10s);
            QCoreApplication::processEvents();
        }
        waitUntil(
            [] {
                const auto pending = EngineWorkerPool::instance()->pendingCounts();
                return std::ranges::all_of(pending, [](int count) { return count == 0; });
            },
            20000);
        waitUntil([this] { return !app_->uploads().reporting() && !app_->drive().running(); }, 20000);
        app_.reset();
        QCoreApplication::processEvents();
    }

    // One frame from the camera until the canvas has painted it.
    bool sendFrame()
    {
        const int shown = pictures_;
        const int painted = counter_.paints;
        host_.sendLiveViewFrame(frameJpeg());
        return waitUntil([&] { return pictures_ > shown && counter_.paints > painted; });
    }

private:
    bool startShooting(int shots)
    {
        testing::FakeStudioBackend::Order order;
        order.pin = QStringLiteral("5150");
        order.code = QStringLiteral("LV-5150");
        order.customerName = QStringLiteral("Lan Nguyen");
        order.minutes = 60;
        order.drive.folderId = drive_.addFolder(order.code);
        order.drive.originalsId = drive_.addFolder(QStringLiteral("Originals"), order.drive.folderId);
        order.drive.editedId = drive_.addFolder(QStringLiteral("Edited"), order.drive.folderId);
        order.drive.videosId = drive_.addFolder(QStringLiteral("Videos"), order.drive.folderId);
        order.drive.account = backend_.driveAccount;
        backend_.addOrder(order);
        kiosk_ = std::make_unique<KioskController>(*app_);
        if (bench::runToEnd(kiosk_->enterPin(order.pin))) {
            failure = QStringLiteral("the booking was not found");
            return false;
        }
        if (kiosk_->orderPreview())
            runToEnd(kiosk_->startOnlineSession());
        if (kiosk_->step() == KioskStep::style) {
            // The style step shoots a sample first.
            if (!waitUntil([this] { return host_.callCount("capture") >= 1; })) {
                failure = QStringLiteral("no sample was taken");
                return false;
            }
            host_.sendShot(writeJpeg(QStringLiteral("DSC_9000.jpg"), QColor(120, 120, 120)));
            waitUntil([this] { return kiosk_->sample() != nullptr && !kiosk_->sampling(); });
            runToEnd(kiosk_->beginShooting());
        }
        if (kiosk_->step() != KioskStep::shooting) {
            failure = QStringLiteral("the session did not reach the shooting step");
            return false;
        }
        for (int i = 0; i < shots; ++i) {
            const qsizetype before = kiosk_->shots().size();
            host_.sendShot(writeJpeg(QStringLiteral("DSC_%1.jpg").arg(i + 1, 4, 10, QChar(u'0')),
                                     QColor::fromHsv(i * 60 % 360, 120, 200)));
            if (!waitUntil([&] { return kiosk_->shots().size() == before + 1; })) {
                failure = QStringLiteral("a shot did not arrive");
                return false;
            }
        }
        return true;
    }

    QString writeJpeg(const QString &name, QColor colour) const
    {
        const QString path = QDir(*kiosk_->sessionFolder()).filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(1200, 800, QImage::Format_RGB32);
        image.fill(colour);
        image.save(path, "JPG");
        return path;
    }

    void showScreen()
    {
        auto *screen = new ShootingScreen(*kiosk_, *small_, *large_);
        canvas_ = std::make_unique<KioskCanvas>();
        canvas_->setLook(shooting(KioskTheme::builtIn().front()));
        canvas_->routes()->setRoot(screen, {QStringLiteral("kiosk"), RouteKind::page});
        canvas_->resize(kWindow);
        canvas_->show();
        canvas_->viewport()->installEventFilter(&counter_);
        // The shots' cells load their pictures first; a frame then repaints the live area only.
        waitUntil([] { return false; }, 1500);
        auto *image = canvas_->content()->findChild<ui::LiveViewImage *>(QStringLiteral("kiosk-live-image"));
        if (!image) {
            failure = QStringLiteral("the screen shows no live picture");
            return;
        }
        QObject::connect(image, &ui::LiveViewImage::pictureShown, [this] { ++pictures_; });
        if (!sendFrame())
            failure = QStringLiteral("the first frame was not painted");
    }

    QTemporaryDir home_;
    ManualClock clock_;
    channel::MessengerLink link_;
    testing::ScriptedCameraHost host_{link_.hostSide()};
    testing::FakeStudioBackend backend_{clock_};
    testing::FakeGoogleDrive drive_;
    testing::MemoryCredentialStore credentials_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<KioskController> kiosk_;
    std::unique_ptr<ThumbnailCache> small_ = std::make_unique<ThumbnailCache>();
    std::unique_ptr<ThumbnailCache> large_ = std::make_unique<ThumbnailCache>();
    std::unique_ptr<KioskCanvas> canvas_;
    PaintCounter counter_;
    int pictures_ = 0;
};

void BM_KioskShooting(benchmark::State &state)
{
    bench::ensureWidgetApplication();
    ShootingBench bench(static_cast<int>(state.range(0)));
    if (bench.failure) {
        state.SkipWithError(bench.failure->toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        if (!bench.sendFrame()) {
            state.SkipWithError("a frame was not painted");
            return;
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_KioskShooting)->ArgName("shots")->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();
