#include "base/errors.h"
#include "cloud/installer/linux_installer.h"
#include "install_rig.h"
#include "support/event_loop.h"

#include <QFileInfo>

namespace lumivare::testing {
namespace {

using LinuxInstallerTest = InstallRig;

TEST_F(LinuxInstallerTest, CanInstallOnlyFromAnInstallFolderWithAKey)
{
    install("program", "1");
    const QString executable = folder + "/bin/update-probe";
    EXPECT_TRUE(await(LinuxInstaller(executable, key.publicKeyBase64()).canInstall()));
    EXPECT_FALSE(await(LinuxInstaller(executable, QByteArray()).canInstall()));
    EXPECT_FALSE(await(LinuxInstaller(executable, "bm90IGEga2V5").canInstall()));
    EXPECT_FALSE(await(LinuxInstaller(temp.filePath("bin/update-probe"), key.publicKeyBase64()).canInstall()));
    QFile::remove(folder + "/.lumivare-install");
    EXPECT_FALSE(await(LinuxInstaller(executable, key.publicKeyBase64()).canInstall()));
    EXPECT_FALSE(QFileInfo::exists(parent + "/.lumivare-update-probe"));
}

TEST_F(LinuxInstallerTest, RefusesAnArchiveThatIsNotTheVerifiedAndSignedOne)
{
    install("program", "1");
    packageNew("new program", "2");
    const QString executable = folder + "/bin/update-probe";
    SigningKey stranger;
    struct Case {
        const char *what;
        QString sha;
        QByteArray signature;
        const char *message;
    };
    const std::vector<Case> cases{
        {"signed by another key", archiveSha(), stranger.sign(readFile(archive)), "is not signed by the maker"},
        {"signature of other bytes", archiveSha(), key.sign("other"), "is not signed by the maker"},
        {"no signature", archiveSha(), QByteArray(), "is not signed by the maker"},
        {"changed since the download", QString(64, u'0'), archiveSignature(), "does not match its checksum"},
    };
    int quits = 0;
    AppInstaller::quit = [&](int) { ++quits; };
    for (const Case &c : cases) {
        LinuxInstaller installer(executable, key.publicKeyBase64());
        try {
            await(installer.install(InstallPackage{archive, c.sha, c.signature}));
            ADD_FAILURE() << c.what << ": installed";
        } catch (const Error &error) {
            EXPECT_TRUE(error.message().contains(QString::fromLatin1(c.message))) << c.what << ": " << error.what();
        }
        EXPECT_FALSE(QFileInfo::exists(parent + "/.Lumivare-update")) << c.what;
        EXPECT_EQ(readFile(folder + "/bin/update-probe"), "program") << c.what;
    }
    EXPECT_EQ(quits, 0);
}

TEST_F(LinuxInstallerTest, ArchiveWithoutTheProgramFailsAndLeavesNoStagingCopy)
{
    install("program", "1");
    packageNew("new program", "2", "something-else");
    writeFile(parent + "/.Lumivare-update/left-over", "from an earlier try");
    int quits = 0;
    AppInstaller::quit = [&](int) { ++quits; };
    LinuxInstaller installer(folder + "/bin/update-probe", key.publicKeyBase64());
    try {
        await(installer.install(InstallPackage{archive, archiveSha(), archiveSignature()}));
        ADD_FAILURE() << "installed";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), "No app in Lumivare 2.tar.gz");
    }
    EXPECT_FALSE(QFileInfo::exists(parent + "/.Lumivare-update"));
    EXPECT_EQ(quits, 0);
}

} // namespace
} // namespace lumivare::testing
