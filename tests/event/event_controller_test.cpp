// The running event: its booth session (its own, resumed by id after a restart), the Drive routes
// of its folders, new shots and their review, and the end of the controller.

#include "event_rig.h"

#include "base/preferences.h"
#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "camera/tether_settings.h"

#include <QFile>
#include <QJsonObject>

namespace lumivare::testing {
namespace {

// Adds two situations to the rig: a path where no folder can be made, and several photos arriving
// under one library notification.
class EventControllerTest : public EventRig {
protected:
    static void makeBlockingFile(const QString &path)
    {
        // The folder and its contents go first, since a file cannot be opened for writing where a
        // folder stands. The empty file left behind then keeps a folder from being created at that
        // path.
        QDir(path).removeRecursively();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Two photos join the library in one notification, as a folder scan brings them.
    void twoShotsInOneNotice(const QString &first, const QString &second)
    {
        // Needs a started event: sessionFolder() is dereferenced without a check.
        const QDir folder(*controller().sessionFolder());
        {
            // Holds back the library's own signal for each add. The inner scope must close before
            // the emit below, or the blocker would swallow that one too.
            const QSignalBlocker quiet(&app_->library());
            app_->library().add(writeJpeg(folder.filePath(first)));
            app_->library().add(writeJpeg(folder.filePath(second)));
        }
        emit app_->library().changed();
    }
};

TEST_F(EventControllerTest, ANewShotIsReviewedForTwoSecondsUnlessAShotIsViewed)
{
    const StudioEvent party = addEvent(QStringLiteral("Lan & Minh"));
    // startEvent answers nullopt on success and the failure text otherwise, so every test compares
    // with nullopt before it goes on.
    ASSERT_EQ(startEvent(party), std::nullopt);
    ASSERT_TRUE(controller().sessionFolder());
    EXPECT_TRUE(routed(*controller().sessionFolder()));
    EXPECT_TRUE(routed(QDir(*controller().sessionFolder()).filePath("Ảnh in")));

    eventShot("DSC_0001.jpg");
    ASSERT_TRUE(controller().reviewed());
    EXPECT_EQ(controller().reviewed()->path, controller().shots().last()->path);
    EXPECT_EQ(controller().reviewLeft().count(), 2000);
    eventAdvance(1500ms);
    EXPECT_EQ(controller().reviewLeft().count(), 500);
    eventAdvance(500ms);
    EXPECT_FALSE(controller().reviewed());
    EXPECT_EQ(controller().reviewLeft().count(), 0);

    // Two in one notice: both join in arrival order, the newer is reviewed.
    twoShotsInOneNotice("DSC_0002.jpg", "DSC_0003.jpg");
    // One from the single shot plus two from the shared notice; a controller that took one photo
    // per notice would stop at 2.
    ASSERT_EQ(controller().shots().size(), 3);
    EXPECT_TRUE(controller().shots()[1]->path.endsWith("DSC_0002.jpg"));
    ASSERT_TRUE(controller().reviewed());
    EXPECT_TRUE(controller().reviewed()->path.endsWith("DSC_0003.jpg"));
    for (const PhotoPtr &shot : controller().shots())
        EXPECT_NE(app_->drive().stateOf(shot->path), UploadState::none) << shot->path.toStdString();

    // A shot while one is viewed joins without review.
    controller().view(controller().shots().first());
    // Opening a shot also ends the review of DSC_0003 that was still running, so the check after
    // the next shot starts from no review.
    EXPECT_FALSE(controller().reviewed());
    eventShot("DSC_0004.jpg");
    EXPECT_FALSE(controller().reviewed());
    EXPECT_EQ(controller().viewed(), controller().shots().first());
}

TEST_F(EventControllerTest, AfterARestartTheSavedEventResumesItsOwnSessionByIdAndCollectsItsShots)
{
    const StudioEvent party = addEvent(QStringLiteral("Anna"));
    EventSetup setup;
    setup.printLimit = 5;
    // The last argument is the number of prints already made. With a limit of 5 it explains both
    // the 1 in the report and the 5 - 1 = 4 prints left after the restart.
    ASSERT_EQ(startEvent(party, setup, 1), std::nullopt);
    const QString folder = *controller().sessionFolder();
    eventShot("DSC_0001.jpg");
    eventShot("DSC_0002.jpg");
    controller().leave();
    // The report carries the shots and the prints made.
    ASSERT_TRUE(processEventsUntil([&] { return backend_.event(party.id)->stats.has_value(); }));
    EXPECT_EQ(*backend_.event(party.id)->stats, QJsonObject({{"shots", 2}, {"prints", 1}}));
    // A fatal assertion inside a helper returns from the helper alone; this wrapper ends the test
    // as well, before the app is used again.
    ASSERT_NO_FATAL_FAILURE(restartApp());

    // Another event's unfinished session, newer, with the same name in its label.
    BoothSessionPtr decoy =
        await(app_->booth().start(QStringLiteral("Event Anna"), false, QStringLiteral("event:someone-else")));
    // Confirms the trap is set: the decoy heads the recent list, so resuming the newest session or
    // matching by name would pick the wrong one.
    ASSERT_EQ(app_->booth().recent().first(), decoy);

    // The saved event is read back from the preferences, the way a restarted app learns which
    // event, setup and print count to continue with.
    const std::optional<SavedEvent> saved = EventController::saved(*preferences_);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->event, party);
    EXPECT_EQ(saved->prints, 1);
    EXPECT_EQ(saved->setup.printLimit, 5);

    ASSERT_EQ(startEvent(saved->event, saved->setup, saved->prints), std::nullopt);
    ASSERT_TRUE(controller().sessionFolder());
    EXPECT_TRUE(samePath(*controller().sessionFolder(), folder));
    QStringList names;
    // File names are compared as a list, so a missing shot, a duplicate or a changed order all
    // fail.
    for (const PhotoPtr &shot : controller().shots())
        names << QFileInfo(shot->path).fileName();
    EXPECT_EQ(names, QStringList({"DSC_0001.jpg", "DSC_0002.jpg"}));
    EXPECT_EQ(controller().printsLeft(), 4);
    EXPECT_FALSE(routed(decoy->folder));
}

TEST_F(EventControllerTest, AnEventWhoseNameIsInAnotherEventsLabelStartsItsOwnSession)
{
    // The names are chosen to nest: "An" is contained in "Event Anna", so a lookup by partial
    // label would find the first event's session.
    const StudioEvent anna = addEvent(QStringLiteral("Event Anna"));
    ASSERT_EQ(startEvent(anna), std::nullopt);
    const QString annaFolder = *controller().sessionFolder();
    eventShot("DSC_0001.jpg");
    controller().leave();
    // Drops the first controller, so the second event starts with a fresh one and shots cannot
    // carry over in memory.
    event_.reset();
    // The first session has to be unfinished, otherwise it would be no candidate for resuming and
    // the test would prove nothing.
    ASSERT_FALSE(app_->booth().recent().first()->finished);

    const StudioEvent an = addEvent(QStringLiteral("An"));
    ASSERT_EQ(startEvent(an), std::nullopt);
    ASSERT_TRUE(controller().sessionFolder());
    EXPECT_FALSE(samePath(*controller().sessionFolder(), annaFolder));
    EXPECT_TRUE(controller().shots().isEmpty());
    eventShot("DSC_0100.jpg");
    // Routes are keyed by normalised path, so the folder goes through normalPath before the
    // lookup; the route itself ends in the event's id, not its name.
    EXPECT_EQ(app_->drive().routes().value(normalPath(*controller().sessionFolder())).route, "event:" + an.id);
}

TEST_F(EventControllerTest, AnUnwritableFolderFallsBackToTheDefaultFolderAndThenFailsWithoutRoutes)
{
    const StudioEvent party = addEvent(QStringLiteral("Garden"));
    const QString broken = home_.path() + "/broken";
    // The folder is opened while it can still be made and blocked afterwards, so the failure comes
    // when the event starts and not when the folder is opened.
    await(app_->openFolder(broken));
    makeBlockingFile(broken);

    ASSERT_EQ(startEvent(party), std::nullopt);
    ASSERT_TRUE(controller().sessionFolder());
    EXPECT_TRUE(
        samePath(QFileInfo(*controller().sessionFolder()).absolutePath(), AppController::defaultWorkingFolder()));
    EXPECT_FALSE(routed(broken));
    // Unlike leave(), after which the saved event can be resumed, end() clears the routes and the
    // saved event.
    controller().end();
    EXPECT_TRUE(app_->drive().routes().isEmpty());
    EXPECT_FALSE(EventController::saved(*preferences_));
    event_.reset();

    // A second path is needed because a file now occupies the first one.
    await(app_->openFolder(broken + "2"));
    makeBlockingFile(broken + "2");
    // With the default folder blocked too, the fallback has nowhere to go and the start must
    // report a failure.
    makeBlockingFile(AppController::defaultWorkingFolder());
    const std::optional<QString> failure = startEvent(party);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "The booth could not open a folder for your photos. Please try again or ask the staff.");
    // A failed start leaves nothing half set up: no event, no session folder and no route.
    EXPECT_FALSE(controller().event());
    EXPECT_FALSE(controller().sessionFolder());
    EXPECT_TRUE(app_->drive().routes().isEmpty());
}

TEST_F(EventControllerTest, TheAppliedStyleGoesIntoTheSavedSetupAndOnlyIntoLaterShots)
{
    const StudioEvent party = addEvent(QStringLiteral("Tone"));
    ASSERT_EQ(startEvent(party), std::nullopt);
    eventShot("DSC_0001.jpg");
    eventAdvance(2s); // past the review, which also holds the shutter back
    controller().openStyle();
    ASSERT_TRUE(controller().styleOpen());
    controller().setTone(0.25, std::nullopt);
    // A countdown makes a press observable: an accepted shoot() shows 3, a refused one shows no
    // countdown.
    app_->tether().setCountdown(3);
    controller().shoot();
    EXPECT_FALSE(app_->shutter().countdown()); // no shooting while the sheet is open
    controller().applyStyle();
    EXPECT_FALSE(controller().styleOpen());
    controller().shoot();
    EXPECT_EQ(app_->shutter().countdown(), 3);
    controller().shoot(); // a press during the count cancels it
    EXPECT_FALSE(app_->shutter().countdown());
    EXPECT_DOUBLE_EQ(controller().setup().exposure, 0.25);
    // Reads the stored copy, not the controller's, so a style kept in memory alone, and lost on
    // restart, would fail here.
    EXPECT_DOUBLE_EQ(EventController::saved(*preferences_)->setup.exposure, 0.25);

    eventShot("DSC_0002.jpg");
    EXPECT_FALSE(controller().shots().first()->isEdited());
    EXPECT_TRUE(controller().shots().last()->isEdited());
}

TEST_F(EventControllerTest, AFailedLiveViewIsShownAndTriedAgainAfterTwoSeconds)
{
    // The scripted failure meets the first call only; the retry succeeds. The event itself still
    // starts, since a missing live view is shown as an error and does not fail the start.
    host_.script("startLiveView", CameraAnswer::failure("busy", "The camera is busy."));
    ASSERT_EQ(startEvent(addEvent(QStringLiteral("Retry"))), std::nullopt);
    EXPECT_EQ(host_.callCount("startLiveView"), 1);
    ASSERT_TRUE(controller().liveError());
    EXPECT_TRUE(controller().liveError()->contains("The camera is busy.")) << controller().liveError()->toStdString();

    // The retry falls due at 1500 + 500 = 2000 ms; the check between the two steps catches one
    // that comes early.
    eventAdvance(1500ms);
    EXPECT_EQ(host_.callCount("startLiveView"), 1);
    eventAdvance(500ms);
    ASSERT_TRUE(processEventsUntil([&] { return !controller().liveError(); }));
    EXPECT_EQ(host_.callCount("startLiveView"), 2);
    EXPECT_TRUE(app_->camera().liveViewActive());
}

TEST_F(EventControllerTest, AfterDisposeNothingNotifiesAndALateLiveViewStartIsStopped)
{
    const StudioEvent party = addEvent(QStringLiteral("Late"));
    host_.script("startLiveView", CameraAnswer::held());
    // The task is kept instead of awaited, because the held camera answer leaves the start
    // suspended and awaiting it here would not return.
    QCoro::Task<std::optional<QString>> starting = controller().start(party, EventSetup{}, 0);
    ASSERT_TRUE(processEventsUntil([&] { return host_.heldCount("startLiveView") == 1; }));
    // Attached before dispose(), so a notification sent by dispose itself is counted too.
    QSignalSpy notices(&controller(), &EventController::changed);
    controller().dispose();
    // Counted after dispose and before the release, so any increase comes from the live view that
    // started too late.
    const int stopsBefore = host_.callCount("stopLiveView");
    host_.release("startLiveView");
    EXPECT_EQ(await(std::move(starting)), std::nullopt);
    EXPECT_TRUE(processEventsUntil([&] { return host_.callCount("stopLiveView") > stopsBefore; }));
    host_.sendShot(writeJpeg(QDir(*controller().sessionFolder()).filePath("DSC_0009.jpg")));
    // Three seconds outlast both the two-second review and the two-second live view retry, so a
    // timer left running would show up in the notices.
    eventAdvance(3s);
    EXPECT_EQ(notices.count(), 0);
    EXPECT_TRUE(controller().shots().isEmpty());
}

} // namespace
} // namespace lumivare::testing
