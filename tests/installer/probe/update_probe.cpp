// Started without arguments it appends the VERSION of its install folder to "launched.txt"
// beside the folder. Started as "install ARCHIVE SHA256 SIGNATURE KEY OFFERED [break]" it
// installs the archive, offered as version OFFERED, over its own folder through the real
// installer, running as the version of its folder's VERSION; "break" removes the new copy just
// before the process ends, so that the swap fails and must roll back.
#include "cloud/installer/install_folder.h"
#include "cloud/installer/linux_installer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdio>

using namespace lumivare;

namespace {

QCoro::Task<> installPackage(LinuxInstaller &installer, InstallPackage package)
{
    try {
        auto installing = installer.install(std::move(package));
        co_await installing;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        QCoreApplication::exit(2);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    const std::optional<InstallFolder> folder = InstallFolder::of(QCoreApplication::applicationFilePath());
    if (!folder) {
        std::fprintf(stderr, "not in an install folder\n");
        return 3;
    }
    if (arguments.isEmpty()) {
        QFile version(QDir(folder->folder).filePath("VERSION"));
        QFile launched(QDir(folder->parent()).filePath("launched.txt"));
        if (!version.open(QIODevice::ReadOnly) || !launched.open(QIODevice::Append))
            return 4;
        launched.write(version.readAll().trimmed() + "\n");
        return 0;
    }
    if (arguments.size() < 6 || arguments[0] != u"install")
        return 5;
    QFile installed(QDir(folder->folder).filePath("VERSION"));
    if (!installed.open(QIODevice::ReadOnly))
        return 6;
    LinuxInstaller installer(QCoreApplication::applicationFilePath(), arguments[4].toLatin1(),
                             QString::fromUtf8(installed.readAll()).trimmed());
    if (arguments.value(6) == u"break") {
        const QString parent = folder->parent();
        AppInstaller::quit = [parent](int code) {
            const QDir beside(parent);
            for (const QString &name :
                 beside.entryList({QString::fromLatin1(InstallFolder::stagingPrefix) + "*"}, QDir::Dirs | QDir::Hidden))
                QDir(beside.filePath(name)).removeRecursively();
            QCoreApplication::exit(code);
        };
    }
    InstallPackage package{arguments[1], arguments[2], QByteArray::fromBase64(arguments[3].toLatin1()), arguments[5]};
    auto running = installPackage(installer, std::move(package));
    return application.exec();
}
