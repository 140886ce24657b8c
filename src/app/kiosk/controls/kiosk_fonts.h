#pragma once

#include <QString>

namespace lumivare {

// The font families of the kiosk looks, compiled into the program. Each is registered under its
// own family name and aliased to the name the looks use, so QFont("MireloSerif") picks it.
class KioskFonts {
public:
    static inline const QString script = QStringLiteral("KioskScript"); // wordmarks of the Christmas look
    static inline const QString sans = QStringLiteral("MireloSans");    // body texts of the client skins
    static inline const QString serif = QStringLiteral("MireloSerif");  // display texts, Black (900)

    // Registers the fonts and their aliases once; later calls do nothing. Every builder of a look's
    // theme or text style calls it, so a text never asks for a family before it exists. UI thread.
    static void ensureRegistered();
    // The registered family behind one of the names above; empty when its font could not be loaded.
    static QString familyBehind(const QString &name);
};

} // namespace lumivare
