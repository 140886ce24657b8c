#include "booth/screen/booth_screen.h"

#include "base/enum_names.h"
#include "base/preferences.h"
#include "l10n/tr.h"

namespace lumivare {

namespace {

constexpr EnumName<BoothScreenShows> kShowsRows[] = {
    {BoothScreenShows::latest, "latest", "Latest shot"}, {BoothScreenShows::selected, "selected", "Selected photo"},
    {BoothScreenShows::live, "live", "Live view"},
};
constexpr auto kShowsNames = enumNames("BoothScreenShows", kShowsRows);

} // namespace

QString boothScreenShowsName(BoothScreenShows shows) { return kShowsNames.name(shows, BoothScreenShows::latest); }
std::optional<BoothScreenShows> boothScreenShowsFromName(const QString &name) { return kShowsNames.fromName(name); }
QString boothScreenShowsLabel(BoothScreenShows shows) { return l10n::tr(kShowsNames.label(shows)); }

BoothScreen::BoothScreen(Preferences &preferences, QObject *parent) : QObject(parent), preferences_(preferences) {}

void BoothScreen::load()
{
    shows_ = preferences_.member(kShowsKey, boothScreenShowsFromName, shows_);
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
