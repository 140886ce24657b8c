#include "platform/appearance.h"

#include "base/preferences.h"
#include "platform/desktop_color_scheme.h"

namespace lumivare {

namespace {
const QString kModeKey = QStringLiteral("appearance.mode");
}

QString toText(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::dark:
        return QStringLiteral("dark");
    case ThemeMode::system:
        break;
    }
    return QStringLiteral("system");
}

std::optional<ThemeMode> themeModeFromText(const QString &text)
{
    for (ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark})
        if (text == toText(mode))
            return mode;
    return std::nullopt;
}

Appearance::Appearance(DesktopColorScheme *desktop, QObject *parent) : QObject(parent), desktop_(desktop)
{
    if (desktop_)
        connect(desktop_, &DesktopColorScheme::changed, this, [this] {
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
    preferences_ = &preferences;
    if (const auto stored = preferences.text(kModeKey))
        if (const auto mode = themeModeFromText(*stored))
            mode_ = *mode;
    emit changed();
}

void Appearance::setMode(ThemeMode mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    if (preferences_)
        preferences_->setText(kModeKey, toText(mode));
    emit changed();
}

} // namespace lumivare
