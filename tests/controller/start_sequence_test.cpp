// The controller's start: the working folder it chooses and opens, its fall-back, and what the
// camera plug-in is told.

#include "controller_fixture.h"

#include "booth/screen/booth_screen.h"
#include "camera/camera_service.h"
#include "camera/wifi/wifi_tether.h"
#include "library/library.h"
#include "support/event_loop.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace lumivare::testing {
namespace {

// Starts the controller under different stored preferences, folders and environment values and
// checks what it opened, what it stored and what it told the fake camera. Preferences and scripted
// answers are set first, make() then builds the controller without calling the camera, and
// initialise() or init() does the actual start. Later folder changes go through openFolder(),
// which has to keep library, preference and camera destination in step.
class StartSequence : public ControllerFixture {};

TEST_F(StartSequence, DefaultFolderPrefersLumivareThenTheEarlierFolderUnderTheHome)
{
    struct Case {
        const char *name;
        QStringList existing; // under Pictures
        QString expected;     // under Pictures
    };
    const Case cases[] = {
        {"neither exists", {}, "Lumivare"},
        {"only the earlier version's", {"ZelkStudio"}, "ZelkStudio"},
        {"both", {"ZelkStudio", "Lumivare"}, "Lumivare"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the whole Pictures folder, as folders made for one case would otherwise decide
        // the next one.
        QDir(picturesFolder({})).removeRecursively();
        for (const QString &folder : c.existing)
            ASSERT_TRUE(QDir().mkpath(picturesFolder(folder)));
        EXPECT_EQ(AppController::defaultWorkingFolder(), picturesFolder(c.expected));
    }
}

TEST_F(StartSequence, HomeComesFromHomeThenUserProfileThenTheCurrentFolder)
{
    {
        // The three guards are undone in reverse order at the end of the block: USERPROFILE first
        // returns to the value set here, then HOME is restored, then the original USERPROFILE. The
        // order matters because one variable is guarded twice.
        ScopedEnvironment profile("USERPROFILE", QStringLiteral("/profiles/ana"));
        EXPECT_EQ(AppController::homeDir(), home());
        ScopedEnvironment noHome("HOME", std::nullopt);
        EXPECT_EQ(AppController::homeDir(), "/profiles/ana");
        ScopedEnvironment noProfile("USERPROFILE", std::nullopt);
        EXPECT_EQ(AppController::homeDir(), ".");
        EXPECT_EQ(AppController::defaultWorkingFolder(), "./Pictures/Lumivare");
    }
    // Outside the block HOME counts again, which also shows that the guards have put the
    // environment back.
    EXPECT_EQ(AppController::homeDir(), home());
}

TEST_F(StartSequence, OpensTheDefaultFolderWithoutStoringItAndStartsTheCamera)
{
    QDir().mkpath(picturesFolder("ZelkStudio"));
    make();
    EXPECT_TRUE(cameraHost_.calls().isEmpty()) << "construction calls no channel method";
    initialise();

    EXPECT_EQ(controller_->library().root(), picturesFolder("ZelkStudio"));
    // A folder found by default is not written as a choice, so the next start looks for the best
    // default again.
    EXPECT_FALSE(prefs_.contains(AppController::kWorkingFolderKey));
    ASSERT_EQ(cameraHost_.callCount("start"), 1);
    EXPECT_EQ(cameraHost_.destination(), picturesFolder("ZelkStudio"));
    EXPECT_FALSE(controller_->wifi().running()) << "no stored Wi-Fi choice: off";
}

TEST_F(StartSequence, FallsBackToTheDocumentsFolderWhenTheStoredFolderCannotBeMade)
{
    // A plain file is used as the parent of the stored folder, so creating "photos" below it must
    // fail.
    const QString blocker = temp_.filePath("a-file");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    prefs_.setText(AppController::kWorkingFolderKey, blocker + "/photos");
    make();
    initialise();

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(controller_->library().root(), QDir(documents).filePath("Lumivare"));
    EXPECT_EQ(cameraHost_.destination(), QDir(documents).filePath("Lumivare"));
    // The fall-back serves this start only. The stored path stays, so the chosen folder is used
    // again once it can be made.
    EXPECT_EQ(prefs_.text(AppController::kWorkingFolderKey), blocker + "/photos") << "the choice is not rewritten";
}

TEST_F(StartSequence, ACameraThatRefusesToStartFailsTheStart)
{
    cameraHost_.script("start", CameraAnswer::failure("busy", "The plug-in is busy"));
    make();
    // Awaits init() directly, because here the exception is the expected result and has to reach
    // the caller.
    EXPECT_THROW(await(controller_->init()), std::exception);
}

TEST_F(StartSequence, OpenFolderStoresTheFolderAndMovesTheCameraDestination)
{
    make();
    initialise();
    const QString other = temp_.filePath("studio/day-2");
    await(controller_->openFolder(other));

    EXPECT_EQ(controller_->library().root(), other);
    EXPECT_EQ(prefs_.text(AppController::kWorkingFolderKey), other);
    // Exactly one call, made by openFolder(): the destination of the first start travels with
    // "start" and not through this method.
    EXPECT_EQ(cameraHost_.callCount("setDestination"), 1);
    EXPECT_EQ(cameraHost_.destination(), other);
}

TEST_F(StartSequence, AFolderThatCannotBeOpenedChangesNothing)
{
    make();
    initialise();
    // Copied as a value before the failing call, so the comparison does not follow a root that has
    // changed.
    const QString before = *controller_->library().root();
    const QString blocker = temp_.filePath("plain-file");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_THROW(await(controller_->openFolder(blocker + "/sub")), std::exception);
    EXPECT_EQ(controller_->library().root(), before);
    // The preference is still absent and the camera was not told, so both steps must wait until
    // the folder has really been opened. Storing first would leave a choice that cannot be used.
    EXPECT_FALSE(prefs_.contains(AppController::kWorkingFolderKey));
    EXPECT_EQ(cameraHost_.callCount("setDestination"), 0);
}

TEST_F(StartSequence, TheCustomerScreenComesBackOnlyWhenItWasLeftOn)
{
    // Each round builds its own controller on the same preferences, which play the part of what an
    // earlier session left behind.
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "left on" : "left off");
        prefs_.setText(BoothScreen::kShowsKey, "live");
        prefs_.setTruth(BoothScreen::kEnabledKey, enabled);
        make();
        initialise();
        BoothScreen &screen = controller_->boothScreen();
        EXPECT_EQ(screen.shows(), BoothScreenShows::live);
        EXPECT_EQ(screen.running(), enabled);
        EXPECT_FALSE(screen.problem());
        if (enabled) {
            ASSERT_TRUE(screen.url());
            EXPECT_TRUE(screen.url()->startsWith(QStringLiteral("http://127.0.0.1:%1/?k=").arg(screen.port())))
                << screen.url()->toStdString();
        } else {
            EXPECT_FALSE(screen.url());
        }

        // The unknown name is loaded into a screen that already shows "live". The load must
        // neither fail nor fall back to another view.
        prefs_.setText(BoothScreen::kShowsKey, "projector");
        await(screen.load());
        EXPECT_EQ(screen.shows(), BoothScreenShows::live) << "an unknown name keeps the choice";
        // Pending saves are finished before the controller is destroyed, so none of them runs into
        // the next round. The screen reference is not valid after the reset.
        await(controller_->library().waitForSaves());
        controller_.reset();
    }
}

TEST_F(StartSequence, SwitchingWifiOffWhileItIsOffStoresTheChoice)
{
    make();
    initialise();
    // Nothing has to be stopped, but the choice is still written. A stored false is a decision,
    // unlike the missing value of a first start.
    await(controller_->setWifiTether(false));
    EXPECT_EQ(prefs_.truth(AppController::kWifiTetherKey), false);
    EXPECT_EQ(controller_->wifi().status(), WifiTetherStatus::off);
}

} // namespace
} // namespace lumivare::testing
