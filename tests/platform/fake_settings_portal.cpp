#include "fake_settings_portal.h"

namespace lumivare::testing {

QDBusVariant FakeSettingsPortal::Read(const QString &group, const QString &key)
{
    ++reads;
    if (group != "org.freedesktop.appearance" || key != "color-scheme")
        return QDBusVariant(QVariant(QString()));
    // The portal's answer is a variant holding a variant.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(colorScheme))));
}

} // namespace lumivare::testing
