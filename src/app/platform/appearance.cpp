/*
 * Holds the theme choice, stores it and resolves it to light or dark. In system mode the answer is
 * read from the desktop object each time, so its changes are only passed on.
 */
#include "platform/appearance.h"

#include "base/enum_names.h"
#include "base/preferences.h"
#include "platform/desktop_color_scheme.h"

namespace lumivare {

namespace {

const QString kModeKey = QStringLiteral("appearance.mode");

constexpr EnumName<ThemeMode> kNameRows[] = {
    {ThemeMode::system, "system"},
    {ThemeMode::light, "light"},
    {ThemeMode::dark, "dark"},
};
constexpr auto kNames = enumNames("ThemeMode", kNameRows);

} // namespace

QString toText(ThemeMode mode)
{
    return kNames.name(mode, ThemeMode::system);
}
std::optional<ThemeMode> themeModeFromText(const QString &text)
{
    return kNames.fromName(text);
}

Appearance::Appearance(DesktopColorScheme *desktop, QObject *parent) : QObject(parent), desktop_(desktop)
{
    if (desktop_)
        connect(desktop_, &DesktopColorScheme::changed, this, [this] {
            // With a fixed light or dark mode the desktop's change does not alter isDark, so
            // listeners are not woken.
            if (mode_ == ThemeMode::system)
                emit changed();
        });
}

bool Appearance::isDark() const
{
    switch (mode_) {
    case ThemeMode::dark:
        return true;
    case ThemeMode::light:
        return false;
    case ThemeMode::system:
        break;
    }
    return desktop_ && desktop_->prefersDark();
}

void Appearance::load(Preferences &preferences)
{
    // Only the pointer is kept, so the store must outlive later setMode calls.
    preferences_ = &preferences;
    mode_ = preferences.member(kModeKey, themeModeFromText, mode_);
    emit changed();
}

void Appearance::setMode(ThemeMode mode)
{
    if (mode == mode_)
        return;
    // Changed before the signal, so that slots calling isDark see the new mode.
    mode_ = mode;
    if (preferences_)
        preferences_->setText(kModeKey, toText(mode));
    emit changed();
}

} // namespace lumivare
