/*
 * Stores a theme on an object as a direct child: place changes the theme of the holder that on
 * finds, or else creates one, which the owner then deletes.
 */
#include "ui/theme/theme_holder.h"

namespace lumivare::ui {

ThemeHolder::ThemeHolder(StudioThemeData theme, QObject *owner) : QObject(owner), theme_(std::move(theme))
{
    setObjectName(QStringLiteral("studio-theme"));
}

ThemeHolder *ThemeHolder::on(const QObject *owner)
{
    return owner->findChild<ThemeHolder *>(QString(), Qt::FindDirectChildrenOnly);
}

void ThemeHolder::place(QObject &owner, StudioThemeData theme)
{
    if (ThemeHolder *holder = on(&owner))
        holder->setTheme(std::move(theme));
    else
        new ThemeHolder(std::move(theme), &owner);
}

} // namespace lumivare::ui
