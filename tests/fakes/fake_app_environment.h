#pragma once
// The application controller's environment over the fakes: the studio backend and Google Drive
// listening on 127.0.0.1, the scripted camera host at the other end of a channel link, and the
// looks and frames folders in a temporary home. What the controller does after init (the
// camera's settings, the kiosk's settings, how long to wait for the camera) stays with the caller.
// For tests that need no peer, the same environment with the backend and Drive at a closed port.
// Inline, so that every program that links the controller and these fakes has it without a
// library of its own.

#include "controller/app_environment.h"
#include "fakes/fake_google_drive.h"
#include "fakes/fake_studio_backend.h"
#include "fakes/memory_credential_store.h"
#include "kiosk/settings/kiosk_settings.h"

#include <QString>
#include <QUrl>

namespace lumivare::testing {

struct FakePeers {
    channel::BinaryMessenger &messenger; // the app's side of the camera host's link
    Clock &clock;
    Preferences &preferences;
    MemoryCredentialStore &credentials;
    FakeStudioBackend &backend; // listening
    FakeGoogleDrive &drive;     // listening
};

// Stores a kiosk key the backend knows and gives Drive `driveTokens` access tokens to hand out,
// one per token refresh of the run.
inline void grantFakeAccess(const FakePeers &peers, int driveTokens)
{
    peers.credentials.put(kKioskKeyItem, peers.backend.addKioskKey());
    for (int i = 1; i <= driveTokens; ++i)
        peers.drive.accessTokens.insert(QStringLiteral("drive-token-%1").arg(i));
}

inline AppEnvironment fakeAppEnvironment(const FakePeers &peers, const QString &home)
{
    AppEnvironment environment;
    environment.messenger = &peers.messenger;
    environment.preferences = &peers.preferences;
    environment.credentials = &peers.credentials;
    environment.clock = &peers.clock;
    environment.kioskDefaults.apiBase = peers.backend.apiBase();
    environment.driveRest.apiBase = peers.drive.address().toString();
    environment.driveRest.webBase = peers.drive.address().toString();
    environment.looksFolder = home + "/looks";
    environment.framesFolder = home + "/frames";
    return environment;
}

// The app's own side of an environment whose peers are unreachable.
struct AppLocals {
    channel::BinaryMessenger &messenger; // the app's side of the camera host's link
    Clock *clock;                        // none: the system clock
    Preferences &preferences;
    MemoryCredentialStore &credentials;
};

// The studio backend and Drive at 127.0.0.1:9, where nothing listens, no desktop Google client,
// no update site, and the updates, looks and frames folders in `home`. The caller changes what
// its test needs after the call (a listening backend's address, a Google token endpoint).
inline AppEnvironment unreachableAppEnvironment(const AppLocals &locals, const QString &home)
{
    AppEnvironment environment;
    environment.messenger = &locals.messenger;
    environment.preferences = &locals.preferences;
    environment.credentials = &locals.credentials;
    environment.clock = locals.clock;
    environment.desktopGoogle = {};
    environment.driveRest = {QStringLiteral("http://127.0.0.1:9"), QStringLiteral("http://127.0.0.1:9")};
    environment.kioskDefaults = {QStringLiteral("http://127.0.0.1:9/api"), {}, QStringLiteral("1234")};
    environment.updates = UpdateCheck::Setup{QUrl(), QStringLiteral("1.0.0"), home + "/updates", nullptr};
    environment.looksFolder = home + "/looks";
    environment.framesFolder = home + "/frames";
    return environment;
}

} // namespace lumivare::testing
