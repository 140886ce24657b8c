#include "base/message_handler.h"

#include "base/log_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QMutex>

#include <cstdio>
#include <cstring>

namespace lumivare::logging {

namespace {

constexpr char kOwnPrefix[] = "lumivare.";

void writeToStderr(const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

QString prefixedText(const char *category, const QString &message)
{
    if (!category || !*category || std::strcmp(category, "default") == 0)
        return message;
    QString area = QString::fromUtf8(category);
    if (area.startsWith(QLatin1String(kOwnPrefix)))
        area = area.mid(int(std::strlen(kOwnPrefix))).replace(QLatin1Char('_'), QLatin1Char(' '));
    return QLatin1Char('[') + area + QStringLiteral("] ") + message;
}

QString singleLine(const char *category, const QString &message)
{
    QString text = prefixedText(category, message);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

void writeMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    const QString text = singleLine(context.category, message);
    const QDateTime now = QDateTime::currentDateTime();
    // One lock for both outputs keeps their lines in the same order; never destroyed, so that a
    // message of the program's last moments still finds it. A message that the writing itself
    // causes goes to Qt's own handler, so one thread never takes the lock twice.
    Q_CONSTINIT static QBasicMutex mutex;
    const QMutexLocker lock(&mutex);
    appendToLogFile(text, now);
    writeToStderr(logFileLine(text, now));
}

void installMessageHandler()
{
    qInstallMessageHandler(&writeMessage);
}

} // namespace lumivare::logging
