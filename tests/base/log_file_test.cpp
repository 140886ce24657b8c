#include "base/log_file.h"
#include "base/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivare;

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home_ = qgetenv("HOME");
        state_ = qgetenv("XDG_STATE_HOME");
    }
    void TearDown() override
    {
        qputenv("HOME", home_);
        if (state_.isNull())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", state_);
    }
    static QString read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QByteArray home_, state_;
    QTemporaryDir dir_;
};

TEST_F(LogFileTest, LivesInTheStateFolderOrBelowHome)
{
    qputenv("XDG_STATE_HOME", dir_.filePath("state").toUtf8());
    EXPECT_EQ(paths::logFile(), dir_.filePath("state/Lumivare/Lumivare.log"));

    qputenv("HOME", dir_.path().toUtf8());
    for (const char *state : {"", "relative/state"}) {
        qputenv("XDG_STATE_HOME", state);
        EXPECT_EQ(paths::logFile(), dir_.filePath(".local/state/Lumivare/Lumivare.log")) << state;
    }
}

TEST_F(LogFileTest, AppendsLinesAndCreatesTheFolder)
{
    qputenv("XDG_STATE_HOME", dir_.filePath("new/state").toUtf8());
    const QDateTime when(QDate(2025, 3, 4), QTime(5, 6, 7), Qt::LocalTime);
    appendToLogFile("one", when);
    appendToLogFile(QString::fromUtf8("two ✓"), when.addSecs(3600 * 12));
    EXPECT_EQ(read(paths::logFile()), QString::fromUtf8("2025-03-04 05:06:07 one\n2025-03-04 17:06:07 two ✓\n"));
}

TEST_F(LogFileTest, WithoutAHomeNothingIsWritten)
{
    qunsetenv("XDG_STATE_HOME");
    qunsetenv("HOME");
    EXPECT_EQ(paths::logFile(), QString());
    appendToLogFile("lost");

    // Nothing went to the folder the home used to name, nor to the root's.
    qputenv("HOME", dir_.path().toUtf8());
    EXPECT_FALSE(QFile::exists(paths::logFile()));
    EXPECT_FALSE(QFile::exists("/.local/state/Lumivare/Lumivare.log"));
}
