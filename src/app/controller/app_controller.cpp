/*
 * Builds the application's services and brings them up in a fixed order. The constructor makes the
 * services whose links are known at once; the getters build the rest on first call and keep them,
 * pulling in whatever they depend on. init then loads stored settings, opens a working folder,
 * connects the shot signals and starts the camera on the folder that really opened, before booth,
 * customer screen and Wi-Fi tethering follow. Callbacks that may outlive the controller hold it
 * through a QPointer and give up once it is gone.
 */
#include "controller/app_controller.h"

#include "base/await_every.h"
#include "base/clock.h"
#include "base/errors.h"
#include "base/preferences.h"
#include "booth/core/booth.h"
#include "booth/frames/slot_frame_store.h"
#include "booth/screen/booth_screen.h"
#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "camera/tether_settings.h"
#include "camera/wifi/wifi_tether.h"
#include "cloud/account/kiosk_account.h"
#include "cloud/account/upload_report.h"
#include "cloud/drive/drive_uploader.h"
#include "cloud/drive_rest/drive_rest_client.h"
#include "cloud/drive_rest/queue_hooks.h"
#include "cloud/online_orders.h"
#include "cloud/update/update_check.h"
#include "controller/controller_log.h"
#include "engine/pool/engine_worker_pool.h"
#include "export/export_service.h"
#include "kiosk/settings/kiosk_settings.h"
#include "library/library.h"
#include "library/quality_filter.h"
#include "platform/appearance.h"
#include "platform/kiosk_window.h"
#include "platform/machine_id.h"
#include "presets/color_ref_store.h"
#include "presets/preset_store.h"
#include "print/print_service.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace lumivare {

namespace {

template <typename T>
T &required(T *value, const char *what)
{
    // Runs inside the initializer list, so a null pointer becomes a StateError before a reference
    // member can be bound to it.
    if (!value)
        throw StateError(QStringLiteral("The controller needs %1").arg(QLatin1String(what)));
    return *value;
}

} // namespace

// Members are initialized in the order of their declaration. environment_ is declared after the
// four references, so the argument is moved from only once its pointers have been read; the body
// must therefore use environment_, not environment.
AppController::AppController(AppEnvironment environment, QObject *parent)
    : QObject(parent), preferences_(required(environment.preferences, "preferences")),
      credentials_(required(environment.credentials, "a credential store")),
      clock_(environment.clock ? *environment.clock : Clock::system()),
      messenger_(required(environment.messenger, "a messenger")), environment_(std::move(environment))
{
    camera_ = std::make_unique<CameraService>(messenger_, clock_);
    library_ = std::make_unique<Library>(clock_);
    presets_ = std::make_unique<PresetStore>(environment_.looksFolder);
    updates_ =
        std::make_unique<UpdateCheck>(environment_.updates.value_or(UpdateCheck::programSetup()), preferences_, clock_);
    exports_ = std::make_unique<ExportService>(preferences_, clock_);
    colorRefs_ = std::make_unique<ColorRefStore>();
    tether_ = std::make_unique<TetherSettings>();
    wifi_ = std::make_unique<WifiTether>(preferences_, clock_, environment_.wifiNetwork);
    quality_ = std::make_unique<QualityFilter>();
    appearance_ = std::make_unique<Appearance>(environment_.desktopScheme);
    printing_ = std::make_unique<PrintService>(preferences_);
    if (environment_.printPicker)
        printing_->setPicker(environment_.printPicker);
    kiosk_ = std::make_unique<KioskSettings>(preferences_, credentials_, environment_.kioskDefaults);
    slotFrames_ = std::make_unique<SlotFrameStore>(environment_.framesFolder);
    // The client comes first because the uploader takes a reference to it. It is also declared
    // first, so on destruction the uploader goes while its client still exists.
    driveClient_ = std::make_unique<DriveRestClient>(clock_, environment_.driveRest, environment_.network);
    drive_ = std::make_unique<DriveUploader>(*driveClient_, credentials_, clock_, environment_.desktopGoogle,
                                             DriveUploader::LightCopier{}, environment_.network);
    // The hooks need the uploader and the uploader needs the client, so this link can only be
    // closed once both exist.
    driveClient_->setHooks(queueHooks(*drive_));
}

// Defined here because the header only forward-declares the services, and unique_ptr needs their
// complete types to delete them.
AppController::~AppController() = default;

Shutter &AppController::shutter()
{
    if (!shutter_)
        shutter_ = std::make_unique<Shutter>(*camera_, *tether_, clock_);
    return *shutter_;
}

Booth &AppController::booth()
{
    if (!booth_)
        booth_ = std::make_unique<Booth>(*this, *drive_, preferences_, clock_);
    return *booth_;
}

BoothScreen &AppController::boothScreen()
{
    if (!boothScreen_)
        boothScreen_ = std::make_unique<BoothScreen>(*this, preferences_, clock_, environment_.boothScreen);
    return *boothScreen_;
}

MachineId &AppController::machineId()
{
    if (!machineId_)
        machineId_ = std::make_unique<MachineId>(messenger_);
    return *machineId_;
}

KioskWindow &AppController::kioskWindow()
{
    if (!kioskWindow_)
        kioskWindow_ = std::make_unique<KioskWindow>(messenger_);
    return *kioskWindow_;
}

OnlineOrders &AppController::online()
{
    if (!online_) {
        QPointer<AppController> self(this);
        OnlineOrders::MachineIdSource machine = [self]() -> QCoro::Task<std::optional<QString>> {
            // This lambda is no coroutine itself: it hands back a task made elsewhere. The inner
            // coroutine lambda captures nothing, so nothing dangles when that temporary is gone.
            if (!self)
                return []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }();
            return self->machineId().get();
        };
        online_ = std::make_unique<OnlineOrders>(*kiosk_, clock_, std::move(machine), environment_.network);
    }
    return *online_;
}

KioskAccount &AppController::account()
{
    // Building the account also builds online(), to which it gets a reference. online_ is declared
    // earlier, so it is destroyed later.
    if (!account_)
        account_ = std::make_unique<KioskAccount>(*kiosk_, online(), preferences_, clock_);
    return *account_;
}

UploadReport &AppController::uploads()
{
    if (!uploads_)
        uploads_ = std::make_unique<UploadReport>(*drive_, UploadReport::reportingTo(online()), preferences_, clock_);
    return *uploads_;
}

QCoro::Task<> AppController::init()
{
    drive_->setAccount(QStringLiteral("kiosk"), online().driveAccount());

    {
        tether_->load(preferences_);
        // The loads start as their tasks are created and so overlap. The array must live until the
        // combined await ends, which the enclosing block ensures.
        QCoro::Task<> loads[] = {presets_->load(preferences_),   exports_->load(),
                                 colorRefs_->load(preferences_), drive_->load(preferences_),
                                 quality_->load(preferences_),   kiosk_->load()};
        auto loaded = awaitEvery(loads);
        co_await loaded;
    }

    // Applied once by hand, because the connection below reports only later changes.
    camera_->setHdmiInput(tether_->hdmiInput());
    connect(tether_.get(), &TetherSettings::changed, this, [this] { camera_->setHdmiInput(tether_->hdmiInput()); });

    account().load();
    uploads().load();
    if (account().signedIn()) {
        QPointer<KioskAccount> account(account_.get());
        // Not awaited, so a slow server does not hold up the start. The pointer is passed as a
        // parameter because parameters are kept in the coroutine's frame, whereas captures would
        // die with this temporary lambda.
        [](QPointer<KioskAccount> kiosk) -> QCoro::Task<> {
            try {
                auto refresh = kiosk->refresh();
                co_await refresh;
            } catch (const std::exception &error) {
                qCWarning(lcController, "Account refresh failed: %s", error.what());
            }
        }(account);
    }

    printing_->load();

    // Set before the shot signals are connected, so even the first shot's exported copy passes
    // through it.
    exports_->setOnEditedSaved([this](const PhotoPtr &photo, const QString &copyPath, bool replace, bool force) {
        editedCopySaved(photo, copyPath, replace, force);
    });

    const QString wanted = preferences_.text(kWorkingFolderKey).value_or(defaultWorkingFolder());
    QString opened;
    // co_await is not allowed inside a catch handler, so the handler only sets this flag and the
    // second attempt runs after it.
    bool fallBack = false;
    try {
        auto first = openRoot(wanted);
        opened = co_await first;
    } catch (const FileSystemError &error) {
        qCWarning(lcController, "The working folder %s cannot be opened (%s); using the documents folder",
                  qUtf8Printable(wanted), error.what());
        fallBack = true;
    }
    if (fallBack) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The stored preference is left alone, so the next start tries the wanted folder again. A
        // failure here is not caught and ends init.
        auto second = openRoot(QDir(documents.isEmpty() ? homeDir() : documents).filePath(QStringLiteral("Lumivare")));
        opened = co_await second;
    }

    // Connected only now, when the library has an open folder to which onShot's photos can be
    // added.
    connect(camera_.get(), &CameraService::shot, this, &AppController::onShot);
    connect(wifi_.get(), &WifiTether::shot, this, &AppController::onShot);

    auto cameraStart = camera_->start(opened);
    co_await cameraStart;

    booth().load();
    auto screen = boothScreen().load();
    co_await screen;

    // Calls startWifi directly, since setWifiTether would only store the same choice again.
    if (preferences_.truth(kWifiTetherKey, false))
        startWifi();
}

QCoro::Task<QString> AppController::openRoot(QString folder)
{
    auto open = library_->openFolder(folder);
    co_await open;
    // Handing the path back lets init know which of its two attempts succeeded.
    co_return folder;
}

QCoro::Task<> AppController::openFolder(QString folder)
{
    auto open = openRoot(folder);
    co_await open;
    // Reached only when the folder opened: if openRoot throws, the stored folder and the camera's
    // destination stay as they were.
    preferences_.setText(kWorkingFolderKey, folder);
    auto destination = camera_->setDestination(folder);
    co_await destination;
}

QString AppController::homeDir()
{
    for (const char *name : {"HOME", "USERPROFILE"}) {
        const QString value = qEnvironmentVariable(name);
        // An empty variable counts as unset, so HOME="" moves on to USERPROFILE.
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral(".");
}

QString AppController::defaultWorkingFolder()
{
    const QDir pictures(QDir(homeDir()).filePath(QStringLiteral("Pictures")));
    const QString current = pictures.filePath(QStringLiteral("Lumivare"));
    if (QFileInfo(current).isDir())
        return current;
    const QString earlier = pictures.filePath(QStringLiteral("ZelkStudio"));
    if (QFileInfo(earlier).isDir())
        return earlier;
    // With neither folder present, this path is returned although it does not exist yet. With both
    // present, the first test has already chosen it.
    return current;
}

QCoro::Task<> AppController::setWifiTether(bool on)
{
    preferences_.setTruth(kWifiTetherKey, on);
    if (on) {
        startWifi();
        co_return;
    }
    auto stop = wifi_->stop();
    co_await stop;
}

void AppController::startWifi()
{
    QPointer<AppController> self(this);
    FolderGetter folder = [self]() -> std::optional<QString> {
        if (!self)
            return std::nullopt;
        // Read at each call, so a folder opened later is followed without restarting the tether.
        return self->library_->root().value_or(defaultWorkingFolder());
    };
    // The tether runs until stopped; its task keeps itself alive and never throws.
    wifi_->start(std::move(folder));
}

void AppController::editedCopySaved(const PhotoPtr &photo, const QString &copyPath, bool replace, bool force)
{
    // A photo held by the quality filter is still exported, but its copy stops here and is not
    // uploaded.
    if (!photo || quality_->holds(*photo))
        return;
    drive_->editedSaved(copyPath, editedKey(*photo), photo->path, force, replace);
}

EngineWorkerPool &AppController::engine()
{
    if (EngineWorkerPool *pool = EngineWorkerPool::instance())
        return *pool;
    throw StateError(QStringLiteral("Engine not started"));
}

} // namespace lumivare
