#include "platform/desktop_animation.h"

#include <QDBusConnection>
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
const QString kReducedMotionKey = QStringLiteral("reduced-motion");
const QString kGnomeGroup = QStringLiteral("org.gnome.desktop.interface");
const QString kEnableAnimationsKey = QStringLiteral("enable-animations");

// The portal wraps the value in one or two variants.
QVariant unwrap(QVariant value)
{
    for (int depth = 0; depth < 3 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

DesktopAnimation::DesktopAnimation(QObject *parent) : QObject(parent) {}

std::optional<bool> DesktopAnimation::enabledFromReducedMotion(const QVariant &value)
{
    const QVariant plain = unwrap(value);
    if (plain.metaType() != QMetaType::fromType<uint>() && plain.metaType() != QMetaType::fromType<int>())
        return std::nullopt;
    switch (plain.toUInt()) {
    case 0:
        return true;
    case 1:
        return false;
    default:
        return std::nullopt;
    }
}

std::optional<bool> DesktopAnimation::enabledFromGnomeValue(const QVariant &value)
{
    const QVariant plain = unwrap(value);
    if (plain.metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return plain.toBool();
}

std::optional<bool> DesktopAnimation::enabledFromGnomeSetting(const QString &output)
{
    const QString value = output.trimmed();
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    return std::nullopt;
}

void DesktopAnimation::setAnimationsEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    emit changed();
}

void DesktopAnimation::update()
{
    setAnimationsEnabled(reducedMotion_ != true && gnomeEnabled_ != false);
}

void DesktopAnimation::start()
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
    readPortalKey(kAppearanceGroup, kReducedMotionKey);
    readPortalKey(kGnomeGroup, kEnableAnimationsKey);
}

void DesktopAnimation::readPortalKey(const QString &group, const QString &key)
{
    ++pendingReads_;
    QDBusMessage read =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("Read"));
    read << group << key;
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        portalAnswered(key, reply.isError() ? std::nullopt : std::optional<QVariant>(QVariant::fromValue(reply.value())));
    });
}

void DesktopAnimation::portalAnswered(const QString &key, const std::optional<QVariant> &value)
{
    if (value) {
        portalAnswered_ = true;
        take(key, *value);
    }
    if (--pendingReads_ == 0 && !portalAnswered_)
        readGnomeSetting();
}

void DesktopAnimation::take(const QString &key, const QVariant &value)
{
    if (key == kReducedMotionKey) {
        const auto enabled = enabledFromReducedMotion(value);
        reducedMotion_ = enabled ? std::optional<bool>(!*enabled) : std::nullopt;
    } else if (key == kEnableAnimationsKey)
        gnomeEnabled_ = enabledFromGnomeValue(value);
    update();
}

void DesktopAnimation::portalSettingChanged(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    if (arguments.size() != 3)
        return;
    const QString group = arguments[0].toString();
    const QString key = arguments[1].toString();
    if ((group == kAppearanceGroup && key == kReducedMotionKey) || (group == kGnomeGroup && key == kEnableAnimationsKey))
        take(key, arguments[2]);
}

void DesktopAnimation::readGnomeSetting()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (program.isEmpty())
        return; // animate
    auto *process = new QProcess(this);
    connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status != QProcess::NormalExit || exitCode != 0)
            return;
        if (const auto enabled = enabledFromGnomeSetting(QString::fromUtf8(process->readAllStandardOutput()))) {
            gnomeEnabled_ = enabled;
            update();
        }
    });
    connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    process->start(program, {QStringLiteral("get"), kGnomeGroup, kEnableAnimationsKey});
}

} // namespace lumivare
