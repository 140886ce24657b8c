/*
 * Derives the paths of an installation from the path of an executable, looking on disk only for
 * the marker file. of() fills the struct, and the other methods compute the neighbouring paths
 * from it on each call.
 */
#include "cloud/installer/install_folder.h"

#include <QDir>
#include <QFileInfo>

namespace lumivare {

// /opt/app/bin/run gives the folder /opt/app and the executable bin/run, provided that the marker
// lies in /opt/app.
std::optional<InstallFolder> InstallFolder::of(const QString &executablePath)
{
    const QFileInfo executable(QDir::cleanPath(QFileInfo(executablePath).absoluteFilePath()));
    const QDir bin = executable.absoluteDir();
    if (bin.dirName() != u"bin")
        return std::nullopt;
    const QString folder = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("..")));
    if (folder == u"/" || !QFileInfo(QDir(folder).filePath(QString::fromLatin1(markerName))).isFile())
        return std::nullopt;
    return InstallFolder{folder, QStringLiteral("bin/") + executable.fileName()};
}

QString InstallFolder::parent() const
{
    return QFileInfo(folder).absolutePath();
}

QString InstallFolder::oldCopy() const
{
    return folder + QStringLiteral(".old");
}

QString InstallFolder::probeFile() const
{
    return QDir(parent()).filePath(QStringLiteral(".lumivare-update-probe"));
}

QString InstallFolder::executablePath() const
{
    return QDir(folder).filePath(executable);
}

} // namespace lumivare
