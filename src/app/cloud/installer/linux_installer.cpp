#include "cloud/installer/linux_installer.h"

#include "base/errors.h"
#include "base/off_thread.h"
#include "cloud/installer/archive_check.h"
#include "cloud/installer/archive_extract.h"
#include "cloud/installer/swap_script.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumivare {

namespace {

bool canWriteProbe(const QString &path)
{
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    probe.close();
    return probe.remove();
}

// Checks and unpacks the package into the staging folder; runs off the UI thread.
bool prepare(const InstallPackage &package, const QByteArray &publicKey, const InstallFolder &folder)
{
    const QString name = QFileInfo(package.path).fileName();
    if (sha256OfFile(package.path) != package.sha256)
        throw Error(QStringLiteral("%1 does not match its checksum").arg(name));
    if (!hasValidSignature(package.path, package.signature, publicKey))
        throw Error(QStringLiteral("%1 is not signed by the maker").arg(name));

    const QString staging = folder.staging();
    if (QFileInfo::exists(staging) && !QDir(staging).removeRecursively())
        throw FileSystemError(QStringLiteral("Could not remove the earlier copy %1").arg(staging));
    try {
        extractArchive(package.path, staging);
        const QFileInfo executable(QDir(staging).filePath(folder.executable));
        if (!QFileInfo(QDir(staging).filePath(QString::fromLatin1(InstallFolder::markerName))).isFile() ||
            !executable.isFile() || !executable.isExecutable())
            throw Error(QStringLiteral("No app in %1").arg(name));
    } catch (...) {
        QDir(staging).removeRecursively();
        throw;
    }
    return true;
}

} // namespace

LinuxInstaller::LinuxInstaller(const QString &executablePath, const QByteArray &publicKey)
    : folder_(InstallFolder::of(executablePath)), publicKey_(publicKeyFromBase64(publicKey))
{
}

QCoro::Task<bool> LinuxInstaller::canInstall()
{
    if (!folder_ || publicKey_.isEmpty())
        co_return false;
    const QString probe = folder_->probeFile();
    const bool writable = canWriteProbe(probe);
    co_return writable;
}

QCoro::Task<> LinuxInstaller::install(InstallPackage package)
{
    if (!folder_)
        throw StateError(QStringLiteral("This program is not running from an install folder"));
    if (publicKey_.isEmpty())
        throw StateError(QStringLiteral("No key to check updates with is built in"));
    const InstallFolder folder = *folder_;
    const QByteArray key = publicKey_;
    auto preparing = runOffThread([package, key, folder] { return prepare(package, key, folder); });
    co_await preparing;

    const SwapPlan plan{QCoreApplication::applicationPid(), folder.folder, folder.oldCopy(), folder.staging(),
                        folder.executablePath()};
    if (!startSwap(plan)) {
        QDir(folder.staging()).removeRecursively();
        throw Error(QStringLiteral("Could not start the swap of the install folder"));
    }
    quit(0);
}

} // namespace lumivare
