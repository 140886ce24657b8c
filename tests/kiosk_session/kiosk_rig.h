#pragma once
// The whole application controller on fakes: the studio backend and Google Drive on 127.0.0.1,
// the scripted camera host over a real channel link, a manual clock, preferences and every
// folder in a temporary home. The kiosk controller under test is built on top of it.

#include "base/manual_clock.h"
#include "base/preferences.h"
#include "booth/core/booth.h"
#include "booth/core/booth_paths.h"
#include "camera/camera_service.h"
#include "camera/tether_settings.h"
#include "channel/binary_messenger.h"
#include "cloud/account/upload_report.h"
#include "cloud/drive/drive_uploader.h"
#include "controller/app_controller.h"
#include "engine/pool/engine_worker_pool.h"
#include "fakes/fake_app_environment.h"
#include "fakes/fake_google_drive.h"
#include "fakes/fake_studio_backend.h"
#include "fakes/memory_credential_store.h"
#include "fakes/scripted_camera_host.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "support/shared_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace lumivare::testing {

using namespace std::chrono_literals;

class KioskRig : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        const QString home = home_.path();
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CACHE_HOME", (home + "/.cache").toUtf8());
        qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
        qputenv("XDG_STATE_HOME", (home + "/.local/state").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
        l10n::Language::instance().resetForTesting();
        l10n::Language::instance().set(l10n::AppLanguage::en);
        if (!EngineWorkerPool::instance())
            await(EngineWorkerPool::start(faceDetectorOnly()));

        ASSERT_TRUE(backend_.listen());
        ASSERT_TRUE(drive_.listen());
        preferences_ = std::make_unique<Preferences>(home + "/prefs.conf");
        const FakePeers peers{.messenger = link_.appSide(),
                              .clock = clock_,
                              .preferences = *preferences_,
                              .credentials = credentials_,
                              .backend = backend_,
                              .drive = drive_};
        grantFakeAccess(peers, 50);
        app_ = std::make_unique<AppController>(fakeAppEnvironment(peers, home));
        await(app_->init());
        app_->tether().setHdmiInput(QStringLiteral("off"));
        host_.sendStatus("ready", {{"supportsLiveView", true}, {"canCapture", true}});
        ASSERT_TRUE(processEventsUntil([this] { return app_->camera().canCapture().value_or(false); }));
    }

    void TearDown() override
    {
        kiosk_.reset();
        // Lets the waits still under way (a sample, a long poll, a finish) run out.
        advance(10min);
        // Engine jobs still running hold on to the controller's services.
        processEventsUntil(
            [] {
                const auto pending = EngineWorkerPool::instance()->pendingCounts();
                return std::ranges::all_of(pending, [](int count) { return count == 0; });
            },
            20000);
        // A report pass that the last minutes started must end before its client goes, and so
        // must an upload to Drive that they started.
        processEventsUntil([this] { return !app_->uploads().reporting(); }, 20000);
        processEventsUntil([this] { return !app_->drive().running(); }, 20000);
        drainEvents();
        app_.reset();
        drainEvents();
        l10n::Language::instance().resetForTesting();
    }

    // A models folder as many installs have it: the face detector (from ../shared/models when it
    // is there) and neither the segmenter nor the inpainter. Kept for the whole program, like
    // the engine's workers.
    static QString faceDetectorOnly()
    {
        static QTemporaryDir folder;
        const QString detector = sharedFile("models", "face_detection_yunet_2022mar.onnx");
        if (!detector.isEmpty() && !QFileInfo::exists(folder.filePath("yunet.onnx"))) {
            EXPECT_TRUE(QFile::copy(detector, folder.filePath("yunet.onnx")));
        }
        return folder.path();
    }

    KioskController &kiosk()
    {
        if (!kiosk_)
            kiosk_ = std::make_unique<KioskController>(*app_);
        return *kiosk_;
    }

    // A booking with its Drive folders at the fake Drive.
    FakeStudioBackend::Order &addOrder(const QString &pin, const QString &code, qint64 minutes = 10)
    {
        FakeStudioBackend::Order order;
        order.pin = pin;
        order.code = code;
        order.customerName = QStringLiteral("Lan Nguyen");
        order.minutes = minutes;
        order.drive.folderId = drive_.addFolder(code);
        order.drive.originalsId = drive_.addFolder(QStringLiteral("Originals"), order.drive.folderId);
        order.drive.editedId = drive_.addFolder(QStringLiteral("Edited"), order.drive.folderId);
        order.drive.videosId = drive_.addFolder(QStringLiteral("Videos"), order.drive.folderId);
        order.drive.account = backend_.driveAccount;
        return backend_.addOrder(order);
    }

    static QString writeJpeg(const QString &path, QColor colour = QColor(200, 120, 90))
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }

    // The camera delivers a shot saved in the session folder; waits until the session has it.
    void shotArrives(const QString &name)
    {
        ASSERT_TRUE(kiosk().sessionFolder());
        const qsizetype before = kiosk().shots().size();
        host_.sendShot(writeJpeg(QDir(*kiosk().sessionFolder()).filePath(name)));
        ASSERT_TRUE(processEventsUntil([&] { return kiosk().shots().size() == before + 1; }));
    }

    // Moves the manual clock in tick-sized steps, letting the event loop run between them.
    void advance(Milliseconds by)
    {
        for (Milliseconds done{0}; done < by; done += KioskController::kTickInterval) {
            clock_.advance(std::min(KioskController::kTickInterval, by - done));
            QCoreApplication::processEvents();
        }
    }

    bool routed(const QString &folder) const { return app_->drive().routes().contains(normalPath(folder)); }

    // Files at the fake Drive inside the folder.
    QStringList namesIn(const QString &folderId) const
    {
        QStringList names;
        for (const FakeGoogleDrive::Item &item : drive_.items())
            if (!item.isFolder() && item.parents.contains(folderId))
                names.append(item.name);
        names.sort();
        return names;
    }

    QTemporaryDir home_;
    ManualClock clock_;
    channel::MessengerLink link_;
    ScriptedCameraHost host_{link_.hostSide()};
    FakeStudioBackend backend_{clock_};
    FakeGoogleDrive drive_;
    MemoryCredentialStore credentials_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<AppController> app_;
    std::unique_ptr<KioskController> kiosk_;
};

} // namespace lumivare::testing
