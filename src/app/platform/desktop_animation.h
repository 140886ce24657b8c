#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace lumivare {

// Whether the desktop lets applications animate. Qt 6.4 has no query for it, so this reads it
// itself: the freedesktop settings portal ("org.freedesktop.appearance" "reduced-motion", else
// "org.gnome.desktop.interface" "enable-animations", both followed live), else GNOME's
// "enable-animations" setting through gsettings, else animate. Reading is asynchronous; until an
// answer arrives animations are on.
class DesktopAnimation : public QObject {
    Q_OBJECT
public:
    explicit DesktopAnimation(QObject *parent = nullptr);

    // Starts reading; the answer, and every later change the portal reports, emits changed().
    void start();

    bool animationsEnabled() const { return enabled_; }
    // Sets the preference (the reader does; so do tests) and emits changed() when it differs.
    void setAnimationsEnabled(bool enabled);

    // The portal's "reduced-motion": 0 (no preference) animates, 1 reduces; others unknown.
    static std::optional<bool> enabledFromReducedMotion(const QVariant &value);
    // The portal's "enable-animations" of the GNOME namespace: a truth value.
    static std::optional<bool> enabledFromGnomeValue(const QVariant &value);
    // gsettings' output for org.gnome.desktop.interface enable-animations ("false\n").
    static std::optional<bool> enabledFromGnomeSetting(const QString &output);

signals:
    void changed();

public slots:
    // The portal's SettingChanged (group, key, value), taken as the whole message.
    void portalSettingChanged(const QDBusMessage &message);

private:
    void readPortalKey(const QString &group, const QString &key);
    void portalAnswered(const QString &key, const std::optional<QVariant> &value);
    void take(const QString &key, const QVariant &value);
    void readGnomeSetting();
    void update();

    // Animations are on unless either source asks to do without them.
    std::optional<bool> reducedMotion_;
    std::optional<bool> gnomeEnabled_;
    bool enabled_ = true;
    bool started_ = false;
    int pendingReads_ = 0;
    bool portalAnswered_ = false;
};

} // namespace lumivare
