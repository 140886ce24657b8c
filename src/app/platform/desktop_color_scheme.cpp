#include "platform/desktop_color_scheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QProcess>
#include <QStandardPaths>

namespace lumivare {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString kColorSchemeKey = QStringLiteral("color-scheme");

// The portal wraps the value in one or two variants.
std::optional<uint> portalNumber(QVariant value)
{
    for (int depth = 0; depth < 3 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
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
    if (dark == dark_)
        return;
    dark_ = dark;
    emit changed();
}

void DesktopColorScheme::start()
{
    if (started_)
        return;
    started_ = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        readGnomeSetting();
        return;
    }
    bus.connect(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"), this,
                SLOT(portalSettingChanged(QDBusMessage)));
    QDBusMessage read = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings,
                                                       QStringLiteral("Read"));
    read << kAppearanceGroup << kColorSchemeKey;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        std::optional<bool> dark;
        if (!reply.isError())
            if (const auto number = portalNumber(QVariant::fromValue(reply.value())))
                dark = darkFromPortal(*number);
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
    if (const auto number = portalNumber(arguments[2]))
        if (const auto dark = darkFromPortal(*number))
            setPrefersDark(*dark);
}

void DesktopColorScheme::readGnomeSetting()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (program.isEmpty())
        return; // light
    auto *process = new QProcess(this);
    connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status != QProcess::NormalExit || exitCode != 0)
            return;
        if (const auto dark = darkFromGnomeSetting(QString::fromUtf8(process->readAllStandardOutput())))
            setPrefersDark(*dark);
    });
    connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    process->start(program, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                             QStringLiteral("color-scheme")});
}

} // namespace lumivare
