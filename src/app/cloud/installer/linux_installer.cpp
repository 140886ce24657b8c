/*
 * Takes an update from the package to the hand-over: install() runs prepare() off the UI thread,
 * waits for the path of the staging folder, then starts the swap script and quits. The order in
 * prepare() matters: checksum and signature are checked before anything is unpacked, and the
 * unpacked copy has to pass checkUnpacked() before its path is returned. The install folder itself
 * is not changed here; moving it is left to the script, so a failure up to that point leaves the
 * running version in place.
 */
#include "cloud/installer/linux_installer.h"

#include "base/errors.h"
#include "base/off_thread.h"
#include "cloud/installer/archive_check.h"
#include "cloud/installer/archive_extract.h"
#include "cloud/installer/folder_at.h"
#include "cloud/installer/swap_script.h"
#include "cloud/installer/version_order.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace lumivare {

namespace {

// Creates and removes a real file, so missing rights and a read-only file system are noticed
// alike. Both steps have to succeed, as the swap also adds and removes entries in that folder.
bool canWriteProbe(const QString &path)
{
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    probe.close();
    return probe.remove();
}

// Removes what earlier tries left beside the install folder: the staging folders, and links
// planted under their names, each removed as what it is without following a link.
void removeLeftovers(int parent)
{
    const QString prefix = QString::fromLatin1(InstallFolder::stagingPrefix);
    const QString legacy = QString::fromLatin1(InstallFolder::legacyStagingName);
    // The prefix ends in a dash and so does not cover the legacy name, which is compared
    // separately.
    for (const QString &name : namesIn(parent))
        if (name == legacy || name.startsWith(prefix))
            removeEntryAt(parent, name);
}

// The program, the marker and a version that may replace the running one, in the unpacked copy.
void checkUnpacked(int staging, const InstallFolder &folder, const QString &archive, const QString &offered,
                   const QString &running)
{
    // For bin/run, the walk goes through [bin] and the last name, run, is looked up there.
    const QStringList executable = folder.executable.split(u'/', Qt::SkipEmptyParts);
    bool program = false;
    // A missing bin folder, or a link in its place, makes walkFolders() throw. Swallowing that
    // leaves program false, so the error below names the archive.
    try {
        const Descriptor bin = walkFolders(staging, executable.mid(0, executable.size() - 1), false);
        program = isFileAt(bin.get(), executable.last(), true);
    } catch (const FileSystemError &) {
    }
    if (!program || !isFileAt(staging, QString::fromLatin1(InstallFolder::markerName)))
        throw Error(QStringLiteral("No app in %1").arg(archive));

    // A VERSION that is missing, a link or longer than 256 bytes reads as none and is refused
    // below like an empty one.
    const std::optional<QByteArray> text = readFileAt(staging, QString::fromLatin1(InstallFolder::versionName), 256);
    const QString version = text ? QString::fromUtf8(*text).trimmed() : QString();
    if (version.isEmpty())
        throw Error(QStringLiteral("No version in %1").arg(archive));
    // The offered version comes beside the archive and VERSION from inside it, so the two have to
    // agree before the comparison with the running version.
    if (version != offered.trimmed())
        throw Error(QStringLiteral("%1 holds version %2, not the offered %3").arg(archive, version, offered.trimmed()));
    // Equal is refused as well, and compareVersions() ignores suffixes: over a running 1.3.0, the
    // version 1.3.0+2 is turned down and 1.3.1 passes.
    if (compareVersions(version, running) <= 0)
        throw Error(QStringLiteral("%1 holds version %2, which is not newer than the running %3")
                        .arg(archive, version, running));
}

// Checks and unpacks the package into a fresh staging folder beside the install folder; runs
// off the UI thread. The staging folder's path.
QString prepare(const InstallPackage &package, const QByteArray &publicKey, const InstallFolder &folder,
                const QString &running)
{
    const QString name = QFileInfo(package.path).fileName();
    if (sha256OfFile(package.path) != package.sha256)
        throw Error(QStringLiteral("%1 does not match its checksum").arg(name));
    if (!hasValidSignature(package.path, package.signature, publicKey))
        throw Error(QStringLiteral("%1 is not signed by the maker").arg(name));

    const Descriptor parent = openFolder(folder.parent());
    // Has to run before the new staging folder is made, whose name matches the same prefix.
    removeLeftovers(parent.get());
    QString stagingName;
    const Descriptor staging =
        makeFreshFolderAt(parent.get(), QString::fromLatin1(InstallFolder::stagingPrefix), &stagingName);
    try {
        // What the folder will be once it is the install folder; the archive's "." may say otherwise.
        if (::fchmod(staging.get(), 0755) != 0)
            throw FileSystemError(QStringLiteral("Could not prepare %1").arg(stagingName));
        extractArchive(package.path, staging.get());
        checkUnpacked(staging.get(), folder, name, package.version, running);
    } catch (...) {
        // extractArchive() leaves behind what it wrote before failing, so the folder goes with all
        // its content before the error is passed on.
        removeEntryAt(parent.get(), stagingName);
        throw;
    }
    return QDir(folder.parent()).filePath(stagingName);
}

// Swallows its own failure so that install() can still report that the swap did not start.
void removeStaging(const InstallFolder &folder, const QString &staging)
{
    try {
        const Descriptor parent = openFolder(folder.parent());
        removeEntryAt(parent.get(), QFileInfo(staging).fileName());
    } catch (const FileSystemError &) {
        // Left for the next try, which removes what earlier tries left.
    }
}

} // namespace

// Lying outside an install folder is no error here: folder_ stays empty, and canInstall() and
// install() test it and the key when called.
LinuxInstaller::LinuxInstaller(const QString &executablePath, const QByteArray &publicKey,
                               const QString &currentVersion)
    : folder_(InstallFolder::of(executablePath)), publicKey_(publicKeyFromBase64(publicKey)),
      currentVersion_(currentVersion)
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
    // The worker gets copies, so it touches no member of this object while the coroutine is
    // suspended.
    const InstallFolder folder = *folder_;
    const QByteArray key = publicKey_;
    const QString running = currentVersion_;
    auto preparing = runOffThread([package, key, folder, running] { return prepare(package, key, folder, running); });
    const QString staging = co_await preparing;

    const SwapPlan plan{QCoreApplication::applicationPid(), folder.folder, folder.oldCopy(), staging,
                        folder.executablePath()};
    // No script is running in this case, so nothing else needs the staging folder and it can be
    // removed.
    if (!startSwap(plan)) {
        removeStaging(folder, staging);
        throw Error(QStringLiteral("Could not start the swap of the install folder"));
    }
    // The script waits for this process to end and moves nothing before that.
    quit(0);
}

} // namespace lumivare
