/*
 * Runs LinuxInstaller against the rig's folder: first whether it can install at all, then updates
 * it has to refuse. A refusal test installs version 1, writes an archive, passes it to refusal and
 * checks the message. It then calls expectNothingChanged to see that no staging folder is left,
 * the program is as before and quit was not called.
 */
#include "base/errors.h"
#include "cloud/installer/linux_installer.h"
#include "install_rig.h"
#include "support/event_loop.h"

#include <QFileInfo>

namespace lumivare::testing {
namespace {

using LinuxInstallerTest = InstallRig;

// The first call has all that is needed; the later ones lack something: a key, a usable key, the
// install folder around the executable, and at last the marker file. The final check wants no
// probe file left in the parent folder.
TEST_F(LinuxInstallerTest, CanInstallOnlyFromAnInstallFolderWithAKey)
{
    install("program", "1");
    const QString executable = folder + "/bin/update-probe";
    EXPECT_TRUE(await(LinuxInstaller(executable, key.publicKeyBase64(), "1").canInstall()));
    EXPECT_FALSE(await(LinuxInstaller(executable, QByteArray(), "1").canInstall()));
    EXPECT_FALSE(await(LinuxInstaller(executable, "bm90IGEga2V5", "1").canInstall()));
    EXPECT_FALSE(await(LinuxInstaller(temp.filePath("bin/update-probe"), key.publicKeyBase64(), "1").canInstall()));
    QFile::remove(folder + "/.lumivare-install");
    EXPECT_FALSE(await(LinuxInstaller(executable, key.publicKeyBase64(), "1").canInstall()));
    EXPECT_FALSE(QFileInfo::exists(parent + "/.lumivare-update-probe"));
}

// Installs the archive as the running version 1 and gives the error it fails with.
class RefusedInstallTest : public InstallRig {
protected:
    QString refusal(const InstallPackage &package)
    {
        // Replaces the app's quit with a counter, so a refused install that still asks to quit
        // shows up in quits.
        AppInstaller::quit = [this](int) { ++quits; };
        LinuxInstaller installer(folder + "/bin/update-probe", key.publicKeyBase64(), "1");
        try {
            await(installer.install(package));
        } catch (const Error &error) {
            return error.message();
        }
        // Reached only when install threw nothing. The failure is recorded, and the test goes on
        // with an empty message.
        ADD_FAILURE() << "installed";
        return {};
    }
    // Checksum and signature are taken from the archive as it is now, so both match and a refusal
    // must come from its contents or version.
    InstallPackage signedPackage(const QString &version = "2")
    {
        return InstallPackage{archive, archiveSha(), archiveSignature(), version};
    }
    // Nothing of the update is left beside the folder, and the installed program is untouched.
    void expectNothingChanged(const char *what)
    {
        EXPECT_EQ(stagingLeft(), QStringList()) << what;
        EXPECT_EQ(readFile(folder + "/bin/update-probe"), "program") << what;
        EXPECT_EQ(quits, 0) << what;
    }
    QStringList stagingLeft() const
    {
        // The names start with a dot, hence Hidden; System also lists links whose target is gone.
        return QDir(parent).entryList({".Lumivare-update*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
    }

    int quits = 0;
};

TEST_F(RefusedInstallTest, AnArchiveThatIsNotTheVerifiedAndSignedOne)
{
    install("program", "1");
    packageNew("new program", "2");
    SigningKey stranger;
    struct Case {
        const char *what;
        QString sha;
        QByteArray signature;
        const char *message;
    };
    // One value is wrong in each case and the other fits the archive, so the message tells which
    // check refused it.
    const std::vector<Case> cases{
        {"signed by another key", archiveSha(), stranger.sign(readFile(archive)), "is not signed by the maker"},
        {"signature of other bytes", archiveSha(), key.sign("other"), "is not signed by the maker"},
        {"no signature", archiveSha(), QByteArray(), "is not signed by the maker"},
        {"changed since the download", QString(64, u'0'), archiveSignature(), "does not match its checksum"},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(refusal(InstallPackage{archive, c.sha, c.signature, "2"}).contains(QString::fromLatin1(c.message)))
            << c.what;
        expectNothingChanged(c.what);
    }
}

TEST_F(RefusedInstallTest, AnArchiveWithoutTheProgramLeavesNoStagingCopy)
{
    install("program", "1");
    packageNew("new program", "2", "something-else");
    // Left-overs under both the plain and a suffixed name: a new try has to clear these as well as
    // its own copy.
    writeFile(parent + "/.Lumivare-update/left-over", "from an earlier try");
    writeFile(parent + "/.Lumivare-update-x1Y2z3/left-over", "from an earlier try");
    EXPECT_EQ(refusal(signedPackage()), "No app in Lumivare 2.tar.gz");
    expectNothingChanged("no program");
}

// The signature covers the bytes only: a signed archive of an older version, or of another
// version than the feed offers, is no update.
TEST_F(RefusedInstallTest, AnArchiveWhoseVersionIsNotTheOfferedNewerOne)
{
    install("program", "1");
    struct Case {
        const char *what;
        std::optional<QByteArray> archived; // none: no VERSION file
        QString offered;
        QString message;
    };
    // The running version is 1, so 1.0.0 counts as the same. Version 3 is newer but still refused,
    // since 2 was offered.
    const std::vector<Case> cases{
        {"older", "0.9", "0.9", "Lumivare 2.tar.gz holds version 0.9, which is not newer than the running 1"},
        {"the running one", "1.0.0", "1.0.0",
         "Lumivare 2.tar.gz holds version 1.0.0, which is not newer than the running 1"},
        {"not the offered one", "3", "2", "Lumivare 2.tar.gz holds version 3, not the offered 2"},
        {"none", std::nullopt, "2", "No version in Lumivare 2.tar.gz"},
    };
    for (const Case &c : cases) {
        std::vector<ArchiveEntry> entries{{".lumivare-install", ArchiveEntry::Kind::file},
                                          {"bin/update-probe", ArchiveEntry::Kind::file, "new program", {}, 0755}};
        // The line end is not part of the version: the messages above quote 0.9 without it.
        if (c.archived)
            entries.push_back({"VERSION", ArchiveEntry::Kind::file, *c.archived + "\n"});
        writeTarGz(archive, entries);
        EXPECT_EQ(refusal(signedPackage(c.offered)), c.message) << c.what;
        expectNothingChanged(c.what);
    }
}

// Links planted beside the install folder under the staging folder's names are removed as
// links; what they point to is never touched.
TEST_F(RefusedInstallTest, LinksPlantedWhereTheStagingFolderGoesAreNeverFollowed)
{
    install("program", "1");
    packageNew("new program", "2", "something-else"); // refused once unpacked: the clean-up runs too
    const QString victim = temp.filePath("victim");
    writeFile(victim + "/precious.txt", "keep me");
    // A real folder, so that the third link lies inside it and clearing the folder comes upon that
    // link.
    QDir().mkpath(parent + "/.Lumivare-update-old1");
    ASSERT_TRUE(QFile::link(victim, parent + "/.Lumivare-update"));
    ASSERT_TRUE(QFile::link(victim, parent + "/.Lumivare-update-abcdef"));
    ASSERT_TRUE(QFile::link(victim, parent + "/.Lumivare-update-old1/inside"));

    EXPECT_EQ(refusal(signedPackage()), "No app in Lumivare 2.tar.gz");
    expectNothingChanged("planted links");
    EXPECT_EQ(readFile(victim + "/precious.txt"), "keep me");
    // Nothing may have been unpacked into the victim through a link either.
    EXPECT_EQ(QDir(victim).entryList(QDir::Files), QStringList{"precious.txt"});
}

} // namespace
} // namespace lumivare::testing
