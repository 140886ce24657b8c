// A real update of a tiny program in a temporary install folder: the program installs the new
// version and ends, the detached swap puts it in place and starts it.
#include "install_rig.h"
#include "support/event_loop.h"

#include <QFileInfo>
#include <QProcess>

namespace lumivare::testing {
namespace {

struct SwapCase {
    bool breakTheMove;
    const char *started; // the version that runs after the swap
};

class SelfInstall : public InstallRig, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SelfInstall, SwapsTheFolderOrRollsBackAndStartsTheProgramAgain)
{
    const SwapCase c = GetParam();
    const QByteArray probe = readFile(QStringLiteral(LUMIVARE_UPDATE_PROBE));
    ASSERT_FALSE(probe.isEmpty());
    install(probe, "1");
    packageNew(probe, "2");

    QProcess running;
    QStringList arguments{"install", archive, archiveSha(), QString::fromLatin1(archiveSignature().toBase64()),
                          QString::fromLatin1(key.publicKeyBase64())};
    if (c.breakTheMove)
        arguments << "break";
    running.start(folder + "/bin/update-probe", arguments);
    ASSERT_TRUE(running.waitForFinished(60000));
    EXPECT_EQ(running.exitCode(), 0) << running.readAllStandardError().toStdString();

    // The swap runs on after the program has ended; the started version writes its mark.
    const QString launched = parent + "/launched.txt";
    ASSERT_TRUE(processEventsUntil([&] { return QFileInfo::exists(launched) && !readFile(launched).isEmpty(); }, 30000));
    EXPECT_EQ(readFile(launched), QByteArray(c.started) + "\n");
    EXPECT_EQ(readFile(folder + "/VERSION"), QByteArray(c.started));
    ASSERT_TRUE(processEventsUntil([&] { return !QFileInfo::exists(folder + ".old"); }, 10000));
    EXPECT_FALSE(QFileInfo::exists(parent + "/.Lumivare-update"));
}

INSTANTIATE_TEST_SUITE_P(Moves, SelfInstall, ::testing::Values(SwapCase{false, "2"}, SwapCase{true, "1"}));

} // namespace
} // namespace lumivare::testing
