#pragma once
// A controller on temporary folders (its own HOME and data folders, a preferences file, the
// scripted camera host on the other end of the messenger, an in-memory credential store) and a
// usage queue of the test's own that records, so screen views can be read back.

#include "base/manual_clock.h"
#include "base/preferences.h"
#include "channel/binary_messenger.h"
#include "controller/app_controller.h"
#include "fakes/memory_credential_store.h"
#include "fakes/scripted_camera_host.h"
#include "platform/usage.h"
#include "support/scoped_environment.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace lumivare::testing {

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture();
    ~ShellFixture() override;

    // A controller whose kiosk settings were loaded from the given stored start mode (none: a
    // fresh install).
    AppController &makeController(const std::optional<QString> &storedStartMode = std::nullopt);
    AppEnvironment environment();

    // A new empty usage queue that records.
    void resetUsage();
    // The screen views recorded so far, as "view:name" and "leave:name".
    QStringList screenEvents() const;

    QTemporaryDir temp_;
    // The studio backend's API root of the kiosk settings' defaults (nothing listens there).
    QString apiBase_ = QStringLiteral("http://127.0.0.1:9/api");
    channel::MessengerLink link_;
    ScriptedCameraHost cameraHost_{link_.hostSide()};
    Preferences prefs_{temp_.filePath(QStringLiteral("prefs.json"))};
    MemoryCredentialStore credentials_;
    ManualClock usageClock_;
    // The controller's clock; none: the system clock.
    Clock *appClock_ = nullptr;
    std::unique_ptr<Usage> usage_;
    std::unique_ptr<AppController> controller_;

private:
    ScopedEnvironment environment_;
};

} // namespace lumivare::testing
