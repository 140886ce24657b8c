// The editor window's top bars on the real library, shutter and export service with the scripted
// camera host: the zoom label, shooting and live view, the camera pill, the account button, the
// selfbooth button, the eye's hold, "Reset all", export progress and the compact bar's menu.
#include "home_rig.h"

#include "camera/camera_service.h"
#include "camera/shutter.h"
#include "camera/tether_settings.h"
#include "cloud/account/booth_account.h"
#include "cloud/account/kiosk_account.h"
#include "export/export_service.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/home/compact_top_bar.h"
#include "ui/home/export_progress.h"
#include "ui/home/top_bar.h"
#include "ui/home/top_bar_account.h"
#include "ui/home/top_bar_parts.h"
#include "ui/widgets/route_stack.h"
#include "ui/widgets/toast.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// bar() searches the wide bar and compact() the compact one, both by object name inside page_. A
// test therefore calls showPage() before either of them.
class TopBarTest : public HomeRig {
protected:
    template <typename T = QWidget>
    T *bar(const char *name)
    {
        auto *found = page_->findChild<HomeTopBar *>()->findChild<T *>(QString::fromLatin1(name));
        // EXPECT and not ASSERT, because the function returns a value and ASSERT needs a void one.
        // A null result still goes to the caller, which would then dereference it.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    template <typename T = QWidget>
    T *compact(const char *name)
    {
        return page_->findChild<CompactTopBar *>()->findChild<T *>(QString::fromLatin1(name));
    }
    QToolButton *shoot() { return bar<QToolButton>("shoot"); }
    // The image is on disk before the page opens, and the photo is then selected by its path. The
    // events are drained so that the bar's buttons have followed the selection by the time a test
    // reads them.
    PhotoPtr onePhoto()
    {
        makeImage(photosDir(), "a.jpg", 1);
        showPage();
        library().select(photosDir() + "/a.jpg");
        drainEvents();
        return library().selected();
    }
};

TEST_F(TopBarTest, TheZoomLabelRoundsToWholePercentAndItsMenuSetsTheZoom)
{
    // The label is chosen by the rounded percentage, not by an exact 1.0: 0.996 and 1.004 both
    // round to 100 and read "Fit", while 1.006 rounds to 101 and reads "101%".
    const std::pair<double, const char *> cases[] = {{1.0, "Fit"},  {1.004, "Fit"}, {0.996, "Fit"}, {1.006, "101%"},
                                                     {1.5, "150%"}, {0.5, "50%"},   {6, "600%"}};
    for (const auto &[zoom, label] : cases)
        EXPECT_EQ(topBarZoomLabel(zoom), QString::fromUtf8(label)) << zoom;

    HomePage &page = showPage();
    QMenu *menu = bar<QToolButton>("topbar-zoom")->menu();
    // Sends the signal a real opening would send, so that the entries are up to date without
    // showing the menu.
    emit menu->aboutToShow();
    const QList<QAction *> entries = menu->actions();
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries[0]->text(), "Fit to screen");
    EXPECT_EQ(entries[5]->text(), "600%");
    entries[2]->trigger();
    drainEvents();
    EXPECT_DOUBLE_EQ(page.state().zoom->scale(), 2.0);
    // Just the start is compared, since the button's text may go on after the number.
    EXPECT_TRUE(bar<QToolButton>("topbar-zoom")->text().startsWith("200%"));
    entries[0]->trigger();
    drainEvents();
    EXPECT_DOUBLE_EQ(page.state().zoom->scale(), 1.0);
}

// Follows the button through a whole shot: idle, counting, capturing and idle again. The count
// runs on clock_, which the test moves by hand, so no real seconds pass.
TEST_F(TopBarTest, ACountdownCountsOnTheButtonWhichStaysDisabledUntilTheCaptureEnds)
{
    showPage();
    ASSERT_NO_FATAL_FAILURE(cameraReady(true));
    controller().tether().setCountdown(3);
    // The host keeps the capture unanswered until release(), which holds the "Shooting…" state
    // long enough to check it.
    cameraHost_.script("capture", CameraAnswer::held());
    EXPECT_EQ(shoot()->text(), "Shoot");
    EXPECT_TRUE(shoot()->isEnabled());
    EXPECT_EQ(shoot()->toolTip(), "Shoot (Space)");

    QTest::mouseClick(shoot(), Qt::LeftButton);
    // The label is checked before each step of the clock. Three steps of 1000 ms use up the count
    // of 3, and the last one starts the capture.
    for (const char *label : {"Cancel (3)", "Cancel (2)", "Cancel (1)"}) {
        EXPECT_EQ(shoot()->text(), label);
        EXPECT_TRUE(shoot()->isEnabled()) << "a click cancels the count";
        clock_.advance(Milliseconds(1000));
        drainEvents();
    }
    // The request reaches the host through the event loop, so its arrival is awaited before the
    // button is checked.
    ASSERT_TRUE(processEventsUntil([&] { return cameraHost_.heldCount("capture") == 1; }));
    EXPECT_EQ(shoot()->text(), "Shooting…");
    EXPECT_FALSE(shoot()->isEnabled());
    ASSERT_TRUE(cameraHost_.release("capture"));
    // The shutter is busy until the answer has come back. After that the button must offer a new
    // shot.
    ASSERT_TRUE(processEventsUntil([&] { return !controller().shutter().busy(); }));
    drainEvents();
    EXPECT_EQ(shoot()->text(), "Shoot");
    EXPECT_TRUE(shoot()->isEnabled());
}

TEST_F(TopBarTest, WithoutACameraNeitherShootNorLiveViewActsUntilLiveViewRuns)
{
    showPage();
    ASSERT_TRUE(processEventsUntil([&] { return controller().camera().status() == CameraStatus::waiting; }));
    drainEvents();
    EXPECT_FALSE(shoot()->isEnabled());
    EXPECT_EQ(shoot()->toolTip(), "Connect a camera by USB to shoot from here");
    EXPECT_FALSE(bar("topbar-live")->isEnabled());
    EXPECT_EQ(bar<CameraPill>("topbar-pill")->label(), "No camera");

    // Started on the service itself, because the button is disabled without a camera. An empty
    // result means that no error came back.
    ASSERT_EQ(await(controller().camera().startLiveView(true)), std::nullopt);
    drainEvents();
    EXPECT_TRUE(bar("topbar-live")->isEnabled()) << "a running live view can always be stopped";
    // With live view running, the same button stops it, so the click must end it even though no
    // camera is ready.
    QTest::mouseClick(bar("topbar-live"), Qt::LeftButton);
    ASSERT_TRUE(processEventsUntil([&] { return !controller().camera().liveViewActive(); }));
}

TEST_F(TopBarTest, AFailedLiveStartShowsItsErrorAndTheToggleStaysOff)
{
    showPage();
    ASSERT_NO_FATAL_FAILURE(cameraReady(true));
    // The host's call succeeds but its answer carries a text, and that text is the error. This
    // differs from a call that fails, and the toast must still show it, after "Live view: ".
    cameraHost_.script("startLiveView", CameraAnswer::success(QStringLiteral("Mirror locked")));
    auto *live = bar<QToolButton>("topbar-live");
    ASSERT_TRUE(live->isEnabled());
    QTest::mouseClick(live, Qt::LeftButton);
    // The answer comes back through the event loop, so the toast can't be expected right after the
    // click.
    ASSERT_TRUE(processEventsUntil([&] { return shownToast() != nullptr; }));
    EXPECT_EQ(shownToast()->text(), "Live view: Mirror locked");
    EXPECT_FALSE(controller().camera().liveViewActive());
    EXPECT_FALSE(live->property("highlighted").toBool());
}

TEST_F(TopBarTest, ThePillShowsEachCameraStatus)
{
    struct Case {
        CameraStatus status;
        std::optional<QString> name;
        const char *label;
        const char *dot;
    };
    // The name counts in the ready state alone: connecting with "Z6" still reads "Connecting…". A
    // ready camera with an empty name and one with no name both read "Camera".
    const Case cases[] = {
        {CameraStatus::unsupported, std::nullopt, "No tethering", "muted"},
        {CameraStatus::waiting, std::nullopt, "No camera", "muted"},
        {CameraStatus::connecting, QStringLiteral("Z6"), "Connecting…", "warn"},
        {CameraStatus::ready, QStringLiteral("Nikon Z6"), "Nikon Z6", "ok"},
        {CameraStatus::ready, QString(), "Camera", "ok"},
        {CameraStatus::ready, std::nullopt, "Camera", "ok"},
        {CameraStatus::failed, std::nullopt, "Camera error", "danger"},
    };
    for (const Case &c : cases) {
        const CameraPillFace face = cameraPillFace(c.status, c.name);
        EXPECT_EQ(face.label, QString::fromUtf8(c.label));
        // Compares the characters, as EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(face.dot, c.dot) << c.label;
    }
    showPage();
    cameraHost_.sendStatus(QStringLiteral("ready"), {{"name", QStringLiteral("Canon R6")}, {"canCapture", true}});
    // The status passes from the host to the service and on to the pill, so the label is polled
    // while events run.
    ASSERT_TRUE(processEventsUntil([&] { return bar<CameraPill>("topbar-pill")->label() == "Canon R6"; }));
    QTest::mouseClick(bar("topbar-pill"), Qt::LeftButton);
    EXPECT_EQ(page_->state().panel, StudioPanel::camera) << "the pill opens the tethered capture entry";
}

TEST_F(TopBarTest, TheAccountShowsItsNameOrElseItsEmailAndMarksAProblem)
{
    // Fills just the two fields that decide the label and leaves the rest of the account at its
    // defaults.
    const auto account = [](std::optional<QString> name, std::optional<QString> email) {
        BoothAccount made;
        made.name = std::move(name);
        made.email = std::move(email);
        return std::optional<BoothAccount>(made);
    };
    EXPECT_EQ(studioAccountName(std::nullopt), std::nullopt);
    // An empty name counts as a missing one, so the email takes its place. With an empty name and
    // no email there is nothing to show, and the result is nullopt, not an empty string.
    EXPECT_EQ(studioAccountName(account(QString(), QStringLiteral("lan@studio.vn"))), "lan@studio.vn");
    EXPECT_EQ(studioAccountName(account(std::nullopt, QStringLiteral("lan@studio.vn"))), "lan@studio.vn");
    EXPECT_EQ(studioAccountName(account(QStringLiteral("Mai"), QStringLiteral("lan@studio.vn"))), "Mai");
    EXPECT_EQ(studioAccountName(account(QString(), std::nullopt)), std::nullopt);

    showPage();
    auto *button = bar<AccountButton>("studio-account");
    EXPECT_EQ(button->toolTip(), "Studio account: not signed in");
    EXPECT_TRUE(button->letter().isEmpty()) << "the person icon";
    EXPECT_EQ(button->marked(), controller().account().problem().has_value());
    // Pins the value itself, since the comparison above would also pass if both sides were false.
    EXPECT_TRUE(button->marked()) << "not signed in is a problem";
}

// The button's action depends on where the page sits in its route stack. Pushed over a root, it
// goes back and never calls openSelfbooth; with nothing to go back to, it calls openSelfbooth. The
// counter tells the two apart.
TEST_F(TopBarTest, TheSelfboothButtonGoesBackOverTheStartPageElseOpensTheSelfbooth)
{
    int opened = 0;
    RouteStack routes;
    routes.setRoot(new QWidget);
    routes.resize(1440, 900);
    routes.show();
    auto *page = new HomePage(controller(), HomeActions{.openSelfbooth = [&](QWidget *) { ++opened; }});
    // The stack now has a depth of 2, and the click must bring it back to 1.
    routes.push(page, {QStringLiteral("editor"), RouteKind::page});
    drainEvents();
    // Looked up from the local page, because bar() searches page_, which is not this page.
    auto *button = page->findChild<HomeTopBar *>()->findChild<QToolButton *>("topbar-selfbooth");
    EXPECT_EQ(button->toolTip(), "Back to the selfbooth start screen");
    QTest::mouseClick(button, Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(routes.depth(), 1);
    EXPECT_EQ(opened, 0);

    showPage(QSize(1440, 900), HomeActions{.openSelfbooth = [&](QWidget *) { ++opened; }});
    EXPECT_EQ(bar("topbar-selfbooth")->toolTip(), "Customer kiosk");
    QTest::mouseClick(bar("topbar-selfbooth"), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
}

TEST_F(TopBarTest, TheEyeClickTogglesTheOriginalAndItsHoldPeeksUntilReleased)
{
    onePhoto();
    HomeState &state = page_->state();
    auto *eye = bar<EyeButton>("eye");
    ASSERT_TRUE(eye->isEnabled());
    QTest::mousePress(eye, Qt::LeftButton);
    // The hold starts by the test's clock, so moving it by exactly kHoldDelay turns the press into
    // a peek without waiting.
    clock_.advance(EyeButton::kHoldDelay);
    EXPECT_TRUE(state.peeking);
    EXPECT_TRUE(eye->toolTip().startsWith("Showing the original"));
    QTest::mouseRelease(eye, Qt::LeftButton);
    // peeking lasts as long as the press, while showOriginal stays until the next click. A release
    // after a hold must therefore leave both false.
    EXPECT_FALSE(state.peeking);
    EXPECT_FALSE(state.showOriginal) << "a hold is no click";

    QTest::mouseClick(eye, Qt::LeftButton);
    EXPECT_TRUE(state.showOriginal);
    EXPECT_EQ(eye->toolTip(), "Showing the original: click for the edit (\\)");

    // A hold cut short by the photo going away still ends the peek.
    QTest::mousePress(eye, Qt::LeftButton);
    clock_.advance(EyeButton::kHoldDelay);
    ASSERT_TRUE(state.peeking);
    // No such file was made, so the selection ends up empty and the button is disabled while still
    // pressed. A disabled widget gets no mouse release from Qt, so the peek has to end without
    // one.
    library().select(photosDir() + "/none.jpg");
    drainEvents();
    EXPECT_FALSE(eye->isEnabled());
    EXPECT_FALSE(state.peeking);
}

TEST_F(TopBarTest, ResetAllActsOnlyOnAnEditedPhotoAndCanBeUndone)
{
    PhotoPtr photo = onePhoto();
    ASSERT_TRUE(photo);
    auto *reset = bar<QToolButton>("topbar-reset");
    EXPECT_FALSE(reset->isEnabled());
    Adjustments edited;
    edited.exposure = 0.7;
    // Edits the library directly, not through a slider. The bar must notice the change by itself
    // and enable the button.
    library().setAdjustments(*photo, edited, QStringLiteral("Exposure"));
    drainEvents();
    ASSERT_TRUE(reset->isEnabled());
    QTest::mouseClick(reset, Qt::LeftButton);
    drainEvents();
    // The photo is read from the library again, so the check doesn't depend on whether the older
    // pointer follows the change.
    EXPECT_FALSE(library().selected()->isEdited());
    EXPECT_FALSE(reset->isEnabled());
    EXPECT_TRUE(bar("topbar-undo")->isEnabled());
    // The reset is a step of the history like any other edit: one undo brings back the exposure of
    // 0.7.
    QTest::mouseClick(bar("topbar-undo"), Qt::LeftButton);
    drainEvents();
    EXPECT_DOUBLE_EQ(library().selected()->adjustments.exposure, 0.7);
}

TEST_F(TopBarTest, TheProgressCardFollowsTheExportAndOpensItsFolder)
{
    QStringList opened;
    makeImage(photosDir(), "a.jpg", 1);
    makeImage(photosDir(), "b.jpg", 2);
    // The action records the folder in a list instead of opening a file manager.
    showPage(QSize(1440, 900), HomeActions{.openOnDesktop = [&](const QString &folder) { opened << folder; }});
    auto *button = bar<ProgressButton>("topbar-progress");
    EXPECT_EQ(button->text(), "Progress");
    button->toggleCard();
    ExportProgressCard *card = button->card();
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(card->findChild<QLabel *>("topbar-progress-count")->text(), "No export running");

    QStringList seen;
    // Connected once the button and the card exist, as Qt runs direct slots in the order they were
    // connected and the texts must already be updated when they are read. Finished states, where
    // done equals total, are left out.
    QObject::connect(&controller().exports(), &ExportService::changed, card, [&] {
        const ExportService &exports = controller().exports();
        if (exports.exportDone() < exports.exportTotal())
            seen << button->text() + " | " + card->findChild<QLabel *>("topbar-progress-count")->text();
    });
    await(controller().exports().exportPhotos(library().photos(), library()));
    // Looks for the first state alone, 0 of 2, so the test doesn't depend on how many more changes
    // are reported.
    EXPECT_TRUE(seen.contains("0/2 | 0 of 2 photos")) << seen.join(", ").toStdString();
    EXPECT_EQ(button->text(), "Progress");

    const std::optional<QString> folder = controller().exports().folderFor(library());
    ASSERT_TRUE(folder);
    // Removed on purpose, so that the last check proves the click made the folder again.
    QDir(*folder).removeRecursively();
    auto *open = card->findChild<QPushButton *>("topbar-progress-open");
    ASSERT_TRUE(open->isEnabled());
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{*folder});
    EXPECT_TRUE(QDir(*folder).exists()) << "created before it is opened";
}

TEST_F(TopBarTest, WithoutAnExportFolderTheCardCannotOpenOne)
{
    // Set before the page is shown, so that the bar is built without an export folder.
    openFolder_ = false;
    QStringList opened;
    showPage(QSize(1440, 900), HomeActions{.openOnDesktop = [&](const QString &folder) { opened << folder; }});
    ASSERT_EQ(controller().exports().folderFor(library()), std::nullopt);
    auto *button = bar<ProgressButton>("topbar-progress");
    button->toggleCard();
    EXPECT_FALSE(button->card()->findChild<QPushButton *>("topbar-progress-open")->isEnabled());
    // Called directly, past the disabled button: it must refuse by returning false and leave the
    // list of opened folders empty.
    EXPECT_FALSE(button->card()->openExportFolder());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(bar<QPushButton>("topbar-folder")->text(), "Open folder");
}

TEST_F(TopBarTest, TheCompactMoreMenuHasItsSixEntriesWithTheirValuesAndEnabling)
{
    makeImage(photosDir(), "a.jpg", 1);
    showPage(QSize(899, 800));
    library().select(photosDir() + "/a.jpg");
    drainEvents();
    QMenu *more = compact<QToolButton>("topbar-more")->menu();
    const auto values = [&] {
        // Refreshes the entries first, as a real opening would. Each is then written as its data
        // plus its state, so a checked "compare" reads "compare-on" and a disabled "redo" reads
        // "redo-off".
        emit more->aboutToShow();
        QStringList made;
        for (QAction *entry : more->actions())
            made << entry->data().toString() + (entry->isEnabled() ? "" : "-off") + (entry->isChecked() ? "-on" : "");
        return made;
    };
    // Nothing has been undone and the photo is unedited, so redo and reset are off.
    EXPECT_EQ(values(), QStringList({"redo-off", "fit", "compare", "import", "reset-off", "help"}));

    Adjustments edited;
    edited.exposure = 0.4;
    library().setAdjustments(*library().selected(), edited, QStringLiteral("Exposure"));
    drainEvents();
    EXPECT_EQ(values().at(4), "reset");
    ASSERT_EQ(page_->layoutShown(), HomeLayout::compact) << "the wide bar never holds the window wide";
    // Undo has its own button on the compact bar and is not in the menu. Using it turns redo on
    // and reset off again, which the next list shows.
    QTest::mouseClick(compact("topbar-undo"), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(library().selected()->isEdited());
    EXPECT_EQ(values(), QStringList({"redo", "fit", "compare", "import", "reset-off", "help"}));
    more->actions().at(2)->trigger();
    drainEvents();
    EXPECT_TRUE(page_->state().compare);
    EXPECT_EQ(values().at(2), "compare-on");

    // Starts from another mode, so that the pill has to do three things at once: return to
    // retouch, open the panel and choose the camera entry.
    page_->state().mode = StudioMode::projects;
    QTest::mouseClick(compact("topbar-pill"), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(page_->state().mode, StudioMode::retouch);
    EXPECT_TRUE(page_->state().compactPanelOpen);
    EXPECT_EQ(page_->state().panel, StudioPanel::camera);
}

} // namespace
