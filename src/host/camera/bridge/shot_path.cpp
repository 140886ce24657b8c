/*
 * Chooses between the composed and the written form of a path by asking the file system whether
 * both reach one file.
 */
#include "host/camera/bridge/shot_path.h"

#include <QFile>

#include <sys/stat.h>

namespace lumivare::host {

namespace {

bool sameFile(const QString &a, const QString &b)
{
    // Device and inode together identify a file; if either path cannot be read, the answer is
    // false and the written path is kept.
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace

QString shotEventPath(const QString &savedPath)
{
    const QString composed = savedPath.normalized(QString::NormalizationForm_C);
    if (composed == savedPath || sameFile(composed, savedPath))
        return composed;
    return savedPath;
}

} // namespace lumivare::host
