#include "ui/shell/lumivare_app.h"

#include "controller/app_controller.h"
#include "l10n/language.h"
#include "platform/appearance.h"
#include "platform_ui/tap_tracker.h"
#include "ui/shell/start_gate.h"
#include "ui/splash/splash_gate.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QLocale>
#include <QVBoxLayout>

namespace lumivare::ui {

LumivareApp::LumivareApp(AppController &controller, QFuture<void> start, Clock &clock, DesktopAnimation *animation,
                         QWidget *parent)
    : QWidget(parent), controller_(controller), taps_(std::make_unique<TapTracker>())
{
    setObjectName(QStringLiteral("lumivare-app"));
    setWindowTitle(QStringLiteral("Lumivare"));
    // The theme comes first: every screen below reads it when it is built.
    rebuild();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splash_ = new SplashGate(
        std::move(start),
        [controller = &controller](QWidget *holder) -> QWidget * {
            // The start gate is the root of the window's routes; it reports no screen views while
            // another route lies over it, and the route stack reports it when it shows again.
            auto *routes = new RouteStack(holder);
            auto *gate = new StartGate(*controller, routes);
            routes->setRoot(gate);
            connect(routes, &RouteStack::changed, gate, [routes, gate] { gate->setCovered(!routes->isTop(gate)); });
            return routes;
        },
        clock, animation, this);
    layout->addWidget(splash_);

    connect(&controller_.appearance(), &Appearance::changed, this, &LumivareApp::rebuild);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &LumivareApp::rebuild);
}

LumivareApp::~LumivareApp() = default;

void LumivareApp::rebuild()
{
    // The screens re-translate themselves on the language's own notice; what is shared by all of
    // them is set here.
    const Brightness brightness = controller_.appearance().isDark() ? Brightness::dark : Brightness::light;
    applyTheme(*qApp, buildTheme(brightness, false));
    QLocale::setDefault(l10n::Language::instance().locale());
    if (QWidget *top = window(); top && top != this)
        top->setWindowTitle(QStringLiteral("Lumivare"));
}

} // namespace lumivare::ui
