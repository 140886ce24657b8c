/*
 * Moves files by having the kernel check and take the target in one step: renameat2 with
 * RENAME_NOREPLACE first, then a hard link where that is not supported. One function answers false
 * for a taken target; the other throws for it, and copies when neither way can work.
 */
#include "base/file_moves.h"

#include "base/errors.h"

#include <QFile>
#include <QLoggingCategory>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace lumivare {

namespace {

Q_LOGGING_CATEGORY(lcFiles, "lumivare.files")

[[noreturn]] void fail(const QString &from, const QString &to, int error)
{
    throw FileSystemError(
        QStringLiteral("Cannot move %1 to %2: %3").arg(from, to, QString::fromLocal8Bit(std::strerror(error))));
}

// Link and unlink: the link fails when the target exists. For file systems without renameat2.
bool moveByLink(const QByteArray &source, const QByteArray &target, const QString &from, const QString &to)
{
    if (::link(source.constData(), target.constData()) != 0) {
        if (errno == EEXIST)
            return false;
        fail(from, to, errno);
    }
    // For a moment the file has both names. If the old one cannot be removed the new one goes, so
    // a failed move leaves the file where it was.
    if (::unlink(source.constData()) != 0) {
        // Saved first, because the next unlink may overwrite errno.
        const int error = errno;
        ::unlink(target.constData());
        fail(from, to, error);
    }
    return true;
}

} // namespace

bool moveWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    const int error = errno;
    if (error == EEXIST)
        return false;
    // ENOSYS means the kernel lacks the call, EINVAL that the file system does not know the flag.
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP)
        return moveByLink(source, target, from, to);
    fail(from, to, error);
}

void moveFileAcrossVolumes(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return;
    int error = errno;
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
        if (::link(source.constData(), target.constData()) == 0) {
            ::unlink(source.constData());
            return;
        }
        // The link's error replaces the first one, so an EXDEV from it still leads to the copy
        // below.
        error = errno;
    }
    // EPERM is what link answers on file systems without hard links. A taken target (EEXIST) ends
    // here.
    if (error != EXDEV && error != EPERM && error != ENOTSUP)
        fail(from, to, error);
    // Another volume: copy (QFile::copy never replaces) and delete the original.
    QFile original(from);
    if (!original.copy(to))
        throw FileSystemError(QStringLiteral("Cannot copy %1 to %2: %3").arg(from, to, original.errorString()));
    // The copy is complete by now, so an original that stays behind is only logged.
    if (!QFile::remove(from))
        qCWarning(lcFiles, "Could not delete %s after copying it", qUtf8Printable(from));
}

} // namespace lumivare
