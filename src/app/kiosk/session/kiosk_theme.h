#pragma once
// The kiosk looks as far as the session logic needs them: which steps a look's screens have.
// The three built-in looks; the screens and colours of each look live with the kiosk screens.

#include <QList>
#include <QString>

namespace lumivare {

struct KioskTheme {
    QString id;
    // The look shows the booking on an order screen before the customer starts.
    bool orderScreen = true;
    // The look lets the customer choose a style on a sample shot before shooting.
    bool customerStyle = true;

    // "classic", "christmas", "mirelo".
    static const QList<KioskTheme> &builtIn();
    // The look of that id; an unknown id is the classic look.
    static KioskTheme current(const QString &themeId);
};

} // namespace lumivare
