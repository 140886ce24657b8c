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
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    const QString path = paths::logFile();
    if (path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString line = when.toLocalTime().toString("yyyy-MM-dd HH:mm:ss") + " " + text + "\n";
    file.write(line.toUtf8());
}

} // namespace lumivare
