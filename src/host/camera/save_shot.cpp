#include "host/camera/save_shot.h"

#include "ptp/object_info.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace lumivare::host {

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Writes everything to a freshly created file; answers 0 or the errno of the failure.
int writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

} // namespace

SavedShot saveShot(const QByteArray &bytes, const QString &name, const QString &folder)
{
    const QString fileName = ptp::lastNameSegment(name);
    if (fileName.isEmpty())
        return {QString(), QStringLiteral("The camera gave an unusable file name: \"%1\"").arg(name)};

    std::error_code created;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), created);
    if (created)
        return {QString(), QStringLiteral("Could not create the folder %1: %2")
                               .arg(folder, QString::fromLocal8Bit(created.message().c_str()))};

    const QDir dir(folder);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const bool hasExtension = dot > 0 && dot < fileName.size() - 1;
    const QString base = hasExtension ? fileName.left(dot) : fileName;
    const QString extension = hasExtension ? fileName.mid(dot) : QString();

    for (qint64 i = 0;; ++i) {
        const QString candidate =
            dir.absoluteFilePath(i == 0 ? fileName : base + QLatin1Char('-') + QString::number(i) + extension);
        const QByteArray path = QFile::encodeName(candidate);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue; // taken, also by a file that appeared just now: try the next name
            return {QString(), QStringLiteral("Could not save %1: %2").arg(candidate, systemError(errno))};
        }
        int failure = writeAll(fd, bytes);
        if (::close(fd) != 0 && failure == 0)
            failure = errno;
        if (failure != 0) {
            ::unlink(path.constData());
            return {QString(), QStringLiteral("Could not save %1: %2").arg(candidate, systemError(failure))};
        }
        return {candidate, QString()};
    }
}

} // namespace lumivare::host
