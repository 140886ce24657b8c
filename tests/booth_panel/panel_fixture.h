#pragma once
// A controller on temporary folders (its own HOME, preferences file and frame folders, the
// scripted camera host, an in-memory credential store, a manual clock) with the engine's workers
// running, and a booth panel over it in a themed window.

#include "base/manual_clock.h"
#include "base/preferences.h"
#include "booth/panel/booth_panel.h"
#include "channel/binary_messenger.h"
#include "controller/app_controller.h"
#include "fakes/memory_credential_store.h"
#include "fakes/scripted_camera_host.h"
#include "support/scoped_environment.h"
#include "ui/theme/studio_theme.h"

#include <QColor>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace lumivare::testing {

class PanelFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();

    PanelFixture();
    ~PanelFixture() override;

    // The controller on the working folder, brought up to the end of its start sequence.
    AppController &start();
    // The panel in a window of the size, in the theme.
    ui::BoothPanel &open(ui::Brightness brightness = ui::Brightness::light, QSize size = QSize(420, 900));
    void closePanel();

    // A session record as the booth stores it.
    void storeSessions(const QString &json, const QString &current);
    // Two finished sessions with Drive links, "Anna" (the current one, shared at `link`, which is
    // also the working folder) and the older "Bao"; their folders.
    struct FinishedSessions {
        QString current;
        QString older;
    };
    FinishedSessions storeFinishedSessions(const QString &link);
    // Signs the desktop in to Drive as the studio, so the booth has an account.
    void signInToDrive();

    QString folder() const { return temp_.filePath(QStringLiteral("shoot")); }
    QString inFolder(const QString &name) const;
    // A solid JPEG of the colour in the working folder, added on top of the library.
    void addPhoto(const QString &name, const QColor &colour);

    template <typename T = QWidget>
    T *find(const QString &key) const
    {
        return window_ ? window_->findChild<T *>(key) : nullptr;
    }
    // The text of the toast on screen, empty when none.
    QString toast() const;

    QTemporaryDir temp_;
    ScopedEnvironment environment_;
    channel::MessengerLink link_;
    ScriptedCameraHost cameraHost_{link_.hostSide()};
    Preferences prefs_{temp_.filePath(QStringLiteral("prefs.json"))};
    MemoryCredentialStore credentials_;
    ManualClock clock_;
    std::unique_ptr<AppController> controller_;
    std::unique_ptr<QWidget> window_;
    ui::BoothPanel *panel_ = nullptr;
};

} // namespace lumivare::testing
