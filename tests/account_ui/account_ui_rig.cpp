/*
 * Builds the surroundings each account view test runs in and takes them down again. The
 * constructor starts the fake backend first, because its address goes into the kiosk defaults the
 * controller is built from, and it waits for the kiosk to load before there is a window. Language,
 * palette, style sheet and URL handlers belong to the whole process, so the destructor resets them
 * for the next test.
 */
#include "account_ui/account_ui_rig.h"

#include "fakes/fake_app_environment.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QDesktopServices>

namespace lumivare::testing {

namespace {

const char *const kSchemes[] = {"http", "https"};

} // namespace

AccountUiRig::AccountUiRig()
{
    l10n::Language::instance().set(l10n::AppLanguage::en);
    ui::applyTheme(*qApp, ui::buildTheme(ui::Brightness::light, false));
    // The ASSERT macros contain a return and do not compile in a constructor.
    EXPECT_TRUE(backend.listen());
    for (const char *scheme : kSchemes)
        QDesktopServices::setUrlHandler(scheme, &browser, "open");

    AppEnvironment environment = unreachableAppEnvironment({link.appSide(), &clock, prefs, credentials}, temp.path());
    environment.kioskDefaults.apiBase = backend.apiBase();
    controller = std::make_unique<AppController>(environment);
    await(controller->kiosk().load());

    window = std::make_unique<ui::RouteStack>();
    root = new QWidget;
    window->setRoot(root);
    window->resize(720, 640);
}

AccountUiRig::~AccountUiRig()
{
    // The window goes before the controller its views use, and the event loop is drained after
    // each, so that what they leave queued is handled while the members still exist.
    window.reset();
    drainEvents();
    controller.reset();
    drainEvents();
    for (const char *scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
    l10n::Language::instance().resetForTesting();
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

void AccountUiRig::breakBrowser()
{
    // A handler without that slot cannot be called, so the desktop reports that nothing opened.
    for (const char *scheme : kSchemes)
        QDesktopServices::setUrlHandler(scheme, &browser, "missing");
}

void AccountUiRig::signInByHand()
{
    controller->kiosk().update({.kioskKey = backend.addKioskKey()});
}

void AccountUiRig::until(const std::function<bool()> &condition, std::chrono::milliseconds step)
{
    // A zero step leaves the manual clock alone and only processes events.
    if (step.count() > 0)
        ASSERT_TRUE(advanceUntil(clock, condition, step));
    else
        ASSERT_TRUE(processEventsUntil(condition));
}

} // namespace lumivare::testing
