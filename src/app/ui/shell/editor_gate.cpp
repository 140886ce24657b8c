#include "ui/shell/editor_gate.h"

#include "cloud/account/kiosk_account.h"
#include "cloud/cloud_log.h"
#include "controller/app_controller.h"
#include "kiosk/page/kiosk_page.h"
#include "ui/shell/unbuilt_screen.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>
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

} // namespace

EditorGate::EditorGate(AppController &controller, QWidget *parent) : QWidget(parent), controller_(controller)
{
    setObjectName(QStringLiteral("editor-gate"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new UnbuiltScreen(QStringLiteral("home-page"), this));
}

void EditorGate::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (refreshed_)
        return;
    refreshed_ = true;
    refreshAccount(&controller_.account());
    if (KioskPage::testLaunch())
        QTimer::singleShot(0, this, [this] { openKiosk(*this, controller_); });
}

} // namespace lumivare::ui
