#include "booth/screen/booth_screen.h"

#include "base/preferences.h"
#include "l10n/tr.h"

namespace lumivare {

QString boothScreenShowsName(BoothScreenShows shows)
{
    switch (shows) {
    case BoothScreenShows::latest:
        return QStringLiteral("latest");
    case BoothScreenShows::selected:
        return QStringLiteral("selected");
    case BoothScreenShows::live:
        return QStringLiteral("live");
    }
    return QStringLiteral("latest");
}

std::optional<BoothScreenShows> boothScreenShowsFromName(const QString &name)
{
    for (BoothScreenShows shows : kBoothScreenShows)
        if (boothScreenShowsName(shows) == name)
            return shows;
    return std::nullopt;
}

QString boothScreenShowsLabel(BoothScreenShows shows)
{
    switch (shows) {
    case BoothScreenShows::latest:
        return l10n::tr(QStringLiteral("Latest shot"));
    case BoothScreenShows::selected:
        return l10n::tr(QStringLiteral("Selected photo"));
    case BoothScreenShows::live:
        return l10n::tr(QStringLiteral("Live view"));
    }
    return {};
}

BoothScreen::BoothScreen(Preferences &preferences, QObject *parent) : QObject(parent), preferences_(preferences) {}

void BoothScreen::load()
{
    if (const auto stored = preferences_.text(kShowsKey))
        shows_ = boothScreenShowsFromName(*stored).value_or(shows_);
    enabled_ = preferences_.truth(kEnabledKey, false);
    emit changed();
}

void BoothScreen::setShows(BoothScreenShows shows)
{
    shows_ = shows;
    preferences_.setText(kShowsKey, boothScreenShowsName(shows));
    emit changed();
}

} // namespace lumivare
