#pragma once
// A controller on temporary folders: its own HOME, preferences file, look and frame folders,
// the scripted camera host on the other end of the messenger and an in-memory credential store.

#include "base/manual_clock.h"
#include "base/preferences.h"
#include "channel/binary_messenger.h"
#include "controller/app_controller.h"
#include "fakes/memory_credential_store.h"
#include "fakes/scripted_camera_host.h"
#include "support/scoped_environment.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace lumivare::testing {

class ControllerFixture : public ::testing::Test {
protected:
    ControllerFixture();
    ~ControllerFixture() override;

    // The environment of a controller on this fixture's folders; clock none: the system clock.
    AppEnvironment environment(Clock *clock = nullptr);
    AppController &make(AppEnvironment environment);
    AppController &make() { return make(environment()); }
    // Runs init to its end; a failure fails the test.
    void initialise();

    QString home() const { return temp_.filePath(QStringLiteral("home")); }
    QString picturesFolder(const QString &name) const;
    // A small JPEG of the size, written at the path (folders created).
    static void writeJpeg(const QString &path, QSize size = QSize(64, 48));

    QTemporaryDir temp_;
    ScopedEnvironment environment_;
    channel::MessengerLink link_;
    ScriptedCameraHost cameraHost_{link_.hostSide()};
    Preferences prefs_{temp_.filePath(QStringLiteral("prefs.json"))};
    MemoryCredentialStore credentials_;
    ManualClock manualClock_;
    std::unique_ptr<AppController> controller_;
};

} // namespace lumivare::testing
