#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <optional>

namespace lumivare {

// The desktop's light or dark preference. Qt 6.4 has no query for it, so this reads it itself:
// the freedesktop settings portal over the session bus ("org.freedesktop.appearance",
// "color-scheme", followed live), else GNOME's "color-scheme" setting through gsettings, else
// light. Reading is asynchronous; until an answer arrives the desktop counts as light.
class DesktopColorScheme : public QObject {
    Q_OBJECT
public:
    explicit DesktopColorScheme(QObject *parent = nullptr);

    // Starts reading; the answer, and every later change the portal reports, emits changed().
    void start();

    bool prefersDark() const { return dark_; }
    // Sets the preference (the reader does; so do tests) and emits changed() when it differs.
    void setPrefersDark(bool dark);

    // The portal's value: 1 prefers dark; 0 (no preference) and 2 prefer light; others unknown.
    static std::optional<bool> darkFromPortal(uint value);
    // gsettings' output for org.gnome.desktop.interface color-scheme ("'prefer-dark'\n").
    static std::optional<bool> darkFromGnomeSetting(const QString &output);

signals:
    void changed();

public slots:
    // The portal's SettingChanged (group, key, value). Taken as the whole message: QtDBus refuses
    // a slot with a variant parameter until its own types are set up.
    void portalSettingChanged(const QDBusMessage &message);

private:
    void readGnomeSetting();

    bool dark_ = false;
    bool started_ = false;
};

} // namespace lumivare
