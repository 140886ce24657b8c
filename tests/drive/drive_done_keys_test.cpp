// The set of uploaded files: kept in a file of its own beside the preferences, written once a
// while off the UI thread rather than into the preferences after every upload.
#include "drive/drive_rig.h"

#include "cloud/drive/drive_done_keys.h"

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

class DriveDoneKeysTest : public DriveRig {
protected:
    QString doneFile() const { return DriveDoneKeys::filePathFor(preferences.filePath()); }
    QStringList storedKeys() const { return Preferences(doneFile()).texts("drive.done").value_or(QStringList()); }

    // An uploader with the studio account whose queue has gone up.
    std::unique_ptr<DriveUploader> uploaded(const QStringList &names)
    {
        auto uploader = make();
        uploader->setRoute(folder("order"), kioskTarget("A1"));
        uploader->setAccount("kiosk", kioskAccount());
        load(*uploader);
        for (const QString &name : names)
            uploader->enqueue(file("order/" + name));
        EXPECT_TRUE(uploader->queue().isEmpty());
        return uploader;
    }
};

TEST_F(DriveDoneKeysTest, UploadsOfOneMomentAreWrittenOnceInTheirOwnFile)
{
    auto uploader = uploaded({"a.jpg", "b.jpg", "c.jpg"});
    EXPECT_EQ(uploader->doneKeys().size(), 3);
    preferences.sync();
    EXPECT_FALSE(preferences.contains("drive.done"));
    EXPECT_FALSE(QFileInfo::exists(doneFile())); // nothing yet: the uploads of the moment gather

    clock.advance(DriveDoneKeys::kSaveDelay);
    ASSERT_TRUE(processEventsUntil([&] { return uploader->done().saved(); }));
    const QStringList expected{qualified(folder("order"), "a.jpg|100"), qualified(folder("order"), "b.jpg|100"),
                               qualified(folder("order"), "c.jpg|100")};
    EXPECT_EQ(storedKeys(), expected);
    EXPECT_FALSE(Preferences(preferences.filePath()).contains("drive.done"));

    // The next start knows them.
    auto next = make();
    load(*next);
    EXPECT_EQ(next->stateOf(folder("order") + "/b.jpg"), UploadState::done);
    next->enqueue(folder("order") + "/b.jpg");
    EXPECT_TRUE(next->queue().isEmpty());
}

TEST_F(DriveDoneKeysTest, KeysNotWrittenYetAreWrittenWhenTheUploaderGoes)
{
    uploaded({"a.jpg"}).reset();
    EXPECT_EQ(storedKeys(), QStringList{qualified(folder("order"), "a.jpg|100")});
}

TEST_F(DriveDoneKeysTest, KeysOfTheEarlierPlaceMoveOnlyOnceTheFileHoldsThem)
{
    struct Case {
        const char *what;
        bool writable;
    };
    for (const Case c : {Case{"written", true}, Case{"not written", false}}) {
        QFile::remove(doneFile());
        QDir(doneFile()).removeRecursively();
        if (!c.writable)
            QDir().mkpath(doneFile()); // a folder in the file's place
        preferences.setTexts("drive.done", {"old.jpg|7"});
        {
            auto uploader = make();
            load(*uploader);
            EXPECT_TRUE(uploader->doneKeys().contains("old.jpg|7")) << c.what;
            EXPECT_EQ(preferences.contains("drive.done"), !c.writable) << c.what;
        }
        EXPECT_EQ(storedKeys(), c.writable ? QStringList{"old.jpg|7"} : QStringList()) << c.what;
    }
}

} // namespace
