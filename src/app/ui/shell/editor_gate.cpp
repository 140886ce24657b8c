#include "ui/shell/editor_gate.h"

#include "cloud/account/kiosk_account.h"
#include "cloud/cloud_log.h"
#include "controller/app_controller.h"
#include "event/screens/selfbooth_mode.h"
#include "kiosk/page/kiosk_actions.h"
#include "kiosk/page/kiosk_page.h"
#include "ui/shell/settings_dialog.h"

#include <QDebug>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

namespace lumivare::ui {

namespace {

// Runs on by itself; the account reports its own state.
QCoro::Task<> refreshAccount(QPointer<KioskAccount> account)
{
    if (!account)
        co_return;
    try {
        auto refresh = account->refresh();
        co_await refresh;
    } catch (const std::exception &error) {
        qCDebug(lcAccount).noquote() << "refresh failed:" << error.what();
    }
}

// The kiosk, the selfbooth and the settings open over the editor window unless the caller gave
// its own way; the booth panel holds the kiosk's actions with their settings button.
HomeActions withShellScreens(AppController &controller, HomeActions actions)
{
    if (!actions.openSettings)
        actions.openSettings = [&controller](QWidget *screen) { showSettingsDialog(screen, controller); };
    if (!actions.openKiosk)
        actions.openKiosk = [&controller](QWidget *screen) { openKiosk(*screen, controller); };
    if (!actions.openSelfbooth)
        actions.openSelfbooth = [&controller](QWidget *screen) { openSelfbooth(*screen, controller); };
    if (!actions.kioskActions)
        actions.kioskActions = [&controller](QWidget *parent) { return new KioskActions(controller, true, parent); };
    actions.openKioskAtStart = KioskPage::testLaunch();
    return actions;
}

} // namespace

EditorGate::EditorGate(AppController &controller, QWidget *parent, HomeActions actions)
    : QWidget(parent), controller_(controller),
      home_(new HomePage(controller, withShellScreens(controller, std::move(actions)), this))
{
    setObjectName(QStringLiteral("editor-gate"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(home_);
}

void EditorGate::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (refreshed_)
        return;
    refreshed_ = true;
    refreshAccount(&controller_.account());
}

} // namespace lumivare::ui
