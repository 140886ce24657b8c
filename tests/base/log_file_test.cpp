/*
 * Checks where the log file lies, how lines are added and how a full file is set aside. The path
 * follows the environment as it stands at the call, so each test first points XDG_STATE_HOME or
 * HOME at a temporary folder, or removes both, and then calls paths::logFile() and
 * appendToLogFile().
 */
#include "base/log_file.h"
#include "base/paths.h"
#include "support/scoped_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;
using lumivare::testing::ScopedEnvironment;

class LogFileTest : public ::testing::Test {
protected:
    // A file that cannot be opened reads as empty text, so the comparison that follows fails.
    static QString read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir_;
    ScopedEnvironment environment_;
};

TEST_F(LogFileTest, LivesInTheStateFolderOrBelowHome)
{
    environment_.set("XDG_STATE_HOME", dir_.filePath("state"));
    EXPECT_EQ(paths::logFile(), dir_.filePath("state/Lumivare/Lumivare.log"));

    environment_.set("HOME", dir_.path());
    // An empty and a relative value both count as unset, and the path falls back to .local/state
    // below HOME.
    for (const char *state : {"", "relative/state"}) {
        environment_.set("XDG_STATE_HOME", QString::fromUtf8(state));
        EXPECT_EQ(paths::logFile(), dir_.filePath(".local/state/Lumivare/Lumivare.log")) << state;
    }
}

TEST_F(LogFileTest, AppendsLinesAndCreatesTheFolder)
{
    environment_.set("XDG_STATE_HOME", dir_.filePath("new/state"));
    const QDateTime when(QDate(2025, 3, 4), QTime(5, 6, 7), Qt::LocalTime);
    appendToLogFile("one", when);
    appendToLogFile(QString::fromUtf8("two ✓"), when.addSecs(3600 * 12));
    EXPECT_EQ(read(paths::logFile()), QString::fromUtf8("2025-03-04 05:06:07 one\n2025-03-04 17:06:07 two ✓\n"));
}

TEST_F(LogFileTest, AFullFileIsSetAsideKeepingTheTwoBeforeIt)
{
    environment_.set("XDG_STATE_HOME", dir_.filePath("state"));
    const QDateTime when(QDate(2025, 3, 4), QTime(5, 6, 7), Qt::LocalTime);
    const QString log = paths::logFile();
    // Leaves ten bytes of room, too few for another line, since the date, time and blank alone
    // take twenty. The text already there stays at the front. A failed ASSERT in here ends the
    // lambda, not the test.
    const auto fillUp = [&log] {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_TRUE(file.resize(kLogFileMaxBytes - 10)); // sparse: no disk is used
    };

    appendToLogFile("first", when);
    fillUp();
    appendToLogFile("second", when); // would pass the size: a new file takes it
    EXPECT_EQ(read(log), "2025-03-04 05:06:07 second\n");
    EXPECT_EQ(QFileInfo(log + ".1").size(), kLogFileMaxBytes - 10);
    EXPECT_TRUE(read(log + ".1").startsWith("2025-03-04 05:06:07 first\n"));

    // Two more changes of file: "second" moves from .1 to .2, and "first", which had reached .2 in
    // between, drops out.
    fillUp();
    appendToLogFile("third", when);
    fillUp();
    appendToLogFile("fourth", when);
    EXPECT_EQ(read(log), "2025-03-04 05:06:07 fourth\n");
    EXPECT_TRUE(read(log + ".1").startsWith("2025-03-04 05:06:07 third\n"));
    EXPECT_TRUE(read(log + ".2").startsWith("2025-03-04 05:06:07 second\n"));
    EXPECT_FALSE(QFile::exists(log + ".3"));
}

TEST_F(LogFileTest, WithoutAHomeNothingIsWritten)
{
    environment_.set("XDG_STATE_HOME", std::nullopt);
    environment_.set("HOME", std::nullopt);
    EXPECT_EQ(paths::logFile(), QString());
    appendToLogFile("lost");

    // Nothing went to the folder the home used to name, nor to the root's.
    environment_.set("HOME", dir_.path());
    EXPECT_FALSE(QFile::exists(paths::logFile()));
    EXPECT_FALSE(QFile::exists("/.local/state/Lumivare/Lumivare.log"));
}
