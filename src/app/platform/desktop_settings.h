#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace lumivare::desktop_settings {

inline const QString kAppearanceGroup = QStringLiteral("org.freedesktop.appearance");
inline const QString kGnomeInterfaceGroup = QStringLiteral("org.gnome.desktop.interface");

// The portal wraps a value in one or two variants; this takes them off.
QVariant unwrapPortalValue(QVariant value);

// Follows the freedesktop settings portal's SettingChanged signal, delivered to `slot` of
// `receiver` as the whole message (QtDBus refuses a slot with a variant parameter until its own
// types are set up). False when there is no session bus.
bool followPortal(QObject *receiver, const char *slot);

// Asks the portal for one setting; `done` gets its value (still wrapped), or nothing when the
// portal does not answer it. `done` runs on `context`'s thread and not after `context` is gone.
void readPortalSetting(QObject *context, const QString &group, const QString &key,
                       std::function<void(std::optional<QVariant>)> done);

// Runs `gsettings get group key`; `done` gets its output when it exits cleanly. Nothing happens
// when gsettings is missing or fails.
void readGsettings(QObject *context, const QString &group, const QString &key,
                   std::function<void(const QString &output)> done);

} // namespace lumivare::desktop_settings
