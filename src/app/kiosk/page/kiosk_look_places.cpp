/*
 * Turns two id comparisons, one for the booths and one for the customer pages, into flags and then
 * into a list of translated words, which is empty when neither flag is set.
 */
#include "kiosk/page/kiosk_look_places.h"

#include "l10n/tr.h"

namespace lumivare {

QStringList LookPlaces::words() const
{
    QStringList places;
    if (booths)
        places << l10n::tr(QStringLiteral("Booths"));
    if (customerPages)
        places << l10n::tr(QStringLiteral("Customer pages"));
    return places;
}

LookPlaces LookPlaces::of(const KioskTheme &look, const QString &themeId, const std::optional<BoothAccount> &account)
{
    LookPlaces places;
    // Goes through the look in force, so classic also counts as on the booths when the wanted id
    // is unknown.
    places.booths = KioskTheme::current(themeId, account).id == look.id;
    places.customerPages = account && account->themeInUse && account->themeInUse->guest == look.id;
    return places;
}

} // namespace lumivare
