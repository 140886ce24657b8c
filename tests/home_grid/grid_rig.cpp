/*
 * Sets up an application controller for tests with its own temporary home folders, preferences and
 * credentials, and with network settings that stay on this computer. A test calls start() or
 * startWithoutFolder() first, because library(), addPhoto(), hold() and release() all go through
 * controller_, which is null until then. The destructor takes things down in a fixed order and
 * resets the language and look, which the whole process shares.
 */
#include "grid_rig.h"

#include "cloud/drive/desktop_google_auth.h"
#include "engine/pool/engine_worker_pool.h"
#include "fakes/fake_app_environment.h"
#include "l10n/language.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/widgets/toast.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QUdpSocket>

namespace lumivare::testing {

namespace {

// A UDP port that was free a moment ago: the tether's announces go nowhere.
quint16 silentPort()
{
    QUdpSocket socket;
    // Port 0 lets the system choose a free port. The socket closes on return, so nothing listens
    // there.
    socket.bind(QHostAddress::LocalHost, 0);
    return socket.localPort();
}

} // namespace

void GridRig::SetUpTestSuite()
{
    // The pool belongs to the process, so a later suite uses the one already running.
    if (!EngineWorkerPool::instance())
        await(EngineWorkerPool::start(std::nullopt));
}

GridRig::GridRig()
{
    for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        // XDG_DATA_HOME, for example, points to xdg_data_home inside the temporary folder, so the
        // user's own files are not touched.
        const QString path = temp_.filePath(QString::fromLatin1(variable).toLower());
        QDir().mkpath(path);
        environment_.set(variable, path);
    }
    QDir().mkpath(folder());
    prefs_.setTruth(QStringLiteral("quality.enabled"), true);
    l10n::Language::instance().resetForTesting();
    l10n::Language::instance().set(l10n::AppLanguage::en);
    applyTheme(*qApp, ui::buildTheme(ui::Brightness::light, false));
}

GridRig::~GridRig()
{
    // host_ goes first, and its pending events run while the controller still exists.
    host_.reset();
    drainEvents();
    if (controller_) {
        // The tether is stopped and the saves are finished before the controller goes. The
        // temporary folder is a member, so it outlives this body and the saves still have a place
        // to go.
        await(controller_->setWifiTether(false));
        await(controller_->library().waitForSaves());
        controller_.reset();
    }
    drainEvents();
    l10n::Language::instance().resetForTesting();
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

AppEnvironment GridRig::environment()
{
    AppEnvironment environment =
        unreachableAppEnvironment({link_.appSide(), &clock_, prefs_, credentials_}, temp_.path());
    // Nothing listens at the token endpoint: a stored sign-in counts, no token is fetched.
    environment.desktopGoogle = {QStringLiteral("desktop-client"), QStringLiteral("desktop-secret"),
                                 QStringLiteral("http://127.0.0.1:9/token")};
    environment.boothScreen.bindAddress = QHostAddress(QHostAddress::LocalHost);
    // Port 0 again, so that test runs side by side don't compete for a fixed one.
    environment.boothScreen.port = 0;
    environment.wifiNetwork.announcePort = silentPort();
    environment.wifiNetwork.callbackPort = 0;
    environment.wifiNetwork.localAddresses = [] { return QStringList{QStringLiteral("127.0.0.1")}; };
    // Ignores the addresses passed in and announces to this computer alone.
    environment.wifiNetwork.announceTargets = [](const QStringList &, const QStringList &) {
        return QStringList{QStringLiteral("127.0.0.1")};
    };
    return environment;
}

AppController &GridRig::start()
{
    // The working folder is stored before the controller is made, so that init() can find it.
    prefs_.setText(AppController::kWorkingFolderKey, folder());
    controller_ = std::make_unique<AppController>(environment());
    await(controller_->init());
    return *controller_;
}

AppController &GridRig::startWithoutFolder()
{
    // Stores no folder and does not call init(), so the test decides what happens next.
    controller_ = std::make_unique<AppController>(environment());
    return *controller_;
}

Library &GridRig::library()
{
    return controller_->library();
}

void GridRig::signInToDrive()
{
    credentials_.put(kDesktopRefreshTokenKey, "refresh-1");
    prefs_.setText(kDesktopEmailKey, QStringLiteral("studio@example.com"));
}

PhotoPtr GridRig::addPhoto(const QString &name, const QColor &colour, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir(folder()).filePath(name);
    EXPECT_TRUE(image.save(path, "JPEG", 90));
    // A real JPEG is written first and then added without changing the selection.
    return library().add(path, {.select = false});
}

void GridRig::hold(const PhotoPtr &photo, const QualityIssues &issues)
{
    library().setQuality(*photo, {.issues = issues, .uploadAnyway = false});
}

void GridRig::release(const PhotoPtr &photo)
{
    // Sets uploadAnyway alone, so the issues given by hold() are replaced by the default value.
    library().setQuality(*photo, {.uploadAnyway = true});
}

QString GridRig::toast()
{
    const QLabel *shown = ui::shownToast();
    // No toast gives an empty string, so a test can compare the result without a null check.
    return shown ? shown->text() : QString();
}

} // namespace lumivare::testing
