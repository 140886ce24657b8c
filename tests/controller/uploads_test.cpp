// What of the working folder the controller sends to Drive, and the booth prints it composes.

#include "controller_fixture.h"

#include "base/errors.h"
#include "booth/core/argument_error.h"
#include "cloud/drive/drive_entry.h"
#include "cloud/drive/drive_uploader.h"
#include "engine/model/edited_key.h"
#include "engine/pool/engine_worker_pool.h"
#include "l10n/language.h"
#include "library/library.h"
#include "library/quality_filter.h"
#include "print/print_service.h"
#include "support/event_loop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

namespace lumivare::testing {
namespace {

// Runs an AppController on a folder of its own and checks which photos become pending, held back
// or queued for Drive, and which files a composed print leaves behind. start() writes the
// preferences first and then builds the controller, so each test chooses its upload kind,
// automatic upload, filter and finished keys there. Pictures are written to disk, added to the
// library and sometimes edited; the controller is then called and its Drive queue read back
// through queued(). Temporary files are steered into a folder the tests can list, so leftovers
// show up.
class Uploads : public ControllerFixture {
protected:
    // The workers have no models; exports, colour and quality checks still run.
    static void SetUpTestSuite() { await(EngineWorkerPool::start(std::nullopt)); }

    void SetUp() override
    {
        l10n::Language::instance().resetForTesting();
        // The tests compare English texts such as "No folder is open" and the "Strip" file names,
        // so the language must not depend on the machine. The instance is shared by the whole
        // process, which is why it is reset both before and after each test.
        l10n::Language::instance().set(l10n::AppLanguage::en);
        // The folder has to exist before TMPDIR points to it, because a temporary folder cannot be
        // created inside a missing parent. stripFolders() later lists this same place.
        QDir().mkpath(tempFolder());
        temporaryFolder_.set("TMPDIR", tempFolder());
    }
    void TearDown() override { l10n::Language::instance().resetForTesting(); }

    // A controller on its own folder: Drive's kind, automatic upload and finished keys as given,
    // the hold-back filter holding overexposed shots only.
    void start(const QString &what, bool autoUpload = false, bool filter = false, const QStringList &done = {})
    {
        // All preferences are set before make() and initialise(), so the controller starts up with
        // them rather than seeing them change.
        prefs_.setText(AppController::kWorkingFolderKey, folder());
        prefs_.setText("drive.what", what);
        prefs_.setTruth("drive.auto", autoUpload);
        prefs_.setTexts("drive.done", done);
        prefs_.setTruth("quality.enabled", filter);
        prefs_.setTexts("quality.checks", {"overexposed"});
        make(environment(&manualClock_));
        initialise();
    }

    QString folder() const { return temp_.filePath("shoot"); }
    QString inFolder(const QString &name) const { return QDir(folder()).filePath(name); }
    QString tempFolder() const { return temp_.filePath("tmp"); }
    QString printsFolder() const { return QDir(folder()).filePath(AppController::kPrintsFolder); }
    AppController &controller() { return *controller_; }
    Library &library() { return controller_->library(); }
    DriveUploader &drive() { return controller_->drive(); }

    // A controller started again on the same folder and preferences.
    void restart(const QString &what, bool autoUpload, bool filter, const QStringList &done)
    {
        // On the first call there is no controller yet and this part is skipped. Later the old
        // library's saves have to finish before a new controller opens the same folder, or the two
        // could work on the same data at once.
        if (controller_) {
            await(controller_->library().waitForSaves());
            controller_.reset();
            drainEvents();
        }
        start(what, autoUpload, filter, done);
    }

    // A detailed picture, or a white one that counts as overexposed.
    static void writeImage(const QString &path, bool white = false)
    {
        QImage image(160, 120, QImage::Format_RGB32);
        // The fixed seed gives the same pixels on every call and every run, so a quality check
        // cannot pass one time and fail the next.
        QRandomGenerator random(5);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // bounded() leaves out its upper end, so the grey values run from 40 to 214 and no
                // pixel is pure black or pure white. The white picture is 255 throughout.
                const int v = white ? 255 : int(random.bounded(40, 215));
                image.setPixel(x, y, qRgb(v, v, v));
            }
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(image.save(path, "JPEG", 95));
    }
    // Written and added on top of the library.
    PhotoPtr addPhoto(const QString &name, bool white = false)
    {
        // The picture must be on disk before it is added. Each new photo goes on top, so library
        // order is newest first, the reverse of the order of the calls.
        writeImage(inFolder(name), white);
        return library().add(inFolder(name), {.select = false});
    }
    PhotoPtr addEdited(const QString &name)
    {
        const PhotoPtr photo = addPhoto(name);
        // An exposure of 0.4 differs from the defaults, and that makes the photo count as edited.
        library().setAdjustments(*photo, photo->adjustments.copyWith({.exposure = 0.4}), "Exposure");
        return photo;
    }

    // The queue as (path, key) pairs; an original has no key.
    QList<std::pair<QString, QString>> queued()
    {
        QList<std::pair<QString, QString>> entries;
        for (const QString &text : drive().queue()) {
            const DriveEntry entry = DriveEntry::parse(text);
            entries.append({entry.path, entry.key.value_or(QString())});
        }
        return entries;
    }
    static QStringList pathsOf(const QList<PhotoPtr> &photos)
    {
        QStringList paths;
        for (const PhotoPtr &photo : photos)
            paths.append(photo->path);
        return paths;
    }
    QStringList stripFolders() const
    {
        return QDir(tempFolder()).entryList({"strip*"}, QDir::Dirs | QDir::NoDotAndDotDot);
    }
    bool stripFoldersGone() const
    {
        // Waits up to five seconds instead of looking once, so a folder that is removed shortly
        // after the awaited call has returned still counts as gone.
        return processEventsUntil([&] { return stripFolders().isEmpty(); }, 5000);
    }

    ScopedEnvironment temporaryFolder_;
};

// Uses one photo for each situation. edit-done.jpg has its edit uploaded but not its original, so
// it is pending among the originals alone. held.jpg is edited and would be in both lists, but the
// filter keeps it out of them. The expected lists run newest first, so edited.jpg comes before
// plain.jpg.
TEST_F(Uploads, PendingListsFollowTheKindTheFinishedKeysAndTheFilter)
{
    // The keys the uploader stored for finished uploads: an original's "name|size", an edit's key.
    const Adjustments edit = Adjustments::defaults().copyWith({.exposure = 0.4});
    // The files are written before the keys are computed, because an original's key contains the
    // size of the file on disk.
    for (const char *name : {"done.jpg", "edit-done.jpg", "plain.jpg", "edited.jpg", "held.jpg"})
        writeImage(inFolder(name));
    const QStringList done{DriveUploader::key(inFolder("done.jpg")),
                           editedKey(inFolder("edit-done.jpg"), edit.toJsonText())};
    const auto at = [&](const char *name) { return inFolder(name); };

    struct Case {
        const char *what;
        QStringList originals;
        QStringList edited;
    };
    const Case cases[] = {
        {"both", {at("edited.jpg"), at("plain.jpg"), at("edit-done.jpg")}, {at("edited.jpg")}},
        {"originals", {at("edited.jpg"), at("plain.jpg"), at("edit-done.jpg")}, {}},
        {"edited", {}, {at("edited.jpg")}},
    };
    for (const Case &c : cases) {
        // Automatic upload stays off, so the photos remain pending and are not queued as they are
        // added.
        restart(c.what, false, true, done);
        for (const char *name : {"done.jpg", "edit-done.jpg", "plain.jpg", "edited.jpg", "held.jpg"}) {
            const PhotoPtr photo = library().add(at(name), {.select = false});
            if (QString(name) != "done.jpg" && QString(name) != "plain.jpg")
                library().setAdjustments(*photo, edit, "Exposure");
        }
        // The result is set by hand and no check runs: the picture itself is not white. The stored
        // issue alone holds the photo back.
        library().setQuality(*library().photoAt(at("held.jpg")), {.issues = QualityIssues{QualityIssue::overexposed}});

        const AppController::PendingUploads pending = controller().pendingUploads();
        EXPECT_EQ(pathsOf(pending.originals), c.originals) << c.what;
        EXPECT_EQ(pathsOf(pending.edited), c.edited) << c.what;
        EXPECT_EQ(pathsOf(controller().heldBack()), QStringList{at("held.jpg")}) << c.what;
    }
}

// The pending lists and an upload by hand differ here. An unedited photo is not pending under the
// kind "edited", yet asking for that very photo queues its original, since there is no edit to
// send.
TEST_F(Uploads, KindEditedSendsTheOriginalOfAnUneditedPhoto)
{
    start("edited");
    const PhotoPtr photo = addPhoto("plain.jpg");
    const AppController::PendingUploads pending = controller().pendingUploads();
    EXPECT_TRUE(pending.originals.isEmpty());
    EXPECT_TRUE(pending.edited.isEmpty());

    await(controller().uploadPhoto(photo));
    EXPECT_EQ(queued(), (QList<std::pair<QString, QString>>{{photo->path, QString()}}));
    // Nothing was developed, so no export may be recorded for the photo.
    EXPECT_FALSE(photo->exportedPath.has_value());
}

TEST_F(Uploads, KindBothExportsAgainACopyThatWasDeleted)
{
    start("both");
    const PhotoPtr photo = addEdited("edited.jpg");
    const QString gone = inFolder("Export/old-copy.jpg");
    // The photo remembers an export whose file does not exist. A remembered path is therefore not
    // proof of a copy, and uploadPhoto() has to look at the disk before it queues anything.
    photo->exportedPath = gone;
    ASSERT_FALSE(QFileInfo::exists(gone));

    await(controller().uploadPhoto(photo));
    ASSERT_TRUE(photo->exportedPath.has_value());
    EXPECT_NE(*photo->exportedPath, gone);
    EXPECT_TRUE(QFileInfo::exists(*photo->exportedPath));
    // The original comes first without a key, then the fresh export under the key of the current
    // edit.
    EXPECT_EQ(queued(), (QList<std::pair<QString, QString>>{{photo->path, QString()},
                                                            {*photo->exportedPath, controller().editedKey(*photo)}}));
}

TEST_F(Uploads, UploadAllNowChecksUncheckedPhotosBeforeQueueing)
{
    start("both", false, true);
    const PhotoPtr oldest = addPhoto("oldest.jpg");
    const PhotoPtr white = addPhoto("white.jpg", true);
    const PhotoPtr edited = addEdited("edited.jpg");
    const PhotoPtr newest = addPhoto("newest.jpg");
    // A photo without a quality result is not held back, so queueing straight away would let the
    // white one through. That is why uploadAllNow() has to check first.
    ASSERT_TRUE(controller().heldBack().isEmpty()); // nothing checked yet

    await(controller().uploadAllNow());
    // A value is present even when the check found nothing wrong: an empty set of issues means
    // checked, no value means not checked yet.
    for (const PhotoPtr &photo : {oldest, white, edited, newest})
        EXPECT_TRUE(photo->issues.has_value()) << photo->fileName().toStdString();
    EXPECT_EQ(pathsOf(controller().heldBack()), QStringList{white->path});
    ASSERT_TRUE(edited->exportedPath.has_value());
    // The originals go in from oldest to newest, the reverse of the library order, and the edited
    // copies follow after all of them.
    EXPECT_EQ(queued(), (QList<std::pair<QString, QString>>{{oldest->path, QString()},
                                                            {edited->path, QString()},
                                                            {newest->path, QString()},
                                                            {*edited->exportedPath, controller().editedKey(*edited)}}));

    // Released by hand: marked, then queued.
    await(controller().uploadAnyway(white));
    EXPECT_TRUE(white->uploadAnyway);
    EXPECT_TRUE(controller().heldBack().isEmpty());
    EXPECT_EQ(queued().last(), (std::pair<QString, QString>{white->path, QString()}));
}

TEST_F(Uploads, StripsOfTheSameSecondGetNumberedNamesAndShareOnlyWhenAsked)
{
    // Automatic upload is on, so the empty queue further down comes from the last argument being
    // false and not from this setting.
    start("both", true);
    const QList<PhotoPtr> photos{addPhoto("a.jpg"), addEdited("b.jpg")};
    // The manual clock stands still, so all three strips of this test get the same stamp and have
    // to be told apart by a number.
    const QString stamp = manualClock_.now().toLocalTime().toString("yyyy-MM-dd HH.mm.ss");

    // Composed side by side: the names are taken exclusively.
    QCoro::Task<QString> first =
        controller().composeStripFor(photos, StripLayout::strip2x6x3, Qt::white, std::nullopt, std::nullopt, false);
    QCoro::Task<QString> second =
        controller().composeStripFor(photos, StripLayout::strip2x6x3, Qt::white, std::nullopt, std::nullopt, false);
    // A QCoro task starts running when it is called, so both strips are already under way before
    // the first one is awaited. Either may take the plain name first, hence the checks below look
    // for both names in no particular order.
    const QStringList written{await(std::move(first)), await(std::move(second))};
    const QStringList names{QFileInfo(written[0]).fileName(), QFileInfo(written[1]).fileName()};
    EXPECT_TRUE(names.contains("Strip " + stamp + ".jpg")) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains("Strip " + stamp + "-1.jpg")) << names.join(", ").toStdString();
    for (const QString &path : written) {
        EXPECT_EQ(QFileInfo(path).absolutePath(), printsFolder());
        EXPECT_FALSE(QImage(path).isNull());
    }
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_EQ(controller().printing().activeJobs(), 0);
    EXPECT_FALSE(controller().printing().lastError().has_value());
    EXPECT_TRUE(stripFoldersGone());

    // Shared: queued as an edited copy of the folder; the automatic print (no printer here)
    // fails on its own.
    controller().printing().update({.autoPrint = true});
    const QString shared =
        await(controller().composeStripFor(photos, StripLayout::strip2x6x3, Qt::white, "Hello", std::nullopt));
    // The two earlier strips still lie in the folder, so the plain name and "-1" are taken and
    // this one becomes "-2". Its queue key is "strip:" followed by the file name.
    EXPECT_EQ(QFileInfo(shared).fileName(), "Strip " + stamp + "-2.jpg");
    EXPECT_EQ(queued(), (QList<std::pair<QString, QString>>{{shared, "strip:Strip " + stamp + "-2.jpg"}}));
    // composeStripFor() has returned the path without throwing. The print failure arrives later
    // through lastError(), so a missing printer does not cost the finished strip or its upload.
    EXPECT_TRUE(processEventsUntil([&] { return controller().printing().lastError().has_value(); }));
    EXPECT_TRUE(stripFoldersGone());
}

TEST_F(Uploads, SheetFailuresWriteNothingAndLeaveNoTemporaryFolder)
{
    start("both", true);
    const PhotoPtr photo = addPhoto("a.jpg");

    SlotFrame frame;
    frame.id = "12";
    frame.width = 600;
    frame.height = 400;
    frame.slotRects = {QRectF(10, 10, 200, 150)};
    // The frame has just a web address for its picture and no file on this computer, so composing
    // has to stop with an error.
    frame.imageUrl = "http://127.0.0.1:9/frame.png";
    try {
        await(controller().composeSlotFrameFor({photo}, frame, std::nullopt));
        ADD_FAILURE() << "composed on a frame that is not here";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), "The frame is not on this computer");
    }
    // A prints folder that does not exist also lists as empty, so this holds whether or not the
    // folder was made before the failure.
    EXPECT_TRUE(QDir(printsFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(stripFoldersGone());

    try {
        // An empty photo list is refused as a bad argument that names "photos", unlike the missing
        // frame, which is a matter of state.
        await(controller().composeStripFor({}, StripLayout::single4x6, Qt::white, std::nullopt, std::nullopt));
        ADD_FAILURE() << "composed without photos";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.argument(), "photos");
        EXPECT_EQ(error.message(), "No photos");
    }
    EXPECT_TRUE(queued().isEmpty());
}

TEST_F(Uploads, SheetNeedsAnOpenFolder)
{
    make(environment(&manualClock_)); // not started: no folder open
    // The picture is never written to disk. The error is still about the folder, so that check
    // comes before any photo is read.
    const PhotoPtr photo = controller().library().add(temp_.filePath("loose.jpg"), {.select = false});
    try {
        await(controller().composeStripFor({photo}, StripLayout::single4x6, Qt::white, std::nullopt, std::nullopt));
        ADD_FAILURE() << "composed without a folder";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), "No folder is open");
    }
}

} // namespace
} // namespace lumivare::testing
