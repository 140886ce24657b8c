// The Drive upload queue: what is queued, how entries are stored and read, routing, light copies
// and the restart.
#include "drive/drive_rig.h"

#include "cloud/drive/drive_entry.h"
#include "engine/light_copies/light_copy.h"

#include <QImage>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// Follows entries through a DriveUploader: queued, stored as text in the preferences, read back by
// DriveEntry, routed to a target, uploaded by a fake transport and remembered by key. load() takes
// over the stored queue and finished keys, so tests prepare the preferences before it. Without an
// account entries stay waiting, which lets a test inspect the queue. With one, the transport
// finishes inside the call that queued the file, so its jobs can be read straight away, except
// where a light copy has to be made first.
class DriveQueueTest : public DriveRig {};

TEST_F(DriveQueueTest, QueuesAnOriginalOnceAndAgainOnlyWhenItsLengthChanged)
{
    auto uploader = make();
    load(*uploader);
    const QString shot = file("s1/a.jpg", 2048);
    uploader->enqueue(shot);
    uploader->enqueue(shot);
    // Without routing the entry is the bare path; without a sign-in it waits.
    EXPECT_EQ(uploader->queue(), QStringList{shot});
    EXPECT_EQ(uploader->stateOf(shot), UploadState::waiting);
    EXPECT_EQ(preferences.texts("drive.queue"), QStringList{shot});

    // Uploaded before, under the folder-qualified key: nothing more.
    auto again = make();
    // The first uploader left the photo in the stored queue. It is emptied so that the finished
    // key is the one thing that can stop the photo below.
    preferences.setTexts("drive.queue", {});
    preferences.setTexts("drive.done", {qualified(folder("s1"), "a.jpg|2048")});
    load(*again);
    again->enqueue(shot);
    EXPECT_TRUE(again->queue().isEmpty());
    EXPECT_EQ(again->stateOf(shot), UploadState::done);
    // The key holds the length, so the same path now stands for "a.jpg|4096", which is not among
    // the finished keys.
    file("s1/a.jpg", 4096);
    again->enqueue(shot);
    EXPECT_EQ(again->queue().size(), 1);
}

TEST_F(DriveQueueTest, QueuesAnEditedCopyOncePerKeyUnlessForced)
{
    auto uploader = make();
    load(*uploader);
    const QString photo = file("s1/a.jpg");
    const QString copy = file("s1/edited/a.jpg");
    // The key comes from the photo and the text of its adjustments, not from the exported file, so
    // exposure 0.5 and 0.6 give two keys for the same copy.
    const QString key = DriveUploader::editedKey(photo, R"({"exposure":0.5})");
    uploader->enqueueEdited(copy, key, photo);
    uploader->enqueueEdited(copy, key, photo);
    ASSERT_EQ(uploader->queue().size(), 1);
    // The stored text is compared letter by letter, so the order of the fields matters as well.
    // "s" and "d" hold the name and folder of the photo, not of the copy. The three values are
    // filled in one pass, so a percent sign in a path does no harm.
    EXPECT_EQ(uploader->queue().front(),
              QString(R"({"k":"%1","p":"%2","s":"a.jpg","d":"%3","r":false})").arg(key, copy, folder("s1")));
    EXPECT_EQ(uploader->editedStateOf(photo, key), UploadState::waiting);
    EXPECT_EQ(uploader->stateOf(photo), UploadState::waiting); // its edited copy waits

    uploader->enqueueEdited(copy, key, photo, /*force=*/true, /*replace=*/true);
    // Force gets past the check for a key that is already queued, and the entry is added beside
    // the first one instead of taking its place.
    ASSERT_EQ(uploader->queue().size(), 2);
    EXPECT_TRUE(DriveEntry::parse(uploader->queue().back()).replace);
    // A new edit is a new key.
    uploader->enqueueEdited(copy, DriveUploader::editedKey(photo, R"({"exposure":0.6})"), photo);
    EXPECT_EQ(uploader->queue().size(), 3);
}

TEST_F(DriveQueueTest, APhotoIsUploadingWhileItsEditedCopyIsOnItsWay)
{
    auto uploader = make(/*desktop=*/true);
    load(*uploader);
    const QString photo = file("s1/a.jpg");
    const QString other = file("s2/a.jpg");
    std::vector<std::pair<UploadState, UploadState>> seen;
    double progress = 0;
    // The upload is over before enqueueEdited() returns, so the uploading state can be seen only
    // from inside the transport. The values are collected here and checked afterwards.
    transport.onUpload = [&](const DriveUploadJob &) {
        seen.emplace_back(uploader->stateOf(photo), uploader->stateOf(other));
        progress = uploader->progress();
    };
    uploader->enqueueEdited(file("s1/edited/a_edit.jpg"), "e:a.jpg|5", photo);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, UploadState::uploading);
    EXPECT_EQ(seen[0].second, UploadState::none); // the same name in another folder is another photo
    EXPECT_EQ(progress, 0.5);
    EXPECT_EQ(uploader->editedStateOf(photo, "e:a.jpg|5"), UploadState::done);
    // The finished key is tied to the photo's folder, so the same key for the photo of that name
    // in "s2" does not count as uploaded.
    EXPECT_EQ(uploader->editedStateOf(other, "e:a.jpg|5"), UploadState::none);
    EXPECT_TRUE(uploader->hasEditedCopy(photo));
    EXPECT_FALSE(uploader->hasEditedCopy(other));
}

TEST_F(DriveQueueTest, ReadsEveryStoredFormOfAnEntry)
{
    struct Case {
        const char *text;
        const char *path;
        std::optional<QString> key;
        std::optional<QString> photo;
        bool replace;
        bool small;
        bool targeted;
    };
    // Three forms occur: a bare path, a key and a path parted by a line break, and a JSON object.
    // The third row starts like a key but has no line break, so the whole text is taken as the
    // path.
    const Case cases[] = {
        {"/p/a.jpg", "/p/a.jpg", {}, {}, false, false, false},
        {"e:a.jpg|1f\n/p/e/a.jpg", "/p/e/a.jpg", "e:a.jpg|1f", {}, false, false, false},
        {"e:no-line-break", "e:no-line-break", {}, {}, false, false, false},
        {R"({"p":"/p/a.jpg","t":{"id":"f","n":"A1"}})", "/p/a.jpg", {}, {}, false, false, true},
        {R"({"p":"/l/o_a.jpg","l":1,"t":{"id":"f","n":null}})", "/l/o_a.jpg", {}, {}, false, true, true},
        {R"({"k":"e:a.jpg|2","p":"/p/e/a.jpg","s":"a.jpg","r":true})", "/p/e/a.jpg", "e:a.jpg|2", "a.jpg", true, false,
         false},
        // Only the literal true replaces, only the number 1 marks a light copy, only an object is a target.
        {R"({"k":"e:a.jpg|2","p":"/p/e/a.jpg","s":"a.jpg","r":"true","l":"1","t":"f"})", "/p/e/a.jpg", "e:a.jpg|2",
         "a.jpg", false, false, false},
        // A damaged target does not lose the file.
        {R"({"p":"/p/a.jpg","t":{"id":5}})", "/p/a.jpg", {}, {}, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const DriveEntry entry = DriveEntry::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(entry.path, c.path);
        EXPECT_EQ(entry.key, c.key);
        EXPECT_EQ(entry.photo, c.photo);
        EXPECT_EQ(entry.replace, c.replace);
        EXPECT_EQ(entry.small, c.small);
        EXPECT_EQ(entry.target.has_value(), c.targeted);
    }
}

TEST_F(DriveQueueTest, UploadsAnEntryOfTheEarlierEditedFormAsAnEditedCopy)
{
    const QString copy = file("s1/edited/a.jpg");
    // Stored before load(), which starts uploading by itself as the desktop account is there. This
    // old form names neither the photo nor its folder.
    preferences.setTexts("drive.queue", {"e:a.jpg|1f\n" + copy});
    auto uploader = make(/*desktop=*/true);
    load(*uploader);
    ASSERT_EQ(transport.jobs.size(), 1u);
    EXPECT_TRUE(transport.jobs[0].edited);
    // The old form cannot ask for a replacement, so the copy goes up as a new file.
    EXPECT_FALSE(transport.jobs[0].replaceId.has_value());
    EXPECT_TRUE(uploader->queue().isEmpty());
    // Without a folder it is remembered by its key alone, which counts in every folder.
    EXPECT_TRUE(uploader->doneKeys().contains("e:a.jpg|1f"));
    EXPECT_TRUE(uploader->isEditUploaded(file("s2/a.jpg"), "e:a.jpg|1f"));
}

TEST_F(DriveQueueTest, RoutesByFolderThenByRouterAndSkipsWhatNoneClaims)
{
    auto uploader = make();
    load(*uploader);
    uploader->setRoute(folder("order"), kioskTarget("A1"));
    const QString inOrder = file("order/a.jpg");
    const QString elsewhere = file("other/b.jpg");
    uploader->enqueue(inOrder);
    // Without any route every file is queued as a bare path. Once a route is set, a file that no
    // route or router claims is left out altogether.
    uploader->enqueue(elsewhere); // routing is set up and nothing claims it
    ASSERT_EQ(uploader->queue().size(), 1);
    EXPECT_EQ(DriveEntry::parse(uploader->queue()[0]).target, kioskTarget("A1"));
    EXPECT_EQ(uploader->stateOf(elsewhere), UploadState::none);

    int asked = 0;
    uploader->setRouter([&](const QString &path) -> std::optional<DriveTarget> {
        ++asked;
        if (QFileInfo(path).fileName() != "c.jpg")
            return std::nullopt;
        DriveTarget session;
        session.id = "session";
        session.name = "Session";
        return session;
    });
    uploader->enqueue(elsewhere);
    uploader->enqueue(file("other/c.jpg"));
    // One question for each of the two files outside the routed folder: b.jpg is turned down and
    // skipped, c.jpg is claimed.
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(uploader->queue().size(), 2);
    // Just the id and the name of the target are written, as the session target sets nothing else.
    EXPECT_EQ(uploader->queue()[1],
              QString(R"({"p":"%1","t":{"id":"session","n":"Session"}})").arg(folder("other/c.jpg")));
    // The photo's folder decides for an edited copy, not the copy's own.
    uploader->enqueueEdited(file("elsewhere/e.jpg"), "e:a.jpg|1", inOrder);
    ASSERT_EQ(uploader->queue().size(), 3);
    EXPECT_EQ(DriveEntry::parse(uploader->queue()[2]).target, kioskTarget("A1"));
}

TEST_F(DriveQueueTest, UploadsTheLightCopyFirstAndDeletesItAfter)
{
    const QString lightFolder = folder("light");
    // The source is taken by value, so the coroutine owns it while it waits; a reference could
    // outlive the caller's string.
    auto copier = [lightFolder](QString source, bool edited) -> QCoro::Task<std::optional<QString>> {
        QCoro::Task<std::optional<QString>> making =
            LightCopy::make(source, lightFolder + "/" + LightCopy::nameFor(source, edited));
        const std::optional<QString> made = co_await making;
        co_return made;
    };
    auto uploader = make(false, copier);
    uploader->setAccount("kiosk", kioskAccount());
    load(*uploader);
    uploader->setRoute(folder("order"), kioskTarget("A1", "pv"));
    const QString shot = dir.filePath("order/DSCF0001.JPG");
    QDir().mkpath(folder("order"));
    // A real JPEG is needed here, because the light copy is made by reading the picture.
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(shot, "JPEG"));

    uploader->enqueue(shot);
    uploader->enqueue(shot); // while its light copy is made
    // The light copy is made in the background, so unlike in the other tests the uploads are not
    // finished when enqueue() returns. Two jobs in all show that the second call added nothing.
    ASSERT_TRUE(processEventsUntil([&] { return transport.jobs.size() == 2 && uploader->queue().isEmpty(); }));
    drainEvents();
    EXPECT_EQ(transport.names(), (QStringList{"o_dscf0001.jpg", "DSCF0001.JPG"}));
    EXPECT_TRUE(transport.jobs[0].small);
    EXPECT_FALSE(transport.jobs[1].small);
    EXPECT_FALSE(QFileInfo::exists(transport.jobs[0].path));
    // The size of the light copy is not known in advance, so the key is matched up to the bar. A
    // size of 0 is ruled out: that is what a deleted file would report, so the key must be formed
    // while the copy still exists.
    const QString lightKey = qualified(lightFolder, "o_dscf0001.jpg|");
    EXPECT_TRUE(std::any_of(uploader->doneKeys().begin(), uploader->doneKeys().end(),
                            [&](const QString &key) { return key.startsWith(lightKey) && key != lightKey + "0"; }));
    EXPECT_TRUE(uploader->isUploaded(shot));
    EXPECT_EQ(uploader->stateOf(shot), UploadState::done);
}

TEST_F(DriveQueueTest, AQueueSavedBeforeARestartIsFinishedByTheNextRun)
{
    const QString a = file("order/a.jpg");
    const QString b = file("order/b.jpg");
    {
        auto first = make();
        load(*first);
        first->setRoute(folder("order"), kioskTarget("A1"));
        first->enqueue(a);
        first->enqueue(b); // the kiosk account is not registered: both wait
        EXPECT_EQ(first->stateOf(b), UploadState::waiting);
    }
    // Empties the record so that the names below belong to the second run alone.
    transport.jobs.clear();
    auto second = make();
    // The account is registered before load(), so the stored entries can go up as soon as they are
    // read. No route is set on this uploader: the target was stored with each entry and comes back
    // with it.
    second->setAccount("kiosk", kioskAccount());
    second->enqueue(file("order/dropped.jpg")); // queued before load: replaced by the stored queue
    load(*second);
    EXPECT_EQ(transport.names(), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_TRUE(second->queue().isEmpty());
    EXPECT_EQ(preferences.texts("drive.queue"), QStringList());
    // The Drive id is kept under the same folder-qualified key as the finished upload, here with
    // the test file's length of 100.
    EXPECT_EQ(second->originalIds().value(qualified(folder("order"), "a.jpg|100")), "id-a.jpg");
    EXPECT_EQ(second->stateOf(a), UploadState::done);
}

TEST_F(DriveQueueTest, SameNamedPhotosOfTwoSessionsAreBothUploaded)
{
    auto uploader = make(/*desktop=*/true);
    load(*uploader);
    const QString first = file("session 1/DSCF0001.JPG", 500);
    const QString second = file("session 2/DSCF0001.JPG", 500);
    const QByteArray look = R"({"look":"film"})";
    // All four uploads have the same name, so the ids are handed out in order: original and edited
    // copy of the first photo, then those of the second. Each lambda copies its own id, since the
    // loop variable changes.
    for (const char *id : {"o1", "e1", "o2", "e2"})
        transport.script["DSCF0001.JPG"].push_back([id] { return std::optional<QString>(id); });
    for (const QString &photo : {first, second}) {
        uploader->enqueue(photo);
        const QString copy = file(QFileInfo(photo).dir().dirName() + "/edited/DSCF0001.JPG");
        uploader->enqueueEdited(copy, DriveUploader::editedKey(photo, look), photo, false, true);
    }
    EXPECT_EQ(transport.names(), (QStringList{"DSCF0001.JPG", "DSCF0001.JPG", "DSCF0001.JPG", "DSCF0001.JPG"}));
    // One id for each photo. Kept by file name alone, the second would have overwritten the first.
    EXPECT_EQ(uploader->editedIds().size(), 2);
    // The second session's edited copy does not replace the first session's Drive file.
    EXPECT_FALSE(transport.jobs[3].replaceId.has_value());
    // A new edit of the first photo replaces that photo's own edited copy.
    uploader->enqueueEdited(file("session 1/edited/DSCF0001.JPG"), DriveUploader::editedKey(first, "{}"), first, false,
                            true);
    ASSERT_EQ(transport.jobs.size(), 5u);
    // The id is "e1" although "e2" was the latest edited copy of that name, so the lookup goes by
    // photo and not by the last upload.
    EXPECT_EQ(transport.jobs[4].replaceId, QString("e1"));

    // An identity stored before folders were known still counts in every folder.
    const QString third = file("session 3/DSCF0001.JPG", 500);
    preferences.setTexts("drive.done", {"DSCF0001.JPG|500"});
    auto later = make(true);
    load(*later);
    later->enqueue(third);
    // The stored key has no folder, so it matches a photo of that name and length in "session 3"
    // too, and nothing is queued.
    EXPECT_TRUE(later->queue().isEmpty());
    EXPECT_EQ(transport.jobs.size(), 5u);
}

TEST(DriveEntryTest, AnUploadSessionIsKeptWithEveryFormOfEntryAndThroughAMove)
{
    DriveTarget moved;
    moved.id = "folder-new";
    moved.account = "kiosk";
    const DriveUploadSession session{"https://upload.example/s?upload_id=7", 2048};
    struct Case {
        const char *what;
        QString text;
    };
    const std::vector<Case> cases{
        {"bare path", "/p/order/a.jpg"},
        {"earlier edited form", "e:a.jpg|1f\n/p/edited/a.jpg"},
        {"object", R"({"k":"e:a.jpg|1f","p":"/p/edited/a.jpg","s":"a.jpg","d":"/p","r":true,"t":{"id":"x","n":"A1"}})"},
    };
    for (const Case &c : cases) {
        const DriveEntry before = DriveEntry::parse(c.text);
        // A bare path has no room for a session, so the text has to change its form. For that
        // reason the parsed fields are compared with those from before, and not the texts.
        const QString kept = DriveEntry::withSession(c.text, session);
        const DriveEntry with = DriveEntry::parse(kept);
        EXPECT_EQ(with.session, session) << c.what;
        EXPECT_EQ(with.path, before.path) << c.what;
        EXPECT_EQ(with.key, before.key) << c.what;
        EXPECT_EQ(with.photo, before.photo) << c.what;
        EXPECT_EQ(with.replace, before.replace) << c.what;
        EXPECT_EQ(with.target, before.target) << c.what;
        // Changing the target must leave the session and the path alone. The object form already
        // has a target "x", which is replaced; the other two gain one.
        const DriveEntry relocated = DriveEntry::parse(DriveEntry::withTarget(kept, moved));
        EXPECT_EQ(relocated.session, session) << c.what;
        EXPECT_EQ(relocated.target, moved) << c.what;
        EXPECT_EQ(relocated.path, before.path) << c.what;
        // Passing no session takes a stored one out again.
        EXPECT_FALSE(DriveEntry::parse(DriveEntry::withSession(kept, std::nullopt)).session) << c.what;
    }
}

} // namespace
