#pragma once
// A controller whose studio backend is the fake on 127.0.0.1, on a manual clock, with the
// desktop's browser replaced, and a small themed window of routes to show the account views in.

#include "base/manual_clock.h"
#include "base/preferences.h"
#include "channel/binary_messenger.h"
#include "controller/app_controller.h"
#include "fakes/fake_studio_backend.h"
#include "fakes/memory_credential_store.h"
#include "fakes/scripted_camera_host.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace lumivare::ui {
class RouteStack;
}

namespace lumivare::testing {

// Stands in for the desktop's browser: records what it is asked to open.
class RecordingBrowser : public QObject {
    Q_OBJECT
public:
    QStringList opened;

public slots:
    void open(const QUrl &url) { opened.append(url.toString()); }
};

class AccountUiRig : public ::testing::Test {
protected:
    AccountUiRig();
    ~AccountUiRig() override;

    // A browser that does not answer: every address fails to open.
    void breakBrowser();
    // Gives the kiosk a key the backend accepts.
    void signInByHand();
    // Waits for the condition while real answers come in, moving the clock on between looks.
    void until(const std::function<bool()> &condition, std::chrono::milliseconds step = std::chrono::milliseconds(0));

    ManualClock clock;
    FakeStudioBackend backend{clock};
    QTemporaryDir temp;
    channel::MessengerLink link;
    ScriptedCameraHost cameraHost{link.hostSide()};
    Preferences prefs{temp.filePath(QStringLiteral("prefs.json"))};
    MemoryCredentialStore credentials;
    RecordingBrowser browser;
    std::unique_ptr<AppController> controller;
    // The window: a route stack with an empty root, 720 x 640.
    std::unique_ptr<ui::RouteStack> window;
    QWidget *root = nullptr;
};

} // namespace lumivare::testing
