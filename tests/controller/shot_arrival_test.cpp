// New camera files on the shot stream: names, first edits, the sample shot of the kiosk and
// what a shot sets off (hold-back, export, Drive).

#include "controller_fixture.h"

#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "camera/tether_settings.h"
#include "cloud/drive/drive_entry.h"
#include "cloud/drive/drive_uploader.h"
#include "engine/pool/engine_worker_pool.h"
#include "export/export_service.h"
#include "library/library.h"
#include "library/quality_filter.h"
#include "support/event_loop.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

using namespace std::chrono_literals;

namespace lumivare::testing {
namespace {

// Sends camera files through the shot stream of a running controller and checks where each one
// ends up. The helpers write a file into the working folder, announce it through the fake camera
// host and let the event loop run until the effect shows. An image becomes a library photo with a
// first edit, unless a pending sample claims it, and may then be checked, exported and queued for
// Drive. The engine pool is started once for the suite; tests about time limits hand in a manual
// clock.
class ShotArrival : public ControllerFixture {
protected:
    static void SetUpTestSuite() { await(EngineWorkerPool::start(std::nullopt)); }

    // A controller started on a folder of its own, with the hold-back filter as given.
    void start(bool qualityFilter, Clock *clock = nullptr)
    {
        // Both preferences are written before the controller is made, so it starts with them.
        // Tests that need further preferences set them before calling start().
        prefs_.setText(AppController::kWorkingFolderKey, folder());
        prefs_.setTruth("quality.enabled", qualityFilter);
        make(environment(clock));
        initialise();
    }
    QString folder() const { return temp_.filePath("shoot"); }
    QString inFolder(const QString &name) const { return QDir(folder()).filePath(name); }

    // Writes the camera file and announces it; waits until the library holds one photo more.
    PhotoPtr shoot(const QString &name, bool dark = false)
    {
        // Must be read before the event is sent: with a later count the new photo might already be
        // included and the wait would run into its limit.
        const qsizetype before = controller_->library().photos().size();
        writeShot(inFolder(name), dark);
        cameraHost_.sendShot(inFolder(name));
        const bool added = processEventsUntil([&] { return controller_->library().photos().size() > before; }, 10000);
        EXPECT_TRUE(added) << name.toStdString();
        // The new shot is expected at the front of the list. On a timeout the result is null, so
        // callers assert it before they use the photo.
        return added ? controller_->library().photos().first() : nullptr;
    }
    // A detailed picture the quality check passes, or a dark one it holds back.
    static void writeShot(const QString &path, bool dark)
    {
        QImage image(320, 240, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // bounded() leaves out its upper limit, so the bright picture holds values from 40
                // to 214. The dark one is 2 everywhere and has no detail at all.
                const int v = dark ? 2 : int(random.bounded(40, 215));
                image.setPixel(x, y, qRgb(v, v, v));
            }
        QDir().mkpath(QFileInfo(path).absolutePath());
        // A failed ASSERT returns from this helper only. The calling test goes on and then fails
        // at its own wait.
        ASSERT_TRUE(image.save(path, "JPEG", 95));
    }
    // For files that do not become photos. There is no library growth to wait for, so it drains
    // the event loop instead, and the checks that follow see the settled state.
    void sendFile(const QString &name)
    {
        QFile file(inFolder(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("raw");
        file.close();
        cameraHost_.sendShot(inFolder(name));
        drainEvents();
    }
};

TEST_F(ShotArrival, TheFirstEditFollowsTheNextEffectSetting)
{
    start(false);
    struct Case {
        const char *name;
        TetherNextEffect next;
        bool withPrevious;
        bool mirror;
        double exposure;
        bool flipped;
        std::optional<QString> look;
        double intensity;
    };
    const Case cases[] = {
        {"none", TetherNextEffect::none, true, false, 0.0, false, std::nullopt, 1.0},
        {"sync previous", TetherNextEffect::syncPrevious, true, false, 0.5, true, "film", 0.6},
        {"sync previous, mirrored: the flip is set, not toggled", TetherNextEffect::syncPrevious, true, true, 0.5, true,
         "film", 0.6},
        {"sync previous, empty library", TetherNextEffect::syncPrevious, false, false, 0.0, false, std::nullopt, 1.0},
        {"auto look while automatic looks are off", TetherNextEffect::look, true, false, 0.0, false, std::nullopt, 1.0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy of the list, so the loop does not depend on the library's own list
        // staying as it is while files disappear. Deleting and reopening leaves the library empty;
        // a photo left over would serve as the previous shot of the next case.
        for (const PhotoPtr &photo : QList<PhotoPtr>(controller_->library().photos()))
            QFile::remove(photo->path);
        await(controller_->openFolder(folder()));
        ASSERT_TRUE(controller_->library().photos().isEmpty());
        if (c.withPrevious) {
            const QString previous = inFolder(QStringLiteral("prev-%1.jpg").arg(n));
            writeShot(previous, false);
            // The previous photo has the liquify flag set on purpose: exposure, flip, look and
            // intensity are taken over, and the flag must not be.
            controller_->library().add(previous, {.adjustments = Adjustments::defaults().copyWith(
                                                      {.exposure = 0.5, .flipHorizontal = true, .liquify = true}),
                                                  .intensity = 0.6,
                                                  .lookId = QStringLiteral("film")});
        }
        controller_->tether().update({.nextEffect = c.next});
        controller_->tether().setMirror(c.mirror);

        // The counter rises here, after the previous photo was named: the first case uses
        // prev-0.jpg and IMG_1.JPG, the second prev-1.jpg and IMG_2.JPG. No name comes back in a
        // later case.
        const PhotoPtr photo = shoot(QStringLiteral("IMG_%1.JPG").arg(++n));
        ASSERT_TRUE(photo);
        EXPECT_DOUBLE_EQ(photo->adjustments.exposure, c.exposure);
        // In the mirrored case the previous photo is already flipped. Toggling would turn true
        // into false; the expected true shows that mirroring sets the flag.
        EXPECT_EQ(photo->adjustments.flipHorizontal, c.flipped);
        EXPECT_FALSE(photo->adjustments.liquify) << "a liquify field belongs to one photo";
        EXPECT_EQ(photo->lookId, c.look);
        EXPECT_DOUBLE_EQ(photo->intensity, c.intensity);
        EXPECT_EQ(controller_->library().selectedPath(), photo->path) << "locate latest selects the new photo";
    }
}

TEST_F(ShotArrival, SequenceNamesNeverReplaceAFileAlreadyThere)
{
    prefs_.setText("tether.naming", "customSequence");
    // A custom name of blanks counts as no name and gives way to "Session". With the counter at 7,
    // padded to four digits, the first shot becomes Session_0007.JPG.
    prefs_.setText("tether.custom", "   ");
    prefs_.setInteger("tether.sequence", 7);
    start(false);

    PhotoPtr first = shoot("IMG.JPG");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->path, inFolder("Session_0007.JPG"));
    // The file is renamed, not copied, so the camera's own name is gone.
    EXPECT_FALSE(QFile::exists(inFolder("IMG.JPG")));

    // Occupies the name that number 8 would produce. The shot keeps its number and gets a suffix,
    // Session_0008-1.JPG, and the file already there keeps its content.
    QFile taken(inFolder("Session_0008.JPG"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("someone else's");
    taken.close();
    PhotoPtr second = shoot("IMG2.JPG");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->path, inFolder("Session_0008-1.JPG"));
    QFile kept(inFolder("Session_0008.JPG"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "someone else's");
}

TEST_F(ShotArrival, OtherFilesAreLeftAloneAndNeverBecomePhotos)
{
    start(false);
    sendFile("IMG_0001.RAF");
    // The naming step leaves this kind of file where the camera put it, and the empty library
    // shows that it was not taken for a photo.
    EXPECT_TRUE(QFile::exists(inFolder("IMG_0001.RAF")));
    EXPECT_TRUE(controller_->library().photos().isEmpty());
}

TEST_F(ShotArrival, TheSampleTakesItsImageAndOnlyItsOwnRawFile)
{
    start(false, &manualClock_);
    const QString samples = temp_.filePath("samples");
    // The task is held, not awaited, because it ends only when the image arrives. The wait for the
    // capture call makes sure the sample is pending before any file is sent.
    auto sampling = controller_->captureSample(samples);
    ASSERT_TRUE(processEventsUntil([&] { return cameraHost_.callCount("capture") == 1; }));
    ASSERT_TRUE(controller_->samplePending());

    sendFile("DSCF0010.RAF"); // the sample's raw file comes first
    sendFile("DSCF0009.RAF"); // a real shot's raw file, late from the camera
    EXPECT_TRUE(QFile::exists(inFolder("DSCF0010.RAF"))) << "kept until the sample's image says whose it is";
    // The image shares the base name DSCF0010 with the first raw file, and that decides ownership:
    // DSCF0010.RAF goes with the sample, while DSCF0009.RAF stays as part of a real shot.
    writeShot(inFolder("DSCF0010.JPG"), false);
    cameraHost_.sendShot(inFolder("DSCF0010.JPG"));

    const std::optional<QString> sample = await(std::move(sampling));
    ASSERT_TRUE(sample);
    // The image is moved out of the working folder under a new name, keeping its extension, so
    // neither the folder nor the library shows it as a shot.
    EXPECT_EQ(QFileInfo(*sample).absolutePath(), samples);
    EXPECT_TRUE(QFileInfo(*sample).fileName().startsWith("sample-"));
    EXPECT_TRUE(sample->endsWith(".JPG"));
    EXPECT_TRUE(QFile::exists(*sample));
    EXPECT_FALSE(QFile::exists(inFolder("DSCF0010.JPG")));
    EXPECT_FALSE(QFile::exists(inFolder("DSCF0010.RAF")));
    EXPECT_TRUE(QFile::exists(inFolder("DSCF0009.RAF")));
    EXPECT_TRUE(controller_->library().photos().isEmpty()) << "a sample never enters the library";

    sendFile("DSCF0010.RAF"); // a raw file that follows its sample's image
    EXPECT_FALSE(QFile::exists(inFolder("DSCF0010.RAF")));
    // One millisecond beyond the window is enough for the same name to count as a new file, which
    // is then kept. Before the step the clock had not moved, so the raw file sent just above was
    // still inside the window.
    manualClock_.advance(AppController::kSampleRawWindow + 1ms);
    sendFile("DSCF0010.RAF"); // much later: a new camera numbering round, not the sample
    EXPECT_TRUE(QFile::exists(inFolder("DSCF0010.RAF")));
}

TEST_F(ShotArrival, ASampleThatComesTooLateIsAnOrdinaryShot)
{
    start(false, &manualClock_);
    auto sampling = controller_->captureSample(temp_.filePath("samples"));
    ASSERT_TRUE(processEventsUntil([&] { return cameraHost_.callCount("capture") == 1; }));
    // Gives the answer to the capture call a chance to be handled before the clock jumps over the
    // whole wait.
    drainEvents();
    // Advancing by exactly the limit already ends the wait. The task then answers with no value
    // and nothing stays pending.
    manualClock_.advance(AppController::kSampleWait);
    EXPECT_EQ(await(std::move(sampling)), std::nullopt);
    EXPECT_FALSE(controller_->samplePending());

    // With the sample given up, the late image must not be claimed by it: it enters the library
    // under its own name like any other shot.
    const PhotoPtr late = shoot("DSCF0011.JPG");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->path, inFolder("DSCF0011.JPG"));
}

TEST_F(ShotArrival, NoSampleWhileTheShutterIsBusyOrTheCameraRefuses)
{
    start(false, &manualClock_);
    controller_->shutter().shoot();
    // A running countdown is what makes the shutter busy. The sample is refused before the camera
    // is asked, hence the capture count of 0.
    ASSERT_TRUE(controller_->shutter().countdown());
    EXPECT_EQ(await(controller_->captureSample(temp_.filePath("samples"))), std::nullopt);
    EXPECT_EQ(cameraHost_.callCount("capture"), 0);
    // The countdown has to end first, or the second half would meet the busy shutter again and
    // never reach the scripted camera failure.
    controller_->shutter().cancel();

    cameraHost_.script("capture", CameraAnswer::failure("busy", "Camera busy"));
    EXPECT_EQ(await(controller_->captureSample(temp_.filePath("samples"))), std::nullopt);
    // A sample still marked as pending after the refusal would swallow the next real shot.
    EXPECT_FALSE(controller_->samplePending());
    EXPECT_TRUE(controller_->camera().log().join('\n').contains("Sample shot: Camera busy"));
}

TEST_F(ShotArrival, HeldBackShotsGoNowhereButTheirExport)
{
    prefs_.setTruth("drive.auto", true);
    start(true);
    ASSERT_TRUE(controller_->quality().enabled());

    const PhotoPtr dark = shoot("DARK.JPG", true);
    ASSERT_TRUE(dark);
    // The check runs after the photo has entered the library, so its verdict has to be waited for.
    // Draining the loop afterwards gives a wrongly started upload time to show in the queue.
    ASSERT_TRUE(processEventsUntil([&] { return dark->issues.has_value(); }, 30000));
    drainEvents();
    EXPECT_TRUE(controller_->quality().holds(*dark));
    EXPECT_TRUE(controller_->drive().queue().isEmpty());
    EXPECT_FALSE(QDir(inFolder("Export")).exists()) << "automatic export is off";

    // Holding back does not stop the automatic export. The second shot is exported once this is
    // on, and the export's end is also the moment from which an empty Drive queue proves
    // something.
    controller_->exports().update({.autoExportShots = true});
    const PhotoPtr second = shoot("DARK2.JPG", true);
    ASSERT_TRUE(second);
    ASSERT_TRUE(processEventsUntil([&] { return second->exportedPath.has_value(); }, 30000));
    EXPECT_TRUE(controller_->drive().queue().isEmpty()) << "not even the exported copy";
}

TEST_F(ShotArrival, AnAutomaticExportThatCannotRunIsLogged)
{
    start(false);
    // A plain file stands where the parent folder of the export should be, so the folder cannot be
    // created and the export has to fail.
    QFile blocker(temp_.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    controller_->exports().update({.outputFolder = temp_.filePath("blocker/Export"), .autoExportShots = true});
    // Capturing starts after the settings are changed and before the shot, so a matching warning
    // can only come from this arrival.
    const testing::LogCapture log;

    ASSERT_TRUE(shoot("IMG_7.JPG"));
    EXPECT_TRUE(
        processEventsUntil([&] { return !log.warnings().filter("automatic export of IMG_7.JPG").isEmpty(); }, 30000));
    ASSERT_TRUE(controller_->exports().lastError().has_value());
    // The failure is also kept in the export service, and its text names the folder that could not
    // be used.
    EXPECT_TRUE(controller_->exports().lastError()->contains(temp_.filePath("blocker/Export")));
}

TEST_F(ShotArrival, TheUploadKindDecidesWhatGoesToDrive)
{
    prefs_.setTruth("drive.auto", true);
    prefs_.setText("drive.what", "edited");
    start(false);

    const PhotoPtr neutral = shoot("A.JPG");
    ASSERT_TRUE(neutral);
    drainEvents(20);
    EXPECT_TRUE(controller_->drive().queue().isEmpty()) << "kind edited, neutral first edit: nothing";
    EXPECT_FALSE(QDir(inFolder("Export")).exists());

    // Makes the next shot take over the edits of the one before. With exposure 0.3 set on A, shot
    // B starts with an edit and therefore qualifies for the kind "edited".
    controller_->tether().update({.nextEffect = TetherNextEffect::syncPrevious});
    controller_->library().setAdjustments(*neutral, neutral->adjustments.copyWith({.exposure = 0.3}), "Exposure");
    const PhotoPtr edited = shoot("B.JPG");
    ASSERT_TRUE(edited);
    // The entry appears only after the copy has been rendered, which explains the long limit. The
    // queue holds just B, so the later edit of A did not queue A.
    ASSERT_TRUE(processEventsUntil([&] { return !controller_->drive().queue().isEmpty(); }, 30000));
    ASSERT_EQ(controller_->drive().queue().size(), 1);
    const DriveEntry entry = DriveEntry::parse(controller_->drive().queue().first());
    EXPECT_TRUE(entry.edited());
    EXPECT_EQ(entry.key, controller_->editedKey(*edited));
    ASSERT_TRUE(edited->exportedPath);
    // The upload uses the exported copy, not the camera file. The copy is made for Drive, as this
    // test does not switch on automatic export.
    EXPECT_EQ(entry.path, *edited->exportedPath);
}

} // namespace
} // namespace lumivare::testing
