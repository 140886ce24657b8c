#include "base/log_file.h"

#include "base/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace lumivare {

void appendToLogFile(const QString &text)
{
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    const QString path = paths::logFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    const QString line = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss") + " " + text + "\n";
    file.write(line.toUtf8());
}

} // namespace lumivare
