/*
 * Checks both ways a shot reaches its folder: saveShot writes a finished byte array, and
 * IncomingShot takes pieces through a sink and reports its result later. The tests work in a
 * "shots" folder below a temporary root, so a file written outside it or left behind can be
 * noticed. Full disks are imitated with a file size limit, which holds for the whole process and
 * therefore has to end before the results are checked.
 */
#include "host/camera/incoming_shot.h"
#include "host/camera/save_shot.h"
#include "support/event_loop.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/resource.h>

using namespace lumivare::host;

namespace {

class SaveShotTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    // The fixture does not create this folder, so a test that skips put() also shows that saveShot
    // creates it.
    QString folder() const { return root.filePath("shots"); }

    void put(const QString &name, const QByteArray &bytes = "old")
    {
        QDir().mkpath(folder());
        QFile file(QDir(folder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened reads as empty, so only a comparison with non-empty bytes
    // proves that it exists.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // QDir::System is needed to list broken links, which QDir::Files alone leaves out.
    QStringList files() const { return QDir(folder()).entryList(QDir::Files | QDir::System, QDir::Name); }
};

} // namespace

TEST_F(SaveShotTest, CreatesTheFolderAndWritesUnderTheCameraName)
{
    const SavedShot shot = saveShot("jpeg", "IMG.JPG", folder());
    ASSERT_TRUE(shot.ok()) << shot.error.toStdString();
    EXPECT_EQ(shot.path, QDir(folder()).filePath("IMG.JPG"));
    EXPECT_EQ(read(shot.path), "jpeg");
}

TEST_F(SaveShotTest, TakenNamesGetTheNextFreeNumber)
{
    put("IMG.JPG");
    put("IMG-1.JPG");
    put("README");
    put("archive.tar.gz");
    struct Case {
        QString name;
        QString expected;
    };
    // The number goes before the last suffix only, so "archive.tar.gz" becomes "archive.tar-1.gz",
    // and a name without a suffix gets it at the end. IMG.JPG skips 1 because that name is taken
    // as well.
    const Case cases[] = {
        {"IMG.JPG", "IMG-2.JPG"},
        {"README", "README-1"},
        {"archive.tar.gz", "archive.tar-1.gz"},
    };
    for (const Case &c : cases) {
        const SavedShot shot = saveShot("new", c.name, folder());
        ASSERT_TRUE(shot.ok()) << shot.error.toStdString();
        EXPECT_EQ(QFileInfo(shot.path).fileName(), c.expected);
        EXPECT_EQ(read(shot.path), "new");
    }
    EXPECT_EQ(read(QDir(folder()).filePath("IMG.JPG")), "old");
    EXPECT_EQ(read(QDir(folder()).filePath("IMG-1.JPG")), "old");
}

TEST_F(SaveShotTest, NeverWritesThroughAnEntryThatIsAlreadyThere)
{
    // A dangling link looks like a free name to an existence check; writing through it would
    // create a file outside the folder.
    QDir().mkpath(folder());
    ASSERT_TRUE(QFile::link(root.filePath("outside.jpg"), QDir(folder()).filePath("IMG.JPG")));
    const SavedShot shot = saveShot("new", "IMG.JPG", folder());
    ASSERT_TRUE(shot.ok()) << shot.error.toStdString();
    EXPECT_EQ(QFileInfo(shot.path).fileName(), "IMG-1.JPG");
    EXPECT_FALSE(QFileInfo::exists(root.filePath("outside.jpg")));
}

TEST_F(SaveShotTest, OnlyTheLastComponentOfTheNameCounts)
{
    // Directories in the name are removed rather than refused, so "../x.jpg" is saved as x.jpg
    // inside the folder.
    const SavedShot shot = saveShot("x", "../x.jpg", folder());
    ASSERT_TRUE(shot.ok()) << shot.error.toStdString();
    EXPECT_EQ(shot.path, QDir(folder()).filePath("x.jpg"));
    EXPECT_FALSE(QFileInfo::exists(root.filePath("x.jpg")));

    const SavedShot nested = saveShot("y", "DCIM/100FUJI/y.jpg", folder());
    EXPECT_EQ(nested.path, QDir(folder()).filePath("y.jpg"));
}

TEST_F(SaveShotTest, RefusesNamesThatLeaveNoFileName)
{
    // "DCIM/" has nothing after its last slash and "DCIM/.." leaves "..", so taking the last
    // component is not enough; the remainder has to be checked too.
    for (const QString name : {"", ".", "..", "DCIM/..", "DCIM/", "/"}) {
        const SavedShot shot = saveShot("x", name, folder());
        EXPECT_FALSE(shot.ok()) << name.toStdString();
        EXPECT_TRUE(shot.path.isEmpty());
    }
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(SaveShotTest, FailuresAreReportedAndLeaveNoPartialFile)
{
    // A plain file in the middle of the path makes it impossible to create the folder.
    put("blocker");
    const SavedShot noFolder = saveShot("x", "a.jpg", QDir(folder()).filePath("blocker/sub"));
    EXPECT_FALSE(noFolder.ok());
    EXPECT_TRUE(noFolder.path.isEmpty());

    // A file size limit makes the write stop part way, like a full disk.
    struct rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error that saveShot can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    limit.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const SavedShot cut = saveShot(QByteArray(5000, 'j'), "big.jpg", folder());
    // The limit also covers files the test program writes itself, so it is lifted before any
    // expectation can fail and print.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(cut.ok());
    EXPECT_TRUE(cut.error.contains("big.jpg")) << cut.error.toStdString();
    EXPECT_EQ(files(), QStringList{"blocker"});
}

// A photo streamed from the camera straight into its folder.
TEST_F(SaveShotTest, AnIncomingShotIsWrittenAsItArrivesAndKeptInMemoryWhenTheDiskFails)
{
    // Two different halves reveal swapped or lost pieces. The split at 2500 leaves 3500 bytes for
    // the second piece, which meets the 4000 limit after 1500 of them.
    const QByteArray photo = QByteArray(3000, 'a') + QByteArray(3000, 'b');
    struct Case {
        const char *label;
        bool keepOnFailure;
        bool diskFails;
    };
    for (const Case c : {Case{"written", false, false}, Case{"the disk fails, dropped", false, true},
                         Case{"the disk fails, kept", true, true}}) {
        SCOPED_TRACE(c.label);
        QDir(folder()).removeRecursively();
        std::optional<IncomingShot::Result> result;
        {
            // Declared before the shot, the limit outlives it. Waiting for the writer inside this
            // block makes the writes happen while the limit is in force.
            std::optional<lumivare::testing::FileSizeLimit> limit;
            if (c.diskFails)
                limit.emplace(4000); // the second piece is cut part way, like a full disk
            IncomingShot shot("DSCF0001.JPG", folder(), IncomingShot::Options{c.keepOnFailure, false});
            const PtpDataSink sink = shot.sink();
            sink(photo.left(2500));
            sink(photo.mid(2500));
            // This counts the bytes handed to the sink, so it is 6000 even when the disk refused
            // some of them.
            EXPECT_EQ(shot.received(), photo.size());
            shot.finish([&](IncomingShot::Result done) { result = std::move(done); });
            shotWriter().waitForDone();
        }
        // The result may still be on its way when the writer is done, so events are processed
        // until the callback has run.
        lumivare::testing::processEventsUntil([&] { return result.has_value(); });
        ASSERT_TRUE(result);
        if (!c.diskFails) {
            EXPECT_EQ(result->outcome, IncomingShot::Result::Outcome::saved);
            EXPECT_EQ(read(result->path), photo);
            EXPECT_EQ(files(), QStringList{"DSCF0001.JPG"});
            continue;
        }
        EXPECT_EQ(result->outcome, IncomingShot::Result::Outcome::failed);
        EXPECT_FALSE(result->error.isEmpty());
        // With keepOnFailure the bytes must include those that never reached the disk; without it
        // they must not equal the photo.
        EXPECT_EQ(result->kept == photo, c.keepOnFailure) << "kept whole, or not at all";
        EXPECT_TRUE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "no part file is left";
    }
}
