#pragma once
// A controller over temporary folders for the projects grid and its pieces: its own HOME, a
// manual clock, the scripted camera host, an in-memory credential store, the engine's workers
// without models, and a working folder of generated photos. The Wi-Fi tether talks only to
// 127.0.0.1, on a port where no camera listens.

#include "base/manual_clock.h"
#include "base/preferences.h"
#include "channel/binary_messenger.h"
#include "controller/app_controller.h"
#include "fakes/memory_credential_store.h"
#include "fakes/scripted_camera_host.h"
#include "library/photo.h"
#include "support/scoped_environment.h"
#include "ui/theme/studio_theme.h"

#include <QColor>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace lumivare::testing {

class GridRig : public ::testing::Test {
protected:
    static void SetUpTestSuite();

    GridRig();
    ~GridRig() override;

    // The controller through its start sequence, on the working folder.
    AppController &start();
    // A controller that never opened a folder.
    AppController &startWithoutFolder();
    AppController &controller() { return *controller_; }
    Library &library();
    void signInToDrive();

    // A JPEG of the colour and size written to the working folder and added to the library.
    PhotoPtr addPhoto(const QString &name, const QColor &colour = QColor(120, 140, 160), QSize size = QSize(160, 120));
    // The quality check found these issues; the filter holds the photo for every one of them.
    void hold(const PhotoPtr &photo, const QualityIssues &issues);
    void release(const PhotoPtr &photo);

    // The widget alone in a themed top-level window of the size.
    template <typename W>
    W &showAlone(std::unique_ptr<W> widget, QSize size)
    {
        W &shown = *widget;
        host_ = std::move(widget);
        host_->resize(size);
        host_->show();
        return shown;
    }
    void closeAlone() { host_.reset(); }

    // The toast's text, empty when none is up.
    static QString toast();

    QString folder() const { return temp_.filePath(QStringLiteral("shoot")); }

    QTemporaryDir temp_;
    ScopedEnvironment environment_;
    channel::MessengerLink link_;
    ScriptedCameraHost cameraHost_{link_.hostSide()};
    Preferences prefs_{temp_.filePath(QStringLiteral("prefs.json"))};
    MemoryCredentialStore credentials_;
    ManualClock clock_;
    std::unique_ptr<AppController> controller_;
    std::unique_ptr<QWidget> host_;

private:
    AppEnvironment environment();
};

} // namespace lumivare::testing
