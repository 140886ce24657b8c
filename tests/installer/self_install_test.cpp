// A real update of a tiny program in a temporary install folder: the program installs the new
// version and ends, the detached swap puts it in place and starts it.
#include "install_rig.h"
#include "support/event_loop.h"

#include <QFileInfo>
#include <QProcess>

namespace lumivare::testing {
namespace {

struct SwapCase {
    const char *what;
    bool breakTheMove;
    bool madeByTar;      // "tar -C dir -czf archive .", entries under "./"
    const char *started; // the version that runs after the swap
};

void PrintTo(const SwapCase &c, std::ostream *out)
{
    *out << c.what;
}

class SelfInstall : public InstallRig, public ::testing::WithParamInterface<SwapCase> {
protected:
    // The archive as the maker's tar makes it of a folder.
    void packageWithTar(const QByteArray &program, const QByteArray &version)
    {
        const QString source = temp.filePath("release");
        writeFile(source + "/.lumivare-install", {});
        writeFile(source + "/bin/update-probe", program);
        QFile::setPermissions(source + "/bin/update-probe", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                                QFile::ReadOther | QFile::ExeOther);
        writeFile(source + "/lib/.keep", {});
        writeFile(source + "/VERSION", version + "\n");
        QProcess tar;
        tar.start("tar", {"-C", source, "-czf", archive, "."});
        ASSERT_TRUE(tar.waitForFinished(30000));
        ASSERT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().toStdString();
    }
};

TEST_P(SelfInstall, SwapsTheFolderOrRollsBackAndStartsTheProgramAgain)
{
    const SwapCase c = GetParam();
    const QByteArray probe = readFile(QStringLiteral(LUMIVARE_UPDATE_PROBE));
    ASSERT_FALSE(probe.isEmpty());
    install(probe, "1");
    if (c.madeByTar)
        packageWithTar(probe, "2");
    else
        packageNew(probe, "2");

    QProcess running;
    QStringList arguments{"install",
                          archive,
                          archiveSha(),
                          QString::fromLatin1(archiveSignature().toBase64()),
                          QString::fromLatin1(key.publicKeyBase64()),
                          "2"};
    if (c.breakTheMove)
        arguments << "break";
    running.start(folder + "/bin/update-probe", arguments);
    ASSERT_TRUE(running.waitForFinished(60000));
    EXPECT_EQ(running.exitCode(), 0) << running.readAllStandardError().toStdString();

    // The swap runs on after the program has ended; the started version writes its mark.
    const QString launched = parent + "/launched.txt";
    ASSERT_TRUE(
        processEventsUntil([&] { return QFileInfo::exists(launched) && !readFile(launched).isEmpty(); }, 30000));
    EXPECT_EQ(readFile(launched), QByteArray(c.started) + "\n");
    EXPECT_EQ(readFile(folder + "/VERSION").trimmed(), QByteArray(c.started));
    ASSERT_TRUE(processEventsUntil([&] { return !QFileInfo::exists(folder + ".old"); }, 10000));
    EXPECT_EQ(QDir(parent).entryList({".Lumivare-update*"}, QDir::AllEntries | QDir::Hidden), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Moves, SelfInstall,
                         ::testing::Values(SwapCase{"swapped", false, false, "2"},
                                           SwapCase{"rolled back", true, false, "1"},
                                           SwapCase{"made by tar", false, true, "2"}));

} // namespace
} // namespace lumivare::testing
