#pragma once

#include <QDBusVariant>
#include <QObject>

namespace lumivare::testing {

// The freedesktop settings portal's "Read" and "SettingChanged", answering one colour scheme.
class FakeSettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    uint colorScheme = 0;
    int reads = 0;

public slots:
    QDBusVariant Read(const QString &group, const QString &key);

signals:
    void SettingChanged(const QString &group, const QString &key, const QDBusVariant &value);
};

} // namespace lumivare::testing
