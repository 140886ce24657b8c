/*
 * Loads the kiosk fonts from the program's resources and lets the names used by the looks stand
 * for the families found inside the files. The one-time loading fills a function-local hash, and
 * lookups read the same hash after triggering that loading themselves.
 */
#include "kiosk/controls/kiosk_fonts.h"

#include "kiosk/controls/kiosk_log.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>

namespace lumivare {

namespace {

struct KioskFontFile {
    const QString &name;
    const char *resource;
};

QHash<QString, QString> &registered()
{
    static QHash<QString, QString> families;
    return families;
}

} // namespace

void KioskFonts::ensureRegistered()
{
    // Set before any file is tried, so a font that fails is warned about once and not retried.
    static bool done = false;
    if (done)
        return;
    done = true;
    const KioskFontFile files[] = {
        {script, ":/fonts/kiosk/DancingScript-Regular.otf"},
        {sans, ":/fonts/kiosk/Inter-Regular.otf"},
        {sans, ":/fonts/kiosk/Inter-Medium.otf"},
        {sans, ":/fonts/kiosk/Inter-SemiBold.otf"},
        {sans, ":/fonts/kiosk/Inter-Bold.otf"},
        {serif, ":/fonts/kiosk/Vollkorn-Black.ttf"},
    };
    for (const KioskFontFile &file : files) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file.resource));
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            // The texts then fall back to the application's font; nothing else breaks.
            qCWarning(lcKioskControls).noquote() << "could not load the kiosk font" << file.resource;
            continue;
        }
        // The first file that loads decides the family behind a name: if Inter-Regular fails,
        // Inter-Medium does. Later files only add their weights.
        if (!registered().contains(file.name)) {
            registered().insert(file.name, families.first());
            QFont::insertSubstitution(file.name, families.first());
        }
    }
}

QString KioskFonts::familyBehind(const QString &name)
{
    ensureRegistered();
    return registered().value(name);
}

} // namespace lumivare
