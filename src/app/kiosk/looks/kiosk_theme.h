#pragma once

#include "cloud/account/booth_account.h"
#include "kiosk/looks/kiosk_palette.h"
#include "kiosk/looks/kiosk_skin.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumivare {

// A kiosk look: the family of screens, colours, fonts and card shapes of every kiosk screen, and
// whether the customer gets the style step. The three built-in looks are constants.
struct KioskTheme {
    QString id;          // stored as the kiosk settings' themeId, sent to the studio backend
    QString englishName; // shown through name()
    QString description; // one English line for the look picker
    KioskSkin skin;
    std::optional<KioskPalette> colors; // none: the app's default light palette
    bool darkShooting = false;          // the shooting step uses the app's dark touch theme
    bool customerStyle = true;          // the customer gets the style step

    // classic, mirelo, christmas, in this order.
    static const QList<KioskTheme> &builtIn();
    // The look in force: the kiosk look the studio account has in use when it has one, else the
    // settings' themeId; the built-in look with that id, else classic.
    static const KioskTheme &current(const QString &themeId, const std::optional<BoothAccount> &account);

    QString name() const;
    // The resource path of the look's preview shot of a screen ("welcome", "shooting", "qr").
    QString preview(const QString &screen) const;
    // The account's catalogue entry for this look.
    std::optional<StoreTheme> inStore(const std::optional<BoothAccount> &account) const;
    // The account marks this look as the studio's own.
    bool exclusive(const std::optional<BoothAccount> &account) const;

    // The looks whose screens have no order screen redeem a found PIN at once.
    bool hasOrderScreen() const { return skin.family == KioskScreens::shared; }
};

} // namespace lumivare
