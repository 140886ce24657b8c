#pragma once
// What the controller is built from: the host's messenger, the clock, the preference and
// credential stores, and the addresses of the peers it talks to. The program takes the build's
// values; tests point every peer at a fake on 127.0.0.1 and every folder at a temporary one.

#include "booth/screen/booth_screen_setup.h"
#include "camera/wifi/wifi_tether.h"
#include "cloud/drive/desktop_google_config.h"
#include "cloud/drive_rest/drive_rest_settings.h"
#include "cloud/update/update_check.h"
#include "kiosk/settings/kiosk_build_defaults.h"

#include <QString>

#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace lumivare {

class Clock;
class CredentialStore;
class DesktopColorScheme;
class Preferences;
class PrintPicker;

namespace channel {
class BinaryMessenger;
}

struct AppEnvironment {
    channel::BinaryMessenger *messenger = nullptr; // required: the app's side of the host link
    Preferences *preferences = nullptr;            // required
    CredentialStore *credentials = nullptr;        // required
    Clock *clock = nullptr;                        // none: the system clock
    DesktopColorScheme *desktopScheme = nullptr;   // none: system mode counts as light

    DesktopGoogleConfig desktopGoogle = DesktopGoogleConfig::fromBuild();
    DriveRestSettings driveRest = DriveRestSettings::fromBuild();
    KioskBuildDefaults kioskDefaults = KioskBuildDefaults::fromBuild();
    // None: the program's own update site, installer and updates folder.
    std::optional<UpdateCheck::Setup> updates = std::nullopt;
    WifiNetwork wifiNetwork = {};
    // Where the customer screen listens; none: every IPv4 address, port 8080.
    BoothScreenSetup boothScreen = {};
    std::shared_ptr<PrintPicker> printPicker = nullptr;
    // Empty: the folders "looks" and "frames" of the application-support folder.
    QString looksFolder = {};
    QString framesFolder = {};
    // The HTTP client of the Drive and backend requests; none: each makes its own.
    QNetworkAccessManager *network = nullptr;
};

} // namespace lumivare
