// Draws the preview shots of the kiosk looks: see CMakeLists.txt.
#include "base/manual_clock.h"
#include "base/preferences.h"
#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "camera/tether_settings.h"
#include "channel/binary_messenger.h"
#include "controller/app_controller.h"
#include "engine/pool/engine_worker_pool.h"
#include "fakes/fake_app_environment.h"
#include "fakes/fake_google_drive.h"
#include "fakes/fake_studio_backend.h"
#include "fakes/memory_credential_store.h"
#include "fakes/scripted_camera_host.h"
#include "kiosk/looks/kiosk_theme.h"
#include "kiosk/page/kiosk_page.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// The size the stack is given in draw(). save() also refuses a picture of any other size.
constexpr QSize kDesign(1280, 800);
constexpr int kQuality = 85;

// A camera frame to shoot: a soft gradient, so that the screens show a photo and not a hole.
QByteArray frameJpeg()
{
    QImage image(960, 640, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, image.width(), image.height());
    fill.setColorAt(0, QColor(224, 196, 176));
    fill.setColorAt(1, QColor(120, 132, 150));
    painter.fillRect(image.rect(), fill);
    // Painting has to end before the image is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// Puts a JPEG of the gradient into the folder and returns its path, which draw() hands to the
// camera host as a finished shot.
QString writeShot(const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    QImage::fromData(frameJpeg()).save(path, "JPG", 90);
    return path;
}

// The result is false in every case, so that a caller can report and leave in one statement:
// return fail("...").
bool fail(const char *what)
{
    std::fprintf(stderr, "kiosk-previews: %s\n", what);
    return false;
}

// Runs the real app controller against fakes and takes each built-in look through one session,
// saving the welcome, shooting and QR screens. One app, one backend and one drive serve all looks,
// while draw() makes a new stack and a new order for each.
class Previews {
public:
    explicit Previews(QString out) : out_(std::move(out)) {}

    bool run()
    {
        if (!home_.isValid() || !QDir().mkpath(out_))
            return fail("no folder to work in");
        const QString home = home_.path();
        // Points the usual home and XDG folders at the temporary one, so that paths derived from
        // them do not lead into the user's own. This comes before the worker pool and the
        // controller are created, because they may look the folders up.
        for (const char *name : {"HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"})
            qputenv(name, home.toUtf8());
        // The pool belongs to the process, not to this object, so one that is already there is
        // kept.
        if (!EngineWorkerPool::instance())
            await(EngineWorkerPool::start(home + "/models"));
        if (!backend_.listen() || !drive_.listen())
            return fail("the fakes could not listen on 127.0.0.1");
        preferences_ = std::make_unique<Preferences>(home + "/prefs.conf");
        // The app gets one side of the link and host_ speaks on the other, which is how the
        // scripted camera reaches the app.
        const FakePeers peers{.messenger = link_.appSide(),
                              .clock = clock_,
                              .preferences = *preferences_,
                              .credentials = credentials_,
                              .backend = backend_,
                              .drive = drive_};
        grantFakeAccess(peers, 20);
        app_ = std::make_unique<AppController>(fakeAppEnvironment(peers, home));
        await(app_->init());
        // Nothing advances clock_ between kiosk.shoot() and the wait for the capture call in
        // draw(), so the countdown is set to 0.
        app_->tether().setHdmiInput(QStringLiteral("off"));
        app_->tether().setCountdown(0);
        app_->kiosk().update({.idleSeconds = 600, .recordVideo = false});
        host_.sendStatus("ready", {{"supportsLiveView", true}, {"canCapture", true}});
        // An unknown canCapture counts as not yet, so the wait goes on until the status has
        // travelled over the link.
        if (!processEventsUntil([this] { return app_->camera().canCapture().value_or(false); }))
            return fail("the camera did not come up");
        int serial = 0;
        // The serial starts at 1 and keeps PINs, order codes and file names apart between looks.
        // The first look that fails ends the run.
        for (const KioskTheme &look : KioskTheme::builtIn())
            if (!draw(look, ++serial))
                return false;
        return true;
    }

    // The widgets go first, because the kiosk page was opened on *app_. Events are drained after
    // each step so that work still queued by one is dealt with before the next goes.
    ~Previews()
    {
        stack_.reset();
        drainEvents();
        app_.reset();
        drainEvents();
    }

private:
    bool draw(const KioskTheme &look, int serial)
    {
        // The theme is chosen before openKiosk(), so the page is built with it. Replacing stack_
        // on the next line also destroys the stack of the look before.
        app_->kiosk().update({.themeId = look.id});
        stack_ = std::make_unique<ui::RouteStack>();
        ui::applyTheme(*stack_, ui::buildTheme(ui::Brightness::light, false));
        auto *studio = new QWidget;
        stack_->setRoot(studio);
        stack_->resize(kDesign);
        stack_->show();
        // The result is held and not awaited, since the page has to stay open while the steps
        // below drive it.
        auto opening = openKiosk(*studio, *app_);
        auto *page = qobject_cast<KioskPage *>(stack_->top());
        if (!page)
            return fail("the kiosk page did not open");
        // Twice the fade-in time, so that the welcome screen is saved after the fade and not
        // during it.
        advance(KioskPage::kFadeIn * 2);
        if (!save(*page, look, "welcome"))
            return false;

        KioskController &kiosk = page->kiosk();
        // Six digits, and a new PIN for each look: serial 1 gives 510001. The backend still holds
        // the orders of earlier looks.
        const QString pin = QStringLiteral("%1").arg(510000 + serial);
        FakeStudioBackend::Order order;
        order.pin = pin;
        order.code = QStringLiteral("LV-%1").arg(serial);
        order.customerName = QStringLiteral("Lan Nguyen");
        order.minutes = 30;
        order.drive.folderId = drive_.addFolder(order.code);
        order.drive.originalsId = drive_.addFolder(QStringLiteral("Originals"), order.drive.folderId);
        order.drive.editedId = drive_.addFolder(QStringLiteral("Edited"), order.drive.folderId);
        order.drive.videosId = drive_.addFolder(QStringLiteral("Videos"), order.drive.folderId);
        order.drive.account = backend_.driveAccount;
        backend_.addOrder(order);
        auto entering = kiosk.enterPin(pin);
        // Several steps may follow the PIN. The order and style blocks below run only if the kiosk
        // stops there, and the wait for the shooting step is where the paths meet.
        if (!processEventsUntil([&] { return kiosk.step() != KioskStep::welcome; }, 15000))
            return fail("the PIN was not taken");
        if (kiosk.step() == KioskStep::order) {
            auto starting = kiosk.startOnlineSession();
            if (!processEventsUntil([&] { return kiosk.step() != KioskStep::order; }, 15000))
                return fail("the session did not start");
        }
        if (kiosk.step() == KioskStep::style) {
            // The style step shoots its sample first.
            if (!processEventsUntil([&] { return host_.callCount("capture") > captures_; }, 15000))
                return fail("no sample was shot");
            // The sample and the later shot go into the same session folder under different names:
            // DSC_91.jpg and DSC_01.jpg for serial 1.
            host_.sendShot(writeShot(*kiosk.sessionFolder(), QStringLiteral("DSC_9%1.jpg").arg(serial)));
            if (!processEventsUntil([&] { return kiosk.sample() && !kiosk.sampling(); }, 15000))
                return fail("the sample did not arrive");
            auto beginning = kiosk.beginShooting();
        }
        if (!processEventsUntil([&] { return kiosk.step() == KioskStep::shooting; }, 15000))
            return fail("the shooting step did not come");
        for (int i = 0; i < 3; ++i) {
            host_.sendLiveViewFrame(frameJpeg());
            drainEvents();
        }
        // Read before shoot(), so that a capture call made at once is still seen as new.
        const int calls = host_.callCount("capture");
        kiosk.shoot();
        if (processEventsUntil([&] { return host_.callCount("capture") > calls; }, 15000)) {
            host_.sendShot(writeShot(*kiosk.sessionFolder(), QStringLiteral("DSC_0%1.jpg").arg(serial)));
            processEventsUntil([&] { return !kiosk.shots().isEmpty() && !app_->shutter().busy(); }, 15000);
        }
        // One more live view frame after the shot, then half a second of kiosk time, so the screen
        // has settled on a picture when it is saved.
        host_.sendLiveViewFrame(frameJpeg());
        advance(Milliseconds(500));
        if (!save(*page, look, "shooting"))
            return false;
        // The starting point for the next look's sample, see the style step above.
        captures_ = host_.callCount("capture");

        kiosk.finishShooting();
        if (!processEventsUntil([&] { return kiosk.step() == KioskStep::qr; }, 15000))
            return fail("the QR step did not come");
        advance(Milliseconds(500));
        if (!save(*page, look, "qr"))
            return false;
        stack_->remove(page);
        drainEvents();
        return true;
    }

    // Grabs the page and writes it under the look's id, an underscore and the screen name. The
    // size test catches a layout that did not keep to kDesign and a device pixel ratio other than
    // 1.
    bool save(KioskPage &page, const KioskTheme &look, const char *screen)
    {
        drainEvents(20);
        const QImage image = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString file = QDir(out_).filePath(QStringLiteral("%1_%2.jpg").arg(look.id, QString::fromLatin1(screen)));
        if (image.size() != kDesign || !image.save(file, "JPG", kQuality))
            return fail("a preview could not be written");
        QTextStream(stdout) << file << '\n';
        return true;
    }

    // Moves the manual clock in steps of at most one tick and handles events after each, so that
    // timers fire in turn and not all in one jump. With a tick of 200 ms, say, 500 ms would go as
    // 200, 200 and 100.
    void advance(Milliseconds by)
    {
        for (Milliseconds done{0}; done < by; done += KioskController::kTickInterval) {
            clock_.advance(std::min(KioskController::kTickInterval, by - done));
            QCoreApplication::processEvents();
        }
    }

    QString out_;
    QTemporaryDir home_;
    // The order of the members matters: backend_ is built from clock_ and host_ from link_, and
    // app_ comes after the fakes it refers to, so it is destroyed before them.
    ManualClock clock_;
    channel::MessengerLink link_;
    ScriptedCameraHost host_{link_.hostSide()};
    FakeStudioBackend backend_{clock_};
    FakeGoogleDrive drive_;
    MemoryCredentialStore credentials_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<ui::RouteStack> stack_;
    int captures_ = 0;
};

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform when constructed. A platform set
    // by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    l10n::Language::instance().set(l10n::AppLanguage::en);
    ui::applyTheme(application, ui::buildTheme(ui::Brightness::light, false));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets/themes");
    // The inner scope destroys the widgets and the controller while the application still exists;
    // only the result leaves it.
    bool done = false;
    {
        Previews previews(out);
        done = previews.run();
    }
    return done ? 0 : 1;
}
