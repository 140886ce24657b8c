/*
 * Reads desktop settings through the freedesktop settings portal or the gsettings program, and
 * follows the portal's change signal. Both reads return at once and deliver their result to a
 * callback later, so the context object must live until then. A failed portal read still calls
 * back, with nothing, while a failed gsettings read stays silent, so a caller must not wait for
 * it.
 */
#include "platform/desktop_settings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QProcess>
#include <QStandardPaths>

namespace lumivare::desktop_settings {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");

} // namespace

QVariant unwrapPortalValue(QVariant value)
{
    // At most three layers come off, and a plain value passes through untouched. A string inside
    // two variants takes two rounds; the third test sees a string and stops.
    for (int depth = 0; depth < 3 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
    return value;
}

bool followPortal(QObject *receiver, const char *slot)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    bus.connect(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"), receiver, slot);
    return true;
}

void readPortalSetting(QObject *context, const QString &group, const QString &key,
                       std::function<void(std::optional<QVariant>)> done)
{
    QDBusMessage read =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("Read"));
    read << group << key;
    // The watcher is a child of context, so destroying context early also drops the pending
    // answer.
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(read), context);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, context, [done = std::move(done)](QDBusPendingCallWatcher *call) {
            call->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *call;
            // The value goes back as a QVariant holding a QDBusVariant, the form unwrapPortalValue
            // looks for.
            done(reply.isError() ? std::nullopt : std::optional<QVariant>(QVariant::fromValue(reply.value())));
        });
}

void readGsettings(QObject *context, const QString &group, const QString &key,
                   std::function<void(const QString &output)> done)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (program.isEmpty())
        return;
    auto *process = new QProcess(context);
    QObject::connect(process, &QProcess::finished, context,
                     [process, done = std::move(done)](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         // The exit code means something only after a normal exit, so a crash is
                         // ruled out first.
                         if (status != QProcess::NormalExit || exitCode != 0)
                             return;
                         done(QString::fromUtf8(process->readAllStandardOutput()));
                     });
    // QProcess emits no finished signal when the program cannot start, so the process is released
    // here. After a crash finished still comes and releases it.
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    // The arguments go to the program as a list without a shell, so group and key need no quoting.
    process->start(program, {QStringLiteral("get"), group, key});
}

} // namespace lumivare::desktop_settings
