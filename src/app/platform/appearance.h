#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace lumivare {

class DesktopColorScheme;
class Preferences;

enum class ThemeMode { system, light, dark };

// "system", "light", "dark": the stored form under "appearance.mode".
QString toText(ThemeMode mode);
std::optional<ThemeMode> themeModeFromText(const QString &text);

// The light, dark or system theme choice. Emits changed() after load, after every effective
// setMode and, in system mode, when the desktop's preference changes.
class Appearance : public QObject {
    Q_OBJECT
public:
    // desktop: the desktop's preference that system mode follows; none counts as light.
    explicit Appearance(DesktopColorScheme *desktop = nullptr, QObject *parent = nullptr);

    ThemeMode mode() const { return mode_; }
    // The theme to show: dark for dark, and for system when the desktop prefers dark.
    bool isDark() const;

    // Reads "appearance.mode" and keeps the store; a value that names no mode keeps the current
    // one. Notifies in either case.
    void load(Preferences &preferences);
    // Changes, stores (once loaded) and announces the mode; the current mode again does nothing.
    // Before load the change lasts until the program ends.
    void setMode(ThemeMode mode);

signals:
    void changed();

private:
    DesktopColorScheme *desktop_;
    Preferences *preferences_ = nullptr;
    ThemeMode mode_ = ThemeMode::system;
};

} // namespace lumivare
