/*
 * Gives the tabs and backgrounds of the ID-photo tool their names and labels, with one table
 * serving both directions of the tab lookup.
 */
#include "editing/id_photo_choices.h"

#include "base/enum_names.h"
#include "l10n/tr.h"

namespace lumivare {

namespace {

// Each row holds value, name and English label; the label is translated when asked for, not here.
constexpr EnumName<IdTab> kTabRows[] = {
    {IdTab::size, "size", "Photo size"},
    {IdTab::beautify, "beautify", "Beautify"},
    {IdTab::print, "print", "Print layout"},
};
constexpr auto kTabNames = enumNames("IdTab", kTabRows);

} // namespace

QString idTabName(IdTab tab)
{
    return kTabNames.name(tab);
}
QString idTabText(IdTab tab)
{
    return kTabNames.text(tab);
}
std::optional<IdTab> idTabFromName(QStringView name)
{
    return kTabNames.fromName(name);
}
QString idTabLabel(IdTab tab)
{
    return l10n::tr(kTabNames.label(tab));
}

QString idBackgroundLabel(const IdBackground &background)
{
    return l10n::tr(QString::fromLatin1(background.label));
}

} // namespace lumivare
