// The program's message handler: each message one whole line of the log file and of stderr.
#include "base/message_handler.h"
#include "base/paths.h"
#include "support/scoped_environment.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace lumivare;
using lumivare::testing::ScopedEnvironment;

namespace {

// What the process writes to stderr while the object lives, kept in a file.
class StderrCapture {
public:
    // Flushes first, so that text buffered earlier still goes to the real stderr. The swap is made
    // on the descriptor itself, so it catches what is written through stdio as well as straight to
    // the descriptor.
    StderrCapture()
    {
        EXPECT_TRUE(file_.open());
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    // A copy would hold the same saved descriptor and close it a second time.
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Ends the capture: the lines written so far.
    QStringList lines()
    {
        // The capture has to end before the file is read, because ending it flushes what stdio
        // still holds into the file.
        restore();
        // Opened anew by name to read from offset 0; file_ shares its offset with the writes made
        // through the duplicated descriptor.
        QFile file(file_.fileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList();
    }

private:
    // Runs from lines() and again from the destructor; the -1 left in saved_ makes the second call
    // do nothing.
    void restore()
    {
        if (saved_ < 0)
            return;
        // Has to come before the dup2, or the buffered text would go to the real stderr and be
        // missing from the file.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    QTemporaryFile file_;
    int saved_ = -1;
};

// The lines with their date and time taken off; a line without them stays whole, so it fails.
QStringList undated(const QStringList &lines)
{
    // Anchored at the start, so a date inside a message stays.
    static const QRegularExpression stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d )");
    QStringList texts;
    for (QString line : lines)
        texts << line.remove(stamp);
    return texts;
}

class MessageHandlerTest : public ::testing::Test {
protected:
    MessageHandlerTest()
    {
        // Passing null brings back Qt's own handler and returns the one installed until now, which
        // the destructor restores. The member initialisers have run by this point, so
        // XDG_STATE_HOME already names the temporary folder.
        previous_ = qInstallMessageHandler(nullptr);
        logging::installMessageHandler();
    }
    ~MessageHandlerTest() override { qInstallMessageHandler(previous_); }

    QStringList fileLines() const
    {
        QFile file(paths::logFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList();
    }

    QTemporaryDir dir_;
    ScopedEnvironment environment_{"XDG_STATE_HOME", dir_.path()};
    QtMessageHandler previous_ = nullptr;
};

struct Message {
    const char *category; // null: the default category
    QtMsgType type;
    QString text;
    QString line; // as the log writes it after the date and time
};

TEST_F(MessageHandlerTest, EachMessageIsOneLineWithItsCategorysPrefixInTheFileAndOnStderr)
{
    // The prefix is the category without "lumivare." and with blanks for underscores:
    // "lumivare.photo_video" gives [photo video]. Another library's category stays whole, and the
    // default one gets no prefix. Inside a text, both "\n" and "\r\n" become a visible backslash
    // and n, and a newline at the end is dropped, so one message stays one line.
    const QList<Message> messages{
        {"lumivare.drive", QtDebugMsg, "dropped a.jpg and its order's other uploads: order A1: 404",
         "[drive] dropped a.jpg and its order's other uploads: order A1: 404"},
        {"lumivare.photo_video", QtWarningMsg, "this computer cannot write H.264",
         "[photo video] this computer cannot write H.264"},
        {"lumivare.export", QtDebugMsg, "the last export did not finish:\nexport .jpg\r\nread 64×48 · free ?\n",
         "[export] the last export did not finish:\\nexport .jpg\\nread 64×48 · free ?"},
        {"qt.text.font", QtWarningMsg, "no font ✓", "[qt.text.font] no font ✓"},
        {nullptr, QtCriticalMsg, "Machine id: no answer", "Machine id: no answer"},
    };
    StderrCapture stderrLines;
    for (const Message &m : messages) {
        const QLoggingCategory category(m.category ? m.category : "default");
        // Without noquote() QDebug would put quotes round the text and escape its newlines before
        // the handler saw them.
        if (m.type == QtDebugMsg)
            qCDebug(category).noquote() << m.text;
        else if (m.type == QtWarningMsg)
            qCWarning(category).noquote() << m.text;
        else
            qCCritical(category).noquote() << m.text;
    }
    QStringList expected;
    for (const Message &m : messages)
        expected << m.line;
    const QStringList written = fileLines();
    EXPECT_EQ(undated(written), expected);
    // Compared with date and time still on: both outputs must carry the same line to the second.
    EXPECT_EQ(stderrLines.lines(), written);
}

TEST_F(MessageHandlerTest, MessagesOfManyThreadsAreWrittenWhole)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 400;
    // Long texts make it likelier that lines mixed by two threads show up.
    const QString filler(400, QLatin1Char('x'));
    StderrCapture stderrLines;
    {
        // A jthread joins when it is destroyed, so every thread has finished at the end of this
        // block, before anything is read.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([t, &filler] {
                const QLoggingCategory category("lumivare.drive");
                for (int i = 0; i < kEach; ++i)
                    qCDebug(category).noquote() << QStringLiteral("%1/%2 ").arg(t).arg(i) + filler;
            });
    }
    QSet<QString> expected;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kEach; ++i)
            expected.insert(QStringLiteral("[drive] %1/%2 ").arg(t).arg(i) + filler);
    // The order between threads is left open. The count of 8 × 400 = 3200 and the equal sets
    // together prove that each line came exactly once and unbroken; the set alone would not notice
    // a line written twice.
    for (const QStringList &lines : {undated(fileLines()), undated(stderrLines.lines())}) {
        ASSERT_EQ(lines.size(), kThreads * kEach);
        EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()), expected);
    }
}

TEST_F(MessageHandlerTest, WithoutALogPathOnlyStderrHasTheMessage)
{
    // With both variables gone there is no path for a log file, yet the message still has to reach
    // stderr.
    environment_.set("XDG_STATE_HOME", std::nullopt);
    environment_.set("HOME", std::nullopt);
    StderrCapture stderrLines;
    const QLoggingCategory kiosk("lumivare.kiosk");
    qCWarning(kiosk).noquote() << "credential store unavailable";
    EXPECT_EQ(undated(stderrLines.lines()), QStringList{"[kiosk] credential store unavailable"});

    // Nothing went to the folders the environment named before, nor to the root's.
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
    EXPECT_FALSE(QFile::exists("/.local/state/Lumivare/Lumivare.log"));
}

} // namespace
