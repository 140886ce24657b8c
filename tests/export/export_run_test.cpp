// Export calls: naming, the queue of calls, the hook after each written copy.
#include "export_fixture.h"
#include "support/event_loop.h"
#include "support/file_size_limit.h"

#include "l10n/language.h"
#include "l10n/tr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

class ExportRun : public ExportFixture {};

TEST_F(ExportRun, SequenceNamesTakeTheCounterEvenWhenAPhotoFails)
{
    // The store is filled before load(), because the service takes its settings from the store at
    // that moment.
    preferences_.setText(QStringLiteral("export.naming"), QStringLiteral("sequence"));
    preferences_.setInteger(QStringLiteral("export.sequence"), 7);
    load();

    await(service_.exportPhotos({photo("a.jpg"), brokenPhoto("b.jpg"), photo("c.jpg")}, library_));

    // Starting at 7, the three photos take 7, 8 and 9. The broken one uses up 8 without leaving a
    // file, so the numbers show a gap and the next export starts at 10.
    EXPECT_EQ(filesIn(exportFolder()), (QStringList{"Session_0007.jpg", "Session_0009.jpg"}));
    EXPECT_EQ(preferences_.integer(QStringLiteral("export.sequence")), 10);
    EXPECT_EQ(service_.nextSequence(), 10);
    ASSERT_TRUE(service_.lastError().has_value());
    EXPECT_TRUE(service_.lastError()->startsWith(QStringLiteral("b.jpg: "))) << service_.lastError()->toStdString();
    // Both counters are back at zero once no call is running, even after a failure.
    EXPECT_EQ(service_.exportTotal(), 0);
    EXPECT_EQ(service_.exportDone(), 0);
}

TEST_F(ExportRun, OriginalNamesNeverOverwriteAnEarlierCopy)
{
    load();
    const PhotoPtr shot = photo("IMG_1.jpg");

    await(service_.exportPhotos({shot}, library_));
    await(service_.exportPhotos({shot}, library_));

    // The second copy gets "-1" before the extension. It sorts first because '-' comes before '.'
    // in character order.
    EXPECT_EQ(filesIn(exportFolder()), (QStringList{"IMG_1-1.jpg", "IMG_1.jpg"}));
    EXPECT_EQ(shot->exportedPath, exportFolder() + QStringLiteral("/IMG_1-1.jpg"));
    // The first copy still decodes at the fixture's 64 x 48, so the second export left it whole.
    EXPECT_EQ(cv::imread((exportFolder() + QStringLiteral("/IMG_1.jpg")).toStdString()).size(), cv::Size(64, 48));
    // "original" is still the naming: the counter is saved but does not move.
    EXPECT_EQ(preferences_.integer(QStringLiteral("export.sequence")), 1);
}

TEST_F(ExportRun, QueuedCallsRunOneAfterAnotherAndAFailureDoesNotStopTheNext)
{
    load();
    // Holds the highest total seen at any notice. Were waiting calls counted when queued, it would
    // reach 3. The slot refers to this local, so all calls are awaited before the test body ends.
    int mostCounted = 0;
    QObject::connect(&service_, &ExportService::changed,
                     [&] { mostCounted = std::max(mostCounted, service_.exportTotal()); });

    // All three calls are made before the first is awaited, so the later two have to queue.
    auto first = service_.exportPhotos({photo("one.jpg")}, library_);
    auto second = service_.exportPhotos({brokenPhoto("two.jpg")}, library_);
    auto third = service_.exportPhotos({photo("three.jpg")}, library_);
    await(std::move(first));
    // This await does not throw: a photo that fails inside a running call is kept in lastError(),
    // and only a call that cannot start ends in an exception.
    await(std::move(second));
    await(std::move(third));

    EXPECT_EQ(filesIn(exportFolder()), (QStringList{"one.jpg", "three.jpg"}));
    EXPECT_EQ(mostCounted, 1); // a waiting call's photos are counted only once it starts
    EXPECT_EQ(service_.exportTotal(), 0);
    EXPECT_EQ(service_.exportDone(), 0);
    // The last call succeeded: its start cleared the earlier call's error.
    EXPECT_FALSE(service_.lastError().has_value());
    EXPECT_FALSE(QFileInfo::exists(ExportService::tracePath()));
}

TEST_F(ExportRun, TheHookHearsOfEachWrittenCopyOnce)
{
    load();
    struct Call {
        PhotoPtr photo;
        QString path;
        bool replace;
        bool force;
    };
    std::vector<Call> calls;
    // The hook only records; the checks on the calls follow after the export, when the order and
    // number of all calls are known.
    service_.setOnEditedSaved([&](const PhotoPtr &photo, const QString &path, bool replace, bool force) {
        EXPECT_FALSE(QFileInfo::exists(ExportService::tracePath())); // the photo is done
        calls.push_back({photo, path, replace, force});
    });
    const PhotoPtr good = photo("good.jpg");
    const PhotoPtr bad = brokenPhoto("bad.jpg");
    const PhotoPtr edited = photo("edited.jpg");
    edited->adjustments = Adjustments{.exposure = 0.5};
    int libraryNotices = 0;
    // Connected after the photos were added, so that adding them is not counted. What remains is
    // one notice for each written copy, two in all.
    QObject::connect(&library_, &Library::changed, [&] { ++libraryNotices; });

    await(service_.exportPhotos({good, bad, edited}, library_));

    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].photo, good);
    EXPECT_EQ(calls[0].path, exportFolder() + QStringLiteral("/good.jpg"));
    EXPECT_EQ(calls[1].photo, edited);
    EXPECT_EQ(calls[1].path, exportFolder() + QStringLiteral("/edited.jpg"));
    for (const Call &call : calls) {
        // Both flags are false for the plain and for the edited photo alike: the hook gets them
        // this way from each export here.
        EXPECT_FALSE(call.replace);
        EXPECT_FALSE(call.force);
        EXPECT_EQ(call.photo->exportedPath, call.path);
        EXPECT_TRUE(QFileInfo::exists(call.path));
    }
    EXPECT_FALSE(bad->exportedPath.has_value());
    EXPECT_EQ(libraryNotices, 2);
}

TEST_F(ExportRun, ACallThatCannotStartFailsAndTheNextStillRuns)
{
    load();
    // A plain file stands where the output folder needs a parent folder, so creating "file/Export"
    // cannot succeed.
    QFile blocker(scratch(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    service_.update({.outputFolder = scratch(QStringLiteral("file/Export"))});
    auto blocked = service_.exportPhotos({photo("one.jpg")}, library_);
    // The folder changes while the first call is not yet awaited. That call still fails on the
    // blocked path and the second writes to "out", so each call works with the folder that was set
    // when it was made.
    service_.update({.outputFolder = scratch(QStringLiteral("out"))});
    auto next = service_.exportPhotos({photo("two.jpg")}, library_);

    EXPECT_THROW(await(std::move(blocked)), FileSystemError);
    await(std::move(next));
    EXPECT_EQ(filesIn(scratch(QStringLiteral("out"))), QStringList{"two.jpg"});
    EXPECT_EQ(service_.exportTotal(), 0);
}

TEST_F(ExportRun, WithoutAnOutputFolderTheCopiesGoBesideThePhotos)
{
    load();
    // With no folder chosen, the target follows from the library's root: "Export" inside the photo
    // folder.
    EXPECT_EQ(service_.folderFor(library_), exportFolder());
    service_.update({.outputFolder = scratch(QStringLiteral("elsewhere"))});
    EXPECT_EQ(service_.folderFor(library_), scratch(QStringLiteral("elsewhere")));
    EXPECT_EQ(preferences_.text(QStringLiteral("export.folder")), scratch(QStringLiteral("elsewhere")));
    service_.useDefaultFolder();
    // Going back to the default removes the key instead of storing the default path, so a later
    // library brings its own folder.
    EXPECT_FALSE(preferences_.contains(QStringLiteral("export.folder")));
    EXPECT_EQ(Library(clock_).root(), std::nullopt);
    // A library without an open folder has no root to derive a target from, so the answer is none
    // and not an empty path.
    EXPECT_EQ(service_.folderFor(Library(clock_)), std::nullopt);
}

TEST_F(ExportRun, WithoutAnyFolderACallWritesNothingWhereTheProgramRuns)
{
    load();
    const QString started = QDir::currentPath();
    // The program's working folder becomes an empty one, so a copy written to a relative path
    // would show up in the listing below.
    ASSERT_TRUE(QDir().mkpath(scratch(QStringLiteral("cwd"))));
    ASSERT_TRUE(QDir::setCurrent(scratch(QStringLiteral("cwd"))));
    // No folder is opened in this library, and the service has no output folder set, so there is
    // no target at all.
    Library closed(clock_);
    const PhotoPtr shot = photo("one.jpg");

    EXPECT_THROW(await(service_.exportPhotos({shot}, closed)), StateError);
    // The working folder is a setting of the whole process. It is put back before the ASSERT below
    // can leave the test, since the scratch folder is deleted with the fixture.
    QDir::setCurrent(started);
    EXPECT_EQ(QDir(scratch(QStringLiteral("cwd"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    ASSERT_TRUE(service_.lastError().has_value());
    EXPECT_EQ(*service_.lastError(),
              l10n::tr(QStringLiteral("No export folder: open a folder of photos or choose one")));
    EXPECT_EQ(service_.exportTotal(), 0);
    EXPECT_FALSE(shot->exportedPath.has_value());

    // The refused call leaves the service usable: the same photo exports with the open library,
    // and the new call clears the old error.
    await(service_.exportPhotos({shot}, library_));
    EXPECT_EQ(filesIn(exportFolder()), QStringList{"one.jpg"});
    EXPECT_FALSE(service_.lastError().has_value());
}

TEST_F(ExportRun, SequencePrefixesNeverLeaveTheExportFolder)
{
    preferences_.setText(QStringLiteral("export.naming"), QStringLiteral("sequence"));
    load();
    // The folder is really there beside "Export", so a prefix with "../escape/" that was used as
    // it stands would find a place to write to.
    ASSERT_TRUE(QDir().mkpath(root_.filePath(QStringLiteral("photos/escape"))));
    // Characters that do not belong in a file name become spaces, and leading dots and outer
    // spaces fall away: "../escape/x" turns into "escape x". When nothing is left, as with " .. ",
    // the name falls back to "Session". The counter runs on from row to row, hence 0001 to 0004.
    const struct {
        const char *prefix;
        const char *file;
    } cases[] = {
        {"Anna/Ben", "Anna Ben_0001.jpg"},
        {"../escape/x", "escape x_0002.jpg"},
        {"a:b*c?", "a b c_0003.jpg"},
        {" .. ", "Session_0004.jpg"},
    };
    const PhotoPtr shot = photo("a.jpg");
    QStringList expected;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prefix);
        service_.update({.prefix = QString::fromUtf8(c.prefix)});
        await(service_.exportPhotos({shot}, library_));
        EXPECT_FALSE(service_.lastError().has_value()) << service_.lastError()->toStdString();
        EXPECT_EQ(shot->exportedPath, QDir(exportFolder()).filePath(c.file));
        expected.append(c.file);
    }
    // The names were gathered in case order, while filesIn() returns them sorted.
    expected.sort();
    EXPECT_EQ(filesIn(exportFolder()), expected);
    EXPECT_TRUE(filesIn(root_.filePath(QStringLiteral("photos/escape"))).isEmpty());
}

TEST_F(ExportRun, AFailedWriteNamesTheFileAndTheReasonInTheAppLanguage)
{
    load();
    const PhotoPtr shot = photo("building.jpg");
    // The folder is made in advance, so the only step left to fail is writing the file.
    ASSERT_TRUE(QDir().mkpath(exportFolder()));
    // The language is set while the export runs, because the message is put into words when the
    // failure happens.
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    {
        FileSizeLimit full(64);
        await(service_.exportPhotos({shot}, library_));
    }
    // The language belongs to the whole process, so it is reset before an ASSERT can end the test
    // early and leave later tests in Vietnamese.
    l10n::Language::instance().resetForTesting();
    ASSERT_TRUE(service_.lastError().has_value());
    // The name appears twice: first as the photo that failed, then as the file that could not be
    // written. The reason is the system's own text for exceeding the file size limit.
    EXPECT_EQ(*service_.lastError(), QString::fromUtf8("building.jpg: Không ghi được building.jpg: ") +
                                         QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_TRUE(filesIn(exportFolder()).isEmpty()) << "no partial copy";
}

TEST_F(ExportRun, AFolderThatCannotBeMadeIsTheCallsError)
{
    load();
    QFile blocker(scratch(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = scratch(QStringLiteral("file/Export"));
    service_.update({.outputFolder = folder});
    // notices is counted from here on, after update(), so only the export call can raise it.
    int notices = 0;
    QObject::connect(&service_, &ExportService::changed, [&notices] { ++notices; });

    EXPECT_THROW(await(service_.exportPhotos({photo("one.jpg")}, library_)), FileSystemError);
    EXPECT_EQ(service_.lastError(), l10n::tr("Could not create the folder {path}", {{"path", folder}}));
    // At least one notice goes out, so a view that listens learns of the error even though no
    // photo was started.
    EXPECT_GE(notices, 1);
    EXPECT_EQ(service_.exportTotal(), 0);
}

TEST(ExportMemory, WhatCountsAsOutOfMemory)
{
    // The same failure arrives in three shapes: as the exception itself, as an Error that carries
    // only its text, and as OpenCV's message in an Error. The other rows guard against taking a
    // full disk, a missing engine or an unknown exception for a lack of memory.
    const struct {
        const char *name;
        std::exception_ptr error;
        bool outOfMemory;
    } cases[] = {
        {"a failed allocation here", std::make_exception_ptr(std::bad_alloc()), true},
        // A worker answers with the failure's text.
        {"a failed allocation in a worker", std::make_exception_ptr(Error(QString::fromUtf8(std::bad_alloc().what()))),
         true},
        {"OpenCV's allocation failure",
         std::make_exception_ptr(Error("OpenCV(4.6.0) alloc.cpp:73: error: (-4:Insufficient memory) Failed to allocate "
                                       "72000000 bytes in function 'OutOfMemoryError'")),
         true},
        {"a full disk", std::make_exception_ptr(FileSystemError("Could not write a.jpg: No space left on device")),
         false},
        {"no engine", std::make_exception_ptr(StateError("Engine not started")), false},
        {"something else", std::make_exception_ptr(std::runtime_error("bad")), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExportService::isOutOfMemory(c.error), c.outOfMemory) << c.name;
}

} // namespace
