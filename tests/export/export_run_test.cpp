// Export calls: naming, the queue of calls, the hook after each written copy.
#include "export_fixture.h"
#include "support/event_loop.h"

#include <QFile>
#include <QFileInfo>

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <vector>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

class ExportRun : public ExportFixture {};

TEST_F(ExportRun, SequenceNamesTakeTheCounterEvenWhenAPhotoFails)
{
    preferences_.setText(QStringLiteral("export.naming"), QStringLiteral("sequence"));
    preferences_.setInteger(QStringLiteral("export.sequence"), 7);
    load();

    await(service_.exportPhotos({photo("a.jpg"), brokenPhoto("b.jpg"), photo("c.jpg")}, library_));

    EXPECT_EQ(filesIn(exportFolder()), (QStringList{"Session_0007.jpg", "Session_0009.jpg"}));
    EXPECT_EQ(preferences_.integer(QStringLiteral("export.sequence")), 10);
    EXPECT_EQ(service_.nextSequence(), 10);
    ASSERT_TRUE(service_.lastError().has_value());
    EXPECT_TRUE(service_.lastError()->startsWith(QStringLiteral("b.jpg: "))) << service_.lastError()->toStdString();
    EXPECT_EQ(service_.exportTotal(), 0);
    EXPECT_EQ(service_.exportDone(), 0);
}

TEST_F(ExportRun, OriginalNamesNeverOverwriteAnEarlierCopy)
{
    load();
    const PhotoPtr shot = photo("IMG_1.jpg");

    await(service_.exportPhotos({shot}, library_));
    await(service_.exportPhotos({shot}, library_));

    EXPECT_EQ(filesIn(exportFolder()), (QStringList{"IMG_1-1.jpg", "IMG_1.jpg"}));
    EXPECT_EQ(shot->exportedPath, exportFolder() + QStringLiteral("/IMG_1-1.jpg"));
    EXPECT_EQ(cv::imread((exportFolder() + QStringLiteral("/IMG_1.jpg")).toStdString()).size(), cv::Size(64, 48));
    // "original" is still the naming: the counter is saved but does not move.
    EXPECT_EQ(preferences_.integer(QStringLiteral("export.sequence")), 1);
}

TEST_F(ExportRun, QueuedCallsRunOneAfterAnotherAndAFailureDoesNotStopTheNext)
{
    load();
    int mostCounted = 0;
    QObject::connect(&service_, &ExportService::changed, [&] { mostCounted = std::max(mostCounted, service_.exportTotal()); });

    auto first = service_.exportPhotos({photo("one.jpg")}, library_);
    auto second = service_.exportPhotos({brokenPhoto("two.jpg")}, library_);
    auto third = service_.exportPhotos({photo("three.jpg")}, library_);
    await(std::move(first));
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
    service_.setOnEditedSaved([&](const PhotoPtr &photo, const QString &path, bool replace, bool force) {
        EXPECT_FALSE(QFileInfo::exists(ExportService::tracePath())); // the photo is done
        calls.push_back({photo, path, replace, force});
    });
    const PhotoPtr good = photo("good.jpg");
    const PhotoPtr bad = brokenPhoto("bad.jpg");
    const PhotoPtr edited = photo("edited.jpg");
    edited->adjustments = Adjustments{.exposure = 0.5};
    int libraryNotices = 0;
    QObject::connect(&library_, &Library::changed, [&] { ++libraryNotices; });

    await(service_.exportPhotos({good, bad, edited}, library_));

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].photo, good);
    EXPECT_EQ(calls[0].path, exportFolder() + QStringLiteral("/good.jpg"));
    EXPECT_EQ(calls[1].photo, edited);
    EXPECT_EQ(calls[1].path, exportFolder() + QStringLiteral("/edited.jpg"));
    for (const Call &call : calls) {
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
    QFile blocker(scratch(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    service_.update({.outputFolder = scratch(QStringLiteral("file/Export"))});
    auto blocked = service_.exportPhotos({photo("one.jpg")}, library_);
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
    EXPECT_EQ(service_.folderFor(library_), exportFolder());
    service_.update({.outputFolder = scratch(QStringLiteral("elsewhere"))});
    EXPECT_EQ(service_.folderFor(library_), scratch(QStringLiteral("elsewhere")));
    EXPECT_EQ(preferences_.text(QStringLiteral("export.folder")), scratch(QStringLiteral("elsewhere")));
    service_.useDefaultFolder();
    EXPECT_FALSE(preferences_.contains(QStringLiteral("export.folder")));
    EXPECT_EQ(Library(clock_).root(), std::nullopt);
    EXPECT_EQ(service_.folderFor(Library(clock_)), QStringLiteral("./Export"));
}

} // namespace
