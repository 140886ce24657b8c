#include "base/log_file.h"

#include "base/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace lumivare {

void appendToLogFile(const QString &text)
{
    appendToLogFile(text, QDateTime::currentDateTime());
}

void appendToLogFile(const QString &text, const QDateTime &when)
{
    // Never destroyed, so that a line logged while the program ends still finds it.
    Q_CONSTINIT static QBasicMutex mutex;
    const QMutexLocker lock(&mutex);
    const QString path = paths::logFile();
    if (path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write((logFileLine(text, when) + "\n").toUtf8());
}

QString logFileLine(const QString &text, const QDateTime &when)
{
    return when.toLocalTime().toString("yyyy-MM-dd HH:mm:ss") + " " + text;
}

} // namespace lumivare
