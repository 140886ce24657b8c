/*
 * Keeps one flag, whether the desktop prefers dark, and announces its changes. start subscribes to
 * the portal and reads the current value, turning to gsettings when the portal cannot be followed
 * or gives no usable answer. Both sources are reduced to an optional truth value, and only a known
 * one reaches setPrefersDark.
 */
#include "platform/desktop_color_scheme.h"

#include "platform/desktop_settings.h"

namespace lumivare {

namespace {

using desktop_settings::kAppearanceGroup;
const QString kColorSchemeKey = QStringLiteral("color-scheme");

std::optional<uint> portalNumber(const QVariant &wrapped)
{
    // The portal may wrap the value in further variants, so it is unwrapped before its type is
    // checked. Types other than int and uint are refused, not converted.
    const QVariant value = desktop_settings::unwrapPortalValue(wrapped);
    if (value.metaType() != QMetaType::fromType<uint>() && value.metaType() != QMetaType::fromType<int>())
        return std::nullopt;
    return value.toUInt();
}

} // namespace

DesktopColorScheme::DesktopColorScheme(QObject *parent) : QObject(parent) {}

std::optional<bool> DesktopColorScheme::darkFromPortal(uint value)
{
    switch (value) {
    case 0:
    case 2:
        return false;
    case 1:
        return true;
    default:
        return std::nullopt;
    }
}

std::optional<bool> DesktopColorScheme::darkFromGnomeSetting(const QString &output)
{
    QString value = output.trimmed();
    // gsettings prints strings in quotes: 'prefer-dark' is 13 characters with them, and mid(1, 11)
    // leaves the bare word. The size check keeps a lone quote mark from passing as a pair.
    if (value.size() >= 2 && value.startsWith('\'') && value.endsWith('\''))
        value = value.mid(1, value.size() - 2);
    if (value == QLatin1String("prefer-dark"))
        return true;
    if (value == QLatin1String("prefer-light") || value == QLatin1String("default"))
        return false;
    return std::nullopt;
}

void DesktopColorScheme::setPrefersDark(bool dark)
{
    // The flag starts as false, so a first answer of light emits nothing.
    if (dark == dark_)
        return;
    dark_ = dark;
    emit changed();
}

void DesktopColorScheme::start()
{
    if (started_)
        return;
    // A second start would subscribe again and repeat the read.
    started_ = true;
    if (!desktop_settings::followPortal(this, SLOT(portalSettingChanged(QDBusMessage)))) {
        readGnomeSetting();
        return;
    }
    desktop_settings::readPortalSetting(this, kAppearanceGroup, kColorSchemeKey, [this](std::optional<QVariant> value) {
        std::optional<bool> dark;
        if (value)
            if (const auto number = portalNumber(*value))
                dark = darkFromPortal(*number);
        // A missing value, a wrong type and an unknown number such as 3 all leave dark empty and
        // lead to gsettings.
        if (dark)
            setPrefersDark(*dark);
        else
            readGnomeSetting();
    });
}

void DesktopColorScheme::portalSettingChanged(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    if (arguments.size() != 3 || arguments[0].toString() != kAppearanceGroup ||
        arguments[1].toString() != kColorSchemeKey)
        return;
    // Unlike the first read, an unknown value here keeps the current preference and does not ask
    // gsettings.
    if (const auto number = portalNumber(arguments[2]))
        if (const auto dark = darkFromPortal(*number))
            setPrefersDark(*dark);
}

void DesktopColorScheme::readGnomeSetting()
{
    // Without an answer, light.
    desktop_settings::readGsettings(this, desktop_settings::kGnomeInterfaceGroup, kColorSchemeKey,
                                    [this](const QString &output) {
                                        if (const auto dark = darkFromGnomeSetting(output))
                                            setPrefersDark(*dark);
                                    });
}

} // namespace lumivare
