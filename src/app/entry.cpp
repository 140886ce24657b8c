#include "app/entry.h"

#include "base/preferences.h"
#include "channel/binary_messenger.h"
#include "cloud/credentials/keychain_credential_store.h"
#include "controller/app_controller.h"
#include "controller/app_environment.h"
#include "l10n/language.h"
#include "platform/analytics.h"
#include "platform/appearance.h"
#include "platform/desktop_animation.h"
#include "platform/desktop_color_scheme.h"
#include "ui/print_picker_dialog.h"
#include "ui/shell/app_start.h"
#include "ui/shell/lumivare_app.h"
#include "ui/splash/start_settings.h"
#include "ui/splash/start_task.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace lumivare {

namespace {

// What the App keeps for as long as its window lives. It is the window's last child, so the
// screens go first and the services after them, the controller before what it was given.
class AppLifetime final : public QObject {
public:
    std::unique_ptr<Preferences> preferences = std::make_unique<Preferences>();
    std::unique_ptr<KeychainCredentialStore> credentials = std::make_unique<KeychainCredentialStore>();
    std::unique_ptr<DesktopColorScheme> colorScheme = std::make_unique<DesktopColorScheme>();
    std::unique_ptr<DesktopAnimation> animation = std::make_unique<DesktopAnimation>();
    std::unique_ptr<AppController> controller;
};

} // namespace

void startApp(channel::BinaryMessenger &messenger, QWidget &window)
{
    auto analytics = Analytics::init(); // completes at once
    (void)analytics;

    auto lifetime = std::make_unique<AppLifetime>();
    lifetime->colorScheme->start();
    lifetime->animation->start();

    AppEnvironment environment;
    environment.messenger = &messenger;
    environment.preferences = lifetime->preferences.get();
    environment.credentials = lifetime->credentials.get();
    environment.desktopScheme = lifetime->colorScheme.get();
    environment.printPicker = std::make_shared<ui::PrintPickerDialog>(&window);
    lifetime->controller = std::make_unique<AppController>(std::move(environment));
    AppController *controller = lifetime->controller.get();
    Preferences *preferences = lifetime->preferences.get();

    // A setting that cannot be read keeps its default: the program still reaches its first
    // screen instead of leaving the window empty.
    ui::loadSettingsOrDefaults(
        {{"appearance", [controller, preferences] { controller->appearance().load(*preferences); }},
         {"language", [preferences] { l10n::Language::instance().load(*preferences); }}});

    // Runs on in the background while the splash watches it.
    QFuture<void> start =
        ui::startInBackground([controller] { return ui::startApplication(ui::StartSteps::of(*controller)); });

    auto *layout = window.layout();
    if (!layout) {
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(new ui::LumivareApp(*controller, start, Clock::system(), lifetime->animation.get(), &window));
    lifetime.release()->setParent(&window);
}

} // namespace lumivare
