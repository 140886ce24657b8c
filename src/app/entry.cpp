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

namespace lumivare {

void startApp(channel::BinaryMessenger &messenger, QWidget &window)
{
    auto analytics = Analytics::init(); // completes at once
    (void)analytics;

    // All of these live as long as the program.
    auto *preferences = new Preferences;
    auto *credentials = new KeychainCredentialStore;
    auto *colorScheme = new DesktopColorScheme;
    auto *animation = new DesktopAnimation;
    colorScheme->start();
    animation->start();

    AppEnvironment environment;
    environment.messenger = &messenger;
    environment.preferences = preferences;
    environment.credentials = credentials;
    environment.desktopScheme = colorScheme;
    environment.printPicker = std::make_shared<ui::PrintPickerDialog>(&window);
    auto *controller = new AppController(std::move(environment));

    // A setting that cannot be read keeps its default: the program still reaches its first
    // screen instead of leaving the window empty.
    ui::loadSettingsOrDefaults(
        {{"appearance", [controller, preferences] { controller->appearance().load(*preferences); }},
         {"language", [preferences] { l10n::Language::instance().load(*preferences); }}});

    // Runs on in the background while the splash watches it.
    QFuture<void> start = ui::startInBackground(
        [controller] { return ui::startApplication(ui::StartSteps::of(*controller)); });

    auto *layout = window.layout();
    if (!layout) {
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(new ui::LumivareApp(*controller, start, Clock::system(), animation, &window));
}

} // namespace lumivare
