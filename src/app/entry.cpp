#include "app/entry.h"

#include "base/preferences.h"
#include "channel/binary_messenger.h"
#include "l10n/language.h"
#include "platform/appearance.h"
#include "platform/desktop_animation.h"
#include "platform/desktop_color_scheme.h"
#include "ui/root_view.h"
#include "ui/splash/splash_gate.h"
#include "ui/splash/start_settings.h"
#include "ui/splash/start_task.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "vision/model_store.h"

#include <QApplication>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace lumivare {

void startApp(channel::BinaryMessenger &messenger, QWidget &window)
{
    (void)messenger;
    // These live as long as the program.
    static Preferences *preferences = new Preferences;
    static auto *colorScheme = new DesktopColorScheme;
    static auto *appearance = new Appearance(colorScheme);
    static auto *animation = new DesktopAnimation;
    colorScheme->start();
    animation->start();
    auto applyAppearance = [] {
        ui::applyTheme(*qApp, ui::buildTheme(appearance->isDark() ? ui::Brightness::dark : ui::Brightness::light, false));
    };
    QObject::connect(appearance, &Appearance::changed, qApp, applyAppearance);
    applyAppearance();
    ui::loadSettingsOrDefaults({{"appearance", [] { appearance->load(*preferences); }},
                                {"language", [] { l10n::Language::instance().load(*preferences); }}});

    // Installs the vision networks in the background; a missing one is logged by name and turns
    // off only the features that need it.
    QFuture<void> start = ui::startInBackground([]() -> QCoro::Task<> {
        auto prepare = ModelStore::prepare();
        co_await prepare;
    });

    auto *layout = window.layout();
    if (!layout) {
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(new ui::SplashGate(
        start, [](QWidget *parent) { return new ui::RootView(parent); }, Clock::system(), animation, &window));
}

} // namespace lumivare
