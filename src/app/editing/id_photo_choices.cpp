#include "editing/id_photo_choices.h"

#include "l10n/tr.h"

namespace lumivare {

namespace {

struct TabInfo {
    const char *name;
    const char *label;
};

const TabInfo kTabInfo[] = {{"size", "Photo size"}, {"beautify", "Beautify"}, {"print", "Print layout"}};

const TabInfo &info(IdTab tab)
{
    return kTabInfo[static_cast<int>(tab)];
}

} // namespace

QString idTabName(IdTab tab)
{
    return QString::fromLatin1(info(tab).name);
}

QString idTabText(IdTab tab)
{
    return QStringLiteral("IdTab.") + idTabName(tab);
}

std::optional<IdTab> idTabFromName(QStringView name)
{
    for (IdTab tab : kIdTabs)
        if (name == QLatin1String(info(tab).name))
            return tab;
    return std::nullopt;
}

QString idTabLabel(IdTab tab)
{
    return l10n::tr(QString::fromLatin1(info(tab).label));
}

QString idBackgroundLabel(const IdBackground &background)
{
    return l10n::tr(QString::fromLatin1(background.label));
}

} // namespace lumivare
