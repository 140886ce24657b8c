#pragma once

#include "kiosk/looks/kiosk_theme.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lumivare {

// Where a look is in use: on the booths when it is the look in force for the settings' look and
// the studio account, on the customer pages when the account has it in use there.
struct LookPlaces {
    bool booths = false;
    bool customerPages = false;

    bool any() const { return booths || customerPages; }
    // "Booths", "Customer pages" (translated), in that order, for the places in use.
    QStringList words() const;

    static LookPlaces of(const KioskTheme &look, const QString &themeId, const std::optional<BoothAccount> &account);
};

} // namespace lumivare
