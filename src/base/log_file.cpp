#include "base/log_file.h"

#include "base/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <sys/file.h>
#include <sys/stat.h>

#include <cstdio>

namespace lumivare {

namespace {

// Whether the open file is still the one at the path (another process may have set it aside).
bool isAtPath(int fd, const QString &path)
{
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Sets a full log file aside (.1, the former .1 as .2). The caller holds the file's lock.
void rotate(const QString &path)
{
    const QByteArray current = QFile::encodeName(path);
    const QByteArray first = current + ".1", second = current + ".2";
    std::rename(first.constData(), second.constData());
    std::rename(current.constData(), first.constData());
}

} // namespace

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
    const QByteArray line = (logFileLine(text, when) + "\n").toUtf8();
    for (int attempt = 0; attempt < 3; ++attempt) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const int fd = file.handle();
        if (::flock(fd, LOCK_EX) != 0) {
            file.write(line);
            return;
        }
        if (!isAtPath(fd, path))
            continue; // set aside meanwhile: the new file takes the line (closing unlocks)
        if (file.size() + line.size() > kLogFileMaxBytes && file.size() > 0) {
            rotate(path);
            continue;
        }
        file.write(line);
        file.flush();
        return;
    }
}

QString logFileLine(const QString &text, const QDateTime &when)
{
    return when.toLocalTime().toString("yyyy-MM-dd HH:mm:ss") + " " + text;
}

} // namespace lumivare
