#pragma once
// The studio's kiosk views over the account rig: finding keyed widgets in the route on top,
// clicking them as the user does, and a studio account with looks the backend reports.

#include "account_ui/account_ui_rig.h"
#include "cloud/account/kiosk_account.h"
#include "kiosk/settings/kiosk_settings.h"
#include "support/event_loop.h"
#include "ui/widgets/route_stack.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QWidget>

namespace lumivare::testing {

class StudioKioskRig : public AccountUiRig {
protected:
    StudioKioskRig() { window->resize(1280, 800); }

    // Searched in the route on top: a closed dialog lingers until the event loop deletes it.
    template <typename T = QWidget>
    T *keyed(const QString &key) const
    {
        QWidget *top = window->top();
        if (top && top->objectName() == key)
            return qobject_cast<T *>(top);
        return top ? top->findChild<T *>(key) : nullptr;
    }
    QString topName() const { return window->top() ? window->top()->objectName() : QString(); }

    void click(const QString &key)
    {
        QWidget *target = keyed(key);
        ASSERT_TRUE(target) << key.toStdString();
        ASSERT_TRUE(target->isVisible()) << key.toStdString();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        drainEvents();
    }

    // The account the backend reports from now on, taken in by a sign-in and a refresh.
    void reportAccount(const QJsonArray &store, const QJsonObject &inUse, const QJsonArray &themes = {})
    {
        backend.account.insert(QStringLiteral("themeStore"), store);
        backend.account.insert(QStringLiteral("themes"), themes);
        if (inUse.isEmpty())
            backend.account.remove(QStringLiteral("themeInUse"));
        else
            backend.account.insert(QStringLiteral("themeInUse"), inUse);
        if (controller->kiosk().kioskKey().isEmpty())
            signInByHand();
        until([this] { return !controller->account().refreshing(); });
        controller->account().refresh();
        until([this] { return !controller->account().refreshing() && controller->account().account().has_value(); });
    }

    static QJsonObject entry(const char *id, bool kiosk, bool guest)
    {
        return {{"id", id}, {"name", id}, {"kiosk", kiosk}, {"guest", guest}};
    }
};

} // namespace lumivare::testing
