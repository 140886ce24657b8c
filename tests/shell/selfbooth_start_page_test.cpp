// The selfbooth start page: its readiness checks and what they show, the countdown that opens the
// selfbooth once per run, the timers on the clock, the camera step's texts and its capture card
// check, and the ways out, offscreen and found by object name.
#include "start_page_rig.h"

#include "camera/tether_settings.h"
#include "fakes/scripted_camera_host.h"
#include "support/untranslated_texts.h"
#include "ui/shell/start_summary.h"
#include "ui/widgets/switch_row.h"

#include <QToolButton>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;
using namespace std::chrono_literals;

namespace {

// Timed behaviour is driven by advancing clock_, which makes the seconds exact. Answers from the
// studio backend and the camera host come through the event loop instead, so tests wait for them
// with processEventsUntil before they compare.
class StartPageTest : public StartPageRig {
protected:
    // Actions that count the selfbooth openings instead of showing the booth.
    SelfboothStartActions countingActions()
    {
        // The two ways in are counted apart, because the countdown takes the direct one and the
        // button the one with the dialog. The co_return makes each lambda a coroutine that is
        // finished as soon as it is called.
        return {.openSelfbooth = [this](QWidget *) -> QCoro::Task<> {
                    ++openedByDialog_;
                    co_return;
                },
                .openSelfboothDirectly = [this](QWidget *) -> QCoro::Task<> {
                    ++openedDirectly_;
                    co_return;
                }};
    }
    // The account reads the studio backend has had.
    int accountReads() const { return backend_.countOf("GET", "/kiosk/me"); }

    // Signs in and shows the page once its first account read is over; the reads by then.
    int showSignedInPage()
    {
        // Signing in comes first, so the page is already signed in when it is first shown. The
        // count returned is the baseline its callers add to.
        signIn();
        showPage();
        EXPECT_TRUE(processEventsUntil([&] { return !controller_->account().refreshing(); }));
        drainEvents();
        return accountReads();
    }

    // Both counters live as long as the fixture, so a test that runs several cases sets them back
    // to 0 itself.
    int openedByDialog_ = 0;
    int openedDirectly_ = 0;
};

TEST_F(StartPageTest, TheChecksDecideTheMissingListTheHeadingAndTheSteps)
{
    // One row is one state of the studio. driveReady is used only together with signedIn, since it
    // is passed to signIn.
    struct Case {
        const char *name;
        bool signedIn, driveReady, camera, pinChanged;
        QString heading, missing; // missing empty: none shown
        QStringList done;         // the four checked steps that are done
        bool connectShown;
    };
    // Google Drive is named as missing only once an account is signed in. The first row therefore
    // counts 3 steps although none of the four is done, and the second counts 2: Drive and the
    // PIN.
    const Case cases[] = {
        {"fresh install",
         false,
         false,
         false,
         false,
         "3 more steps before\nthe selfbooth can open",
         "Still needed: sign in the studio account, connect the camera, change the staff PIN.",
         {},
         false},
        {"signed in without Drive",
         true,
         false,
         true,
         false,
         "2 more steps before\nthe selfbooth can open",
         "Still needed: connect Google Drive, change the staff PIN.",
         {"step-account", "step-camera"},
         true},
        {"only the PIN",
         true,
         true,
         true,
         false,
         "One more step before\nthe selfbooth can open",
         "Still needed: change the staff PIN.",
         {"step-account", "step-drive", "step-camera"},
         false},
        {"ready",
         true,
         true,
         true,
         true,
         "The selfbooth is ready",
         "",
         {"step-account", "step-drive", "step-camera", "step-pin"},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshController();
        // Without this the ready row would start the countdown, which can open the selfbooth and
        // uses up the one offer of the run.
        controller_->kiosk().update({.autoOpen = false});
        if (c.signedIn)
            signIn(c.driveReady);
        if (c.camera)
            cameraReady();
        if (c.pinChanged)
            changePin();
        showPage();

        EXPECT_EQ(text("start-heading"), c.heading);
        EXPECT_EQ(find("start-missing")->isVisible(), !c.missing.isEmpty());
        if (!c.missing.isEmpty()) {
            EXPECT_EQ(text("start-missing"), c.missing);
        }
        // The button and the missing list are two sides of one rule: the selfbooth can be opened
        // exactly when nothing is missing.
        EXPECT_EQ(find<QPushButton>("start-open-selfbooth")->isEnabled(), c.missing.isEmpty());
        for (const char *key : {"step-account", "step-drive", "step-camera", "step-pin"}) {
            EXPECT_EQ(step(key)->face().done, c.done.contains(key)) << key;
        }
        // A null stepAction means that the step has no button. Connect appears in the second row
        // alone, where the account is signed in but Drive is not ready.
        EXPECT_EQ(stepAction("step-drive") != nullptr, c.connectShown);
        EXPECT_EQ(stepAction("step-account") != nullptr, !c.signedIn) << "Sign in";
        EXPECT_EQ(find("start-identity")->isVisible(), c.signedIn);
    }
}

TEST_F(StartPageTest, TheStepsTellWhatIsSetUp)
{
    signIn();
    // The stored ids name a look that does not exist, which makes the page fall back. The strength
    // 0.347 is 34.7 percent and is shown rounded, as 35%.
    controller_->kiosk().update({.lookIds = QStringList{QString(), QStringLiteral("no-such-look")},
                                 .remoteShutter = true,
                                 .defaultLookId = QStringLiteral("no-such-look"),
                                 .defaultBeauty = QMap<QString, double>{{QStringLiteral("skinSmooth"), 0.347}}});
    showPage();
    EXPECT_EQ(step("step-account")->face().detail, "owner@hoa.example");
    EXPECT_EQ(step("step-drive")->face().detail, "Photos upload to photos@hoa.example");
    // The default PIN of this build is shown masked, one bullet per digit.
    EXPECT_EQ(step("step-pin")->face().detail, "Still ••••. Change it so customers cannot leave the selfbooth.");
    EXPECT_EQ(step("step-theme")->face().detail, "Classic");
    // A starting look that is not in the look store starts with the original.
    EXPECT_EQ(step("step-looks")->face().detail, "Starts with Original, smooth skin 35%, shot with a remote");
    EXPECT_EQ(text("start-studio-name"), "hoa studio");
    // The studio name is written in small letters, so this also shows that the avatar turns its
    // first letter into a capital.
    EXPECT_EQ(find<InitialAvatar>("start-avatar")->letter(), "H");
    EXPECT_EQ(text("start-kiosk-name"), "Kiosk “Front desk”");
    EXPECT_EQ(text("start-theme-name"), "What customers see: Classic");

    // The page stays open from here on: the steps must follow the changed settings without being
    // shown again.
    changePin();
    EXPECT_EQ(step("step-pin")->face().detail, "Changed");
    EXPECT_TRUE(step("step-pin")->face().done);
    // An emptied map means that no strength is chosen, not a strength of 0, so the text goes to
    // 60%. The part about the remote falls away with its setting.
    controller_->kiosk().update({.remoteShutter = false, .defaultBeauty = QMap<QString, double>{}});
    EXPECT_EQ(step("step-looks")->face().detail, "Starts with Original, smooth skin 60%") << "the kiosk's default";
}

TEST_F(StartPageTest, EverythingReadyCountsDownOnceAndOpensTheSelfboothDirectly)
{
    // All four checked steps must be done for the countdown to be offered, and autoOpen is left
    // on.
    makeReady();
    showPage(countingActions());
    EXPECT_EQ(countdownText(), "Opens by itself in 10 s");
    // Nine steps of one second lead from 10 s to 1 s, with the text checked after each. The tenth
    // second, below, is the one that opens the selfbooth.
    for (int left = 9; left >= 1; --left) {
        clock_.advance(1s);
        EXPECT_EQ(countdownText(), QStringLiteral("Opens by itself in %1 s").arg(left));
    }
    // With 1 s left nothing may have been opened yet.
    EXPECT_EQ(openedDirectly_, 0);
    clock_.advance(1s);
    drainEvents();
    EXPECT_EQ(openedDirectly_, 1);
    EXPECT_EQ(openedByDialog_, 0);
    EXPECT_EQ(countdownText(), "");
    // Twenty seconds are two whole countdowns, so one that started again would raise the counter.
    clock_.advance(20s);
    EXPECT_EQ(openedDirectly_, 1);

    // A later page of the same run offers no countdown, although everything is still ready.
    showPage(countingActions());
    // An empty secondsLeft means that no countdown runs at all, which is more than a label that
    // shows nothing. The 15 s that follow would be enough for a hidden one to finish.
    EXPECT_FALSE(page_->secondsLeft().has_value());
    clock_.advance(15s);
    EXPECT_EQ(openedDirectly_, 1);
}

TEST_F(StartPageTest, ACountdownEndsForGoodWhenTheCameraGoesOrAnOpenActionRuns)
{
    struct Case {
        const char *name;
        // The lambda looks up its widget when it is called, not when the table is built. That
        // matters because each case makes a new controller and a new page.
        std::function<void()> interrupt;
        int openedByDialog;
    };
    // Only "Open selfbooth" is expected to count an opening. Cancel, the PIN step and the editor
    // end the countdown without opening a booth.
    const Case cases[] = {
        {"camera unplugged", [this] { cameraStatus(QStringLiteral("waiting")); }, 0},
        {"Cancel", [this] { click(find("start-countdown-cancel")); }, 0},
        {"Open selfbooth", [this] { click(find("start-open-selfbooth")); }, 1},
        {"the PIN step's Change", [this] { click(stepAction("step-pin")); }, 0},
        {"Open photo editor", [this] { click(find("start-open-editor")); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The offer is shared by the whole run, so without this reset the first case would use it
        // up and the later ones would never count down.
        AutoOpenOffer::ofThisRun().reset();
        openedByDialog_ = openedDirectly_ = 0;
        freshController();
        makeReady();
        showPage(countingActions());
        // Three of the ten seconds pass first, so the interruption meets a countdown that is
        // really running, with 7 s left.
        clock_.advance(3s);
        ASSERT_EQ(countdownText(), "Opens by itself in 7 s");
        c.interrupt();
        clock_.advance(1s);
        EXPECT_EQ(countdownText(), "");
        EXPECT_FALSE(page_->secondsLeft().has_value());
        // With the camera back everything is ready again, and the countdown must still not return
        // in the 20 s that follow.
        if (std::string(c.name) == "camera unplugged")
            cameraReady();
        clock_.advance(20s);
        EXPECT_EQ(openedDirectly_, 0);
        EXPECT_EQ(openedByDialog_, c.openedByDialog);
        // An interrupted countdown spends the offer just as a finished one does.
        EXPECT_TRUE(AutoOpenOffer::ofThisRun().offered());
    }
}

TEST_F(StartPageTest, TimersRunOnTheClockFromTheFirstShowUntilThePageGoes)
{
    signIn();
    // A camera without live view over USB, so the page looks for a capture card.
    cameraStatus(QStringLiteral("ready"), {{"name", "X-T5"}, {"supportsLiveView", false}, {"canCapture", true}});
    // The card is listed before the page is shown, so the first look-up already finds it.
    cameraHost_.setVideoInputs({{"usb-1", "Cam Link 4K"}});
    auto reads = [&] { return accountReads(); };
    auto lookups = [&] { return cameraHost_.callCount(QStringLiteral("videoInputs")); };
    // Signing in and reporting the camera may have caused calls of their own, so the page's calls
    // are counted from here.
    const int readsBefore = reads();
    const int lookupsBefore = lookups();

    showPage();
    // Both conditions are needed: the count goes up when the request reaches the backend, while
    // refreshing ends only when its answer has been handled.
    ASSERT_TRUE(processEventsUntil([&] { return reads() == readsBefore + 1 && !controller_->account().refreshing(); }))
        << "the account is read once the page has been drawn";
    ASSERT_TRUE(processEventsUntil([&] { return page_->card().has_value(); }));
    EXPECT_EQ(page_->card()->name, "Cam Link 4K");
    EXPECT_EQ(step("step-camera")->face().detail, "X-T5\nLive view from Cam Link 4K");
    EXPECT_FALSE(step("step-camera")->face().warning.has_value());

    clock_.advance(5s);
    // The two look-ups are the one at the first show and the one after 5 s. Waiting until the page
    // is no longer looking keeps a late answer from bringing the card back after it is unplugged.
    ASSERT_TRUE(processEventsUntil([&] { return lookups() == lookupsBefore + 2 && !page_->lookingForCard(); }));
    // The card is unplugged: the next look-up drops it and the step asks for one.
    cameraHost_.setVideoInputs({});
    clock_.advance(5s);
    ASSERT_TRUE(processEventsUntil([&] { return !page_->card().has_value(); }));
    EXPECT_TRUE(step("step-camera")->face().warning.value_or("").startsWith("This camera does not send live view"));

    // With the two steps of 5 s before it this makes 30 s since the page was shown, so the second
    // account read is due.
    clock_.advance(20s);
    ASSERT_TRUE(processEventsUntil([&] { return reads() == readsBefore + 2 && !controller_->account().refreshing(); }))
        << "read again every 30 s";

    // Destroying the window takes the page with it. The final counts are taken only after the
    // events are drained, so that calls still under way are not mistaken for new ones.
    window_.reset();
    drainEvents();
    const int readsAtEnd = reads();
    const int lookupsAtEnd = lookups();
    // In 60 s surviving timers would add two account reads and twelve card look-ups.
    clock_.advance(60s);
    drainEvents();
    EXPECT_EQ(reads(), readsAtEnd) << "the page's timers went with it";
    EXPECT_EQ(lookups(), lookupsAtEnd);
}

TEST_F(StartPageTest, TheCameraStepSaysWhatTheCameraReports)
{
    // keys holds what the host reports besides the status. A key that is left out is a case of its
    // own, as in the rows with an empty map.
    struct Case {
        const char *name;
        QString status;
        QVariantMap keys;
        QString detail;
        bool done;
        QString warningStart; // empty: no warning
    };
    const QString noLiveView = "This camera does not send live view over USB. Add an HDMI capture card";
    // What the camera does not report counts as possible: without canCapture the step is done, and
    // without supportsLiveView there is no warning. Only an explicit false changes the step.
    const Case cases[] = {
        {"ready", "ready", {{"name", "X-T5"}, {"canCapture", true}}, "X-T5", true, ""},
        {"ready without a name", "ready", {}, "Camera", true, ""},
        {"cannot fire",
         "ready",
         {{"name", "X-T5"}, {"canCapture", false}},
         "This camera cannot be fired from the computer.",
         false,
         ""},
        {"connecting", "connecting", {}, "Connecting…", false, ""},
        {"failed", "failed", {{"error", "The lens is not attached"}}, "The lens is not attached", false, ""},
        {"failed without a text", "failed", {}, "Camera error", false, ""},
        {"unsupported", "unsupported", {}, "This computer cannot shoot over USB yet.", false, ""},
        {"waiting", "waiting", {}, "No camera found. Plug in the USB cable and turn the camera on.", false, ""},
        {"no live view over USB", "ready", {{"name", "X-T5"}, {"supportsLiveView", false}}, "X-T5", true, noLiveView},
    };
    // HDMI off: no card is looked for, so a camera without USB live view always gets the advice.
    controller_->tether().setHdmiInput(QStringLiteral("off"));
    showPage();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The page is the same for all rows, so the camera first goes back to waiting. Otherwise a
        // row would start from whatever the row before it had left behind.
        if (c.status != "waiting")
            cameraStatus(QStringLiteral("waiting"));
        cameraStatus(c.status, c.keys);
        const StartStep::Face &face = step("step-camera")->face();
        EXPECT_EQ(face.detail, c.detail);
        EXPECT_EQ(face.done, c.done);
        // Every text starts with an empty one, so for rows without a warning this line proves
        // nothing. The check of has_value below catches a warning that should not be there.
        EXPECT_TRUE(face.warning.value_or("").startsWith(c.warningStart));
        EXPECT_EQ(face.warning.has_value(), !c.warningStart.isEmpty());
        EXPECT_EQ(find(QStringLiteral("step-warning")) != nullptr, c.done && !c.warningStart.isEmpty());
        EXPECT_EQ(stepAction("step-camera"), nullptr) << "no HDMI failure, no Try again";
    }
}

TEST_F(StartPageTest, ACaptureCardFailureIsShownAndTryAgainProbesItOnce)
{
    cameraReady();
    cameraHost_.setVideoInputs({{"usb-1", "Cam Link 4K"}});
    showPage();
    CameraService &camera = controller_->camera();

    // The card gives no picture within the camera service's wait.
    cameraHost_.script(QStringLiteral("startHdmi"), CameraAnswer::success());
    // The host accepts startHdmi but no frame is ever sent, so the start stays open until the
    // service gives up on the card. The task is kept in a variable because the clock has to move
    // while it is pending.
    auto first = camera.startLiveView();
    // Moves the clock in steps of 1 s until the problem is recorded, so the test does not depend
    // on the exact length of the wait.
    ASSERT_TRUE(advanceUntil(
        clock_, [&] { return camera.hdmiProblem().has_value(); }, 1s));
    // The first start must be over before live view is stopped, or the stop would meet a start
    // still under way.
    await(std::move(first));
    await(camera.stopLiveView());
    drainEvents();
    // The problem outlives the live view: nothing is running any more, and the step still explains
    // why the card was not used.
    EXPECT_TRUE(
        step("step-camera")
            ->face()
            .warning.value_or("")
            .startsWith(
                "Cam Link 4K gives no picture, so live view comes over USB. Check that the camera sends its picture"));
    // Comparing the two look-ups shows that the warning found on the page is the one inside the
    // camera step.
    EXPECT_EQ(find(QStringLiteral("step-warning")), find<QWidget>("step-camera")->findChild<QWidget *>("step-warning"));
    ASSERT_TRUE(stepAction("step-camera"));
    EXPECT_EQ(stepAction("step-camera")->text(), "Try again");

    // The probe must end the same way whether or not USB live view can start after the card has
    // failed, so both cases share the expectations below.
    struct Case {
        const char *name;
        CameraAnswer usbStart; // the camera's answer to the USB live view after the card failed
    };
    const Case cases[] = {
        {"the camera starts", CameraAnswer::success()},
        {"the camera fails", CameraAnswer::failure(QStringLiteral("busy"), QStringLiteral("The camera is busy"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first attempt and the previous case have already made such calls, so only the
        // difference counts.
        const int starts = cameraHost_.callCount(QStringLiteral("startLiveView"));
        const int stops = cameraHost_.callCount(QStringLiteral("stopLiveView"));
        // A held answer keeps the probe in the middle, which is the only time "Checking…" and the
        // disabled button can be seen. Both answers are scripted before the click that asks for
        // them.
        cameraHost_.script(QStringLiteral("startHdmi"), CameraAnswer::held());
        cameraHost_.script(QStringLiteral("startLiveView"), c.usbStart);
        click(stepAction("step-camera"));
        ASSERT_TRUE(processEventsUntil([&] { return cameraHost_.heldCount(QStringLiteral("startHdmi")) == 1; }));
        EXPECT_TRUE(page_->checkingCard());
        ASSERT_TRUE(stepAction("step-camera"));
        EXPECT_EQ(stepAction("step-camera")->text(), "Checking…");
        EXPECT_FALSE(stepAction("step-camera")->isEnabled());

        // The failure text given here comes back in the brackets of the warning further down.
        ASSERT_TRUE(cameraHost_.release(QStringLiteral("startHdmi"), QStringLiteral("the device is in use")));
        ASSERT_TRUE(processEventsUntil([&] { return !page_->checkingCard(); }));
        drainEvents();
        // When the card fails the service turns to USB live view, which makes one start, and the
        // probe then ends it with one stop. The stop is made even when that start was refused.
        EXPECT_EQ(cameraHost_.callCount(QStringLiteral("startLiveView")), starts + 1);
        EXPECT_EQ(cameraHost_.callCount(QStringLiteral("stopLiveView")), stops + 1);
        EXPECT_FALSE(camera.liveViewActive());
        // The new reason replaces the earlier one about the missing picture.
        EXPECT_EQ(step("step-camera")->face().warning.value_or(""),
                  "Cam Link 4K cannot be used (the device is in use), so live view comes over USB.");
        ASSERT_TRUE(stepAction("step-camera"));
        EXPECT_EQ(stepAction("step-camera")->text(), "Try again");
        EXPECT_TRUE(stepAction("step-camera")->isEnabled());
    }
}

TEST_F(StartPageTest, TheTopBarAndTheSwitchLeadWhereTheySay)
{
    QList<QWidget *> settingsScreens;
    // The action records the widget it is given, which must be the page itself and not the button
    // or the window.
    showPage({.openSettings = [&](QWidget *screen) { settingsScreens << screen; }});
    auto *settings = find<QToolButton>("start-settings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->toolTip(), "Settings");
    click(settings);
    EXPECT_EQ(settingsScreens, QList<QWidget *>{page_.data()});

    // Without an action the button does nothing.
    showPage();
    // The button is looked up again because showPage has put up a new page. A depth of 1 means
    // that nothing was pushed over it.
    click(find("start-settings"));
    EXPECT_EQ(window_->depth(), 1);

    auto *autoOpen = find<SwitchRow>("start-auto-open");
    ASSERT_TRUE(autoOpen);
    EXPECT_TRUE(autoOpen->isChecked());
    EXPECT_EQ(autoOpen->title(), "Next time, open the selfbooth straight away when everything is ready");
    // The switch is checked in both directions: the click writes to the kiosk settings, and a
    // change made in the settings moves the switch.
    click(autoOpen);
    EXPECT_FALSE(controller_->kiosk().autoOpen());
    controller_->kiosk().update({.autoOpen = true});
    EXPECT_TRUE(autoOpen->isChecked());

    // "Edit" on the style step and the tab both show the style panel.
    click(stepAction("step-looks"));
    // Tab 0 holds the setup steps and tab 1 the style panel.
    EXPECT_EQ(page_->tab(), 1);
    ASSERT_TRUE(find("selfbooth-style-panel"));
    EXPECT_TRUE(find("selfbooth-style-panel")->isVisible());
    click(find("start-tab-setup"));
    EXPECT_EQ(page_->tab(), 0);
    EXPECT_TRUE(step("step-pin")->isVisible());
    click(find("start-tab-style"));
    EXPECT_EQ(page_->tab(), 1);
    // The setup steps are hidden and not destroyed, so the step can still be found here.
    EXPECT_FALSE(step("step-pin")->isVisible());
}

TEST_F(StartPageTest, TheEditorOpensAsAPageAndTheAccountIsReadWhenItReturns)
{
    const int before = showSignedInPage();
    // A failed EXPECT inside showSignedInPage does not stop the caller. This does, so the test
    // never counts from a wrong baseline.
    ASSERT_FALSE(HasFailure());
    auto reads = [&] { return accountReads(); };
    click(find("start-open-editor"));
    ASSERT_EQ(window_->depth(), 2);
    EXPECT_EQ(window_->top()->objectName(), "editor-gate");
    EXPECT_TRUE(screenEvents().contains("view:editor")) << screenEvents().join(",").toStdString();
    ASSERT_TRUE(processEventsUntil([&] { return reads() == before + 1 && !controller_->account().refreshing(); }))
        << "the editor gate reads the account when first shown";

    ASSERT_TRUE(window_->pop());
    // Objects given to deleteLater may outlast a plain run of the event loop, so their deletion is
    // carried out by hand before the test goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The two reads are the editor gate's first show and the return to this page.
    EXPECT_TRUE(processEventsUntil([&] { return reads() == before + 2; })) << "read again once back";
    EXPECT_TRUE(page_->isVisible());
}

TEST_F(StartPageTest, TheOpenedDialogsReturnToAPageThatReadsTheAccountAgain)
{
    const int before = showSignedInPage();
    ASSERT_FALSE(HasFailure());
    auto reads = [&] { return accountReads(); };
    click(stepAction("step-pin"));
    ASSERT_EQ(window_->depth(), 2);
    EXPECT_EQ(window_->top()->objectName(), "kiosk-settings");
    ASSERT_TRUE(window_->pop());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Coming back from the kiosk settings costs one more read, counted from the baseline before
    // the click.
    EXPECT_TRUE(processEventsUntil([&] { return reads() == before + 1; }));

    click(find("start-theme-preview"));
    ASSERT_EQ(window_->depth(), 2);
    EXPECT_EQ(window_->top()->objectName(), "theme-picker");
}

TEST_F(StartPageTest, OpenSelfboothAsksWhichBoothToOpen)
{
    makeReady();
    // Everything is ready, so a countdown could open the booth by itself while the dialog is being
    // tested.
    controller_->kiosk().update({.autoOpen = false});
    // No actions are passed, so the button runs the page's own way of opening, with its dialog.
    showPage();
    click(find("start-open-selfbooth"));
    ASSERT_EQ(window_->depth(), 2);
    EXPECT_EQ(window_->top()->objectName(), "selfbooth-mode");
    click(window_->top()->findChild<QToolButton *>(QStringLiteral("selfbooth-mode-close")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window_->depth(), 1);
}

TEST_F(StartPageTest, EveryTextIsTranslated)
{
    // The order matters: both passes use one controller, and makeReady is not undone, so the pass
    // that is not ready has to come first.
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "ready" : "not ready");
        if (ready) {
            makeReady();
            controller_->kiosk().update({.autoOpen = false});
        }
        // The helper gets a function that builds the page rather than a finished one. The listed
        // texts are names and stored data, which read the same in both languages.
        const QStringList left = untranslatedTexts([&] { return std::make_unique<SelfboothStartPage>(*controller_); },
                                                   // The kiosk's name keeps the word "Kiosk" in Vietnamese too.
                                                   {"Lumivare", "X-T5", "hoa studio", "owner@hoa.example",
                                                    "Google Drive", "H", "Classic", "Kiosk “Front desk”"},
                                                   QSize(1440, 900));
        EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();
    }
}

} // namespace
