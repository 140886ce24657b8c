/*
 * Holds the built-in looks and finds one by id. An unknown id gets the first entry, so the list
 * must not be empty and "classic" must stay first.
 */
#include "kiosk/session/kiosk_theme.h"

namespace lumivare {

const QList<KioskTheme> &KioskTheme::builtIn()
{
    static const QList<KioskTheme> looks{
        {QStringLiteral("classic"), true, true},
        {QStringLiteral("christmas"), false, true},
        {QStringLiteral("mirelo"), false, false},
    };
    return looks;
}

KioskTheme KioskTheme::current(const QString &themeId)
{
    for (const KioskTheme &look : builtIn())
        if (look.id == themeId)
            return look;
    return builtIn().first();
}

} // namespace lumivare
