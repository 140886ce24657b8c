#pragma once
// The editor window on a controller over temporary folders: its own HOME, a manual clock, the
// scripted camera host on the other end of the messenger, and the library open on a folder.

#include "base/manual_clock.h"
#include "base/preferences.h"
#include "channel/binary_messenger.h"
#include "controller/app_controller.h"
#include "fakes/memory_credential_store.h"
#include "fakes/scripted_camera_host.h"
#include "platform/file_picker.h"
#include "support/scoped_environment.h"
#include "ui/home/home_page.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace lumivare::testing {

// Answers the choosers from a list the test sets; records what it was asked.
class ScriptedFilePicker final : public FilePicker {
public:
    QStringList files; // the answer of chooseFiles; empty: cancelled
    QStringList asked; // "files:<label>:<extensions>:<confirm>"

    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseFile(FileTypeGroup, QString) override { co_return std::nullopt; }
    QCoro::Task<QStringList> chooseFiles(FileTypeGroup group, QString confirmText) override;
    QCoro::Task<std::optional<QString>> chooseSaveLocation(QString, std::vector<FileTypeGroup>) override
    {
        co_return std::nullopt;
    }
};

class HomeRig : public ::testing::Test {
protected:
    HomeRig();
    ~HomeRig() override;

    // The controller, with the library open on the photos folder (unless openFolder_ is false).
    AppController &controller();
    // A page of the controller, shown at the size; actions as given.
    ui::HomePage &showPage(QSize size = QSize(1440, 900), ui::HomeActions actions = {});
    Library &library();

    // An image file (a tiny valid JPEG) in the folder, with the modification time given in minutes.
    QString makeImage(const QString &folder, const QString &name, int minute = 0);
    QString photosDir() const { return temp_.filePath(QStringLiteral("photos")); }
    QString elsewhereDir() const { return temp_.filePath(QStringLiteral("elsewhere")); }
    // The camera reports ready and whether it can capture.
    void cameraReady(bool canCapture);

    QTemporaryDir temp_;
    // Whether controller() opens the library on the photos folder; false: no folder is open.
    bool openFolder_ = true;
    ManualClock clock_;
    channel::MessengerLink link_;
    ScriptedCameraHost cameraHost_{link_.hostSide()};
    Preferences prefs_{temp_.filePath(QStringLiteral("prefs.json"))};
    MemoryCredentialStore credentials_;
    std::unique_ptr<AppController> controller_;
    std::unique_ptr<ui::HomePage> page_;

private:
    ScopedEnvironment environment_;
};

} // namespace lumivare::testing
