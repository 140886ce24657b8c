#include "base/log_file.h"
#include "base/paths.h"
#include "support/scoped_environment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;
using lumivare::testing::ScopedEnvironment;

class LogFileTest : public ::testing::Test {
protected:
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
