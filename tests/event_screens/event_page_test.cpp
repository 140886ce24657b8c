// The event page over the fakes: the window's lock, the staff keys with the PIN and the staff
// menu, the shutter key, leaving and ending, the print error, the share dialog and a failed start.

#include "event_page_rig.h"

#include "camera/shutter.h"
#include "cloud/drive/drive_uploader.h"
#include "fakes/fake_http_server.h"
#include "ui/widgets/qr_view.h"

#include "event/event_controller.h"
#include "event/screens/event_share_dialog.h"
#include "event/screens/selfbooth_mode.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace lumivare::testing {
namespace {

class EventPageTest : public EventPageRig {};

// Each change of the window's lock adds one entry to locks_, so the exact vectors also catch a
// second lock or unlock. One true stands while the page is open, and closing adds one false.
TEST_F(EventPageTest, TheWindowIsLockedWhileOpenAndLeavingKeepsTheEventSaved)
{
    const StudioEvent party = addEvent(QStringLiteral("Lan & Minh"));
    ASSERT_NO_FATAL_FAILURE(open(party));
    EXPECT_EQ(locks_, std::vector<bool>{true});
    EXPECT_EQ(page_->controller().event()->id, party.id);
    EXPECT_TRUE(shown(QStringLiteral("event-shoot-screen")));
    // Back navigation does not leave it.
    EXPECT_FALSE(windowStack_->back());
    EXPECT_EQ(windowStack_->top(), page_.data());

    ASSERT_NO_FATAL_FAILURE(openStaffMenu());
    // No print has failed in this run, so the menu must not offer the entry that clears an error.
    EXPECT_FALSE(keyed(QStringLiteral("event-staff-clearError")));
    click(QStringLiteral("event-staff-leave"));
    ASSERT_NO_FATAL_FAILURE(waitClosed());
    EXPECT_EQ(locks_, (std::vector<bool>{true, false}));
    // The saved event is read back from the preferences, because the page and its controller are
    // closed by now.
    const std::optional<SavedEvent> saved = EventController::saved(*preferences_);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->event.id, party.id);
    EXPECT_TRUE(opening_->isReady());
}

TEST_F(EventPageTest, EndingRemovesTheSavedEventSoNoResumeIsOfferedAfter)
{
    const StudioEvent party = addEvent(QStringLiteral("Lan & Minh"));
    ASSERT_NO_FATAL_FAILURE(open(party));
    ASSERT_NO_FATAL_FAILURE(shotOnPage(QStringLiteral("DSC_0001.jpg")));
    // The folder is copied out while the page is open. The drive route is looked up by it after
    // the page has closed, when the controller can no longer be asked.
    const QString folder = *page_->controller().sessionFolder();
    ASSERT_NO_FATAL_FAILURE(openStaffMenu());
    auto *counts = qobject_cast<QLabel *>(keyed(QStringLiteral("event-staff-counts")));
    ASSERT_TRUE(counts);
    // The noun does not change with the number, so a single shot also reads "1 shots".
    EXPECT_EQ(counts->text(), "Lan & Minh: 1 shots, 0 prints");
    click(QStringLiteral("event-staff-end"));
    ASSERT_NO_FATAL_FAILURE(waitClosed());
    EXPECT_EQ(locks_, (std::vector<bool>{true, false}));
    EXPECT_FALSE(EventController::saved(*preferences_));
    EXPECT_FALSE(app_->drive().routeId(folder));
    // The event's stats reach the backend some time after the page has closed, so this polls for
    // them instead of looking once.
    EXPECT_TRUE(processEventsUntil([&] { return backend_.event(party.id)->stats.has_value(); }));

    openSelfbooth(*studio_, *app_, &files_);
    drainEvents();
    // The mode dialog has to be there first. Without this check the missing resume entry below
    // would also pass when no dialog had opened at all.
    ASSERT_TRUE(findKeyed(*windowStack_, QStringLiteral("selfbooth-mode")));
    EXPECT_FALSE(findKeyed(*windowStack_, QStringLiteral("selfbooth-mode-resume")));
}

TEST_F(EventPageTest, StaffKeysOpenOnePinDialogAndAWrongPinChangesNothing)
{
    const StudioEvent party = addEvent(QStringLiteral("Garden"));
    ASSERT_NO_FATAL_FAILURE(open(party));
    // Both presses reach the page before the dialog has taken the focus.
    QWidget *stage = keyed(QStringLiteral("event-stage"));
    ASSERT_TRUE(stage);
    // sendEvent delivers at once and no other events run between the two presses, so the second
    // arrives while the first flow is only just starting. Each round builds its own QKeyEvent, as
    // delivery can change the accepted state of an event.
    for (int i = 0; i < 2; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(stage, &down);
    }
    drainEvents();
    ASSERT_TRUE(page_->staffOpen());
    // A dialog can be a proxy's own widget or sit deeper inside it, and findChildren leaves out
    // the widget it is called on, so both are counted. One dialog embedded directly gives 1 + 0.
    int dialogs = 0;
    for (QGraphicsItem *item : canvas().scene()->items())
        if (auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item); proxy && proxy->widget())
            dialogs += int(proxy->widget()->objectName() == QLatin1String("staff-pin-dialog")) +
                       int(proxy->widget()->findChildren<QWidget *>(QStringLiteral("staff-pin-dialog")).size());
    EXPECT_EQ(dialogs, 1);

    // After a wrong PIN the dialog stays open and the menu stays away. Escape then ends the staff
    // flow, and locks_ still holds its single true, so the window was not unlocked on the way.
    typePin(QStringLiteral("1111"));
    EXPECT_TRUE(keyed(QStringLiteral("staff-pin-dialog")));
    EXPECT_FALSE(keyed(QStringLiteral("event-staff-menu")));
    press(Qt::Key_Escape);
    ASSERT_TRUE(processEventsUntil([this] { return !page_->staffOpen(); }));
    EXPECT_FALSE(keyed(QStringLiteral("staff-pin-dialog")));
    EXPECT_EQ(windowStack_->top(), page_.data());
    EXPECT_EQ(locks_, std::vector<bool>{true});

    // Ctrl+Return opens it as well, once the first flow is over.
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(keyed(QStringLiteral("staff-pin-dialog")));
}

TEST_F(EventPageTest, SpaceShoots)
{
    const StudioEvent party = addEvent(QStringLiteral("Garden"));
    ASSERT_NO_FATAL_FAILURE(open(party));
    // The key is pressed only once the live view has finished starting and the shutter is idle. A
    // countdown or a busy shutter afterwards can then only come from the key.
    ASSERT_TRUE(processEventsUntil([this] { return !page_->controller().liveStarting(); }));
    ASSERT_FALSE(app_->shutter().countdown() || app_->shutter().busy());
    press(Qt::Key_Space);
    EXPECT_TRUE(app_->shutter().countdown() || app_->shutter().busy());
}

TEST_F(EventPageTest, ThePrintErrorEntryComesOnlyAfterAFailedPrintAndClearsTheChip)
{
    const StudioEvent party = addEvent(QStringLiteral("Garden"));
    ASSERT_NO_FATAL_FAILURE(open(party));
    ASSERT_NO_FATAL_FAILURE(shotOnPage(QStringLiteral("DSC_0001.jpg")));
    ASSERT_NO_FATAL_FAILURE(failAPrint());
    EXPECT_TRUE(shown(QStringLiteral("event-print-failed")));

    ASSERT_NO_FATAL_FAILURE(openStaffMenu());
    QWidget *clear = keyed(QStringLiteral("event-staff-clearError"));
    ASSERT_TRUE(clear);
    // The entry holds at least two labels, and the loop looks for the reason of the failure in any
    // of them, so the order of the labels does not matter.
    EXPECT_TRUE(clear->findChildren<QLabel *>().size() >= 2);
    bool hasReason = false;
    for (const QLabel *label : clear->findChildren<QLabel *>())
        hasReason = hasReason || label->text() == "The print was cancelled.";
    EXPECT_TRUE(hasReason);
    // Clearing the error ends the staff flow but not the event: the failure and its chip are gone
    // and the page is still on top.
    click(QStringLiteral("event-staff-clearError"));
    ASSERT_TRUE(processEventsUntil([this] { return !page_->staffOpen(); }));
    EXPECT_FALSE(page_->controller().lastFailed());
    EXPECT_FALSE(shown(QStringLiteral("event-print-failed")));
    EXPECT_EQ(windowStack_->top(), page_.data());
}

TEST_F(EventPageTest, TheShareSquareIsAtMost360AndLeaves320OfTheWindowHeight)
{
    struct Case {
        QSize window;
        int side;
    };
    // The side is the window height less 320, capped at 360. A height of 800 leaves 480 and is
    // capped, 680 leaves exactly 360, and 600 leaves 280.
    for (const Case &test : {Case{{1280, 800}, 360}, Case{{1280, 680}, 360}, Case{{1280, 600}, 280}}) {
        SCOPED_TRACE(test.window.height());
        EXPECT_EQ(EventShareDialog::squareFor(test.window.height()), test.side);
    }
    const StudioEvent party = addEvent(QStringLiteral("Garden"));
    for (const Case &test : {Case{{1280, 800}, 360}, Case{{1280, 600}, 280}}) {
        SCOPED_TRACE(test.window.height());
        ASSERT_NO_FATAL_FAILURE(open(party, test.window));
        // The same party opens in both rounds, so the height goes into the file name to keep the
        // shots apart: DSC_800.jpg, then DSC_600.jpg.
        ASSERT_NO_FATAL_FAILURE(shotOnPage(QStringLiteral("DSC_%1.jpg").arg(test.window.height())));
        page_->controller().openPrint();
        drainEvents();
        click(QStringLiteral("event-print-share"));
        ASSERT_TRUE(processEventsUntil([this] { return keyed(QStringLiteral("event-share")) != nullptr; }));
        QWidget *square = keyed(QStringLiteral("event-share-qr"));
        ASSERT_TRUE(square);
        EXPECT_EQ(square->size(), QSize(test.side, test.side));
        ASSERT_TRUE(processEventsUntil([this] { return page_->controller().shareLink().has_value(); }));
        drainEvents();
        // A missing child and a child of another type both end as null here, which the next
        // assertion catches before the text is read.
        auto *code = dynamic_cast<ui::QrView *>(square->findChild<QWidget *>(QStringLiteral("event-share-code")));
        ASSERT_TRUE(code);
        EXPECT_TRUE(code->isVisibleTo(square));
        EXPECT_EQ(code->text(), *page_->controller().shareLink());
        click(QStringLiteral("event-share-close"));
        ASSERT_TRUE(processEventsUntil([this] { return keyed(QStringLiteral("event-share")) == nullptr; }));
        // No staff menu is used in this loop, so the test tells the controller to leave and takes
        // the page off the stack itself. The next round may open its page only after this one has
        // closed.
        page_->controller().leave();
        windowStack_->remove(page_);
        ASSERT_NO_FATAL_FAILURE(waitClosed());
    }
}

TEST_F(EventPageTest, AShareLinkThatFailsSaysSo)
{
    const StudioEvent party = addEvent(QStringLiteral("Garden"));
    backend_.script("POST", "/kiosk/events/*/share", HttpReply::error(503, QStringLiteral("Drive is resting.")), -1);
    ASSERT_NO_FATAL_FAILURE(open(party));
    // The error is there before the dialog is shown, so the link is asked for by the running event
    // and not by the dialog. The reply therefore has to be scripted before the page opens.
    ASSERT_TRUE(processEventsUntil([this] { return page_->controller().shareError().has_value(); }));
    showEventShare(*page_->screen(), page_->controller());
    ASSERT_TRUE(processEventsUntil([this] { return keyed(QStringLiteral("event-share")) != nullptr; }));
    auto *failed = qobject_cast<QLabel *>(keyed(QStringLiteral("event-share-failed")));
    ASSERT_TRUE(failed);
    EXPECT_TRUE(processEventsUntil([&] { return failed->isVisibleTo(keyed(QStringLiteral("event-share-qr"))); }));
    // The guest reads the dialog's own sentence, not the "Drive is resting." that came from the
    // backend.
    EXPECT_EQ(failed->text(), "The Drive link is not available. Ask the staff.");
}

TEST_F(EventPageTest, AFailedStartShowsItsTextAndStaffStillLeave)
{
    const QString broken = home_.path() + "/broken";
    await(app_->openFolder(broken));
    // A plain file takes the place of the folder just opened and of the default working folder, so
    // neither path can be used as a directory. The file stays on disk when QFile closes at the end
    // of the round.
    for (const QString &path : {broken, AppController::defaultWorkingFolder()}) {
        QDir(path).removeRecursively();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const StudioEvent party = addEvent(QStringLiteral("Garden"));
    // Opening the page succeeds even though the start fails, because the failure is kept in
    // startError() and shown on the page.
    ASSERT_NO_FATAL_FAILURE(open(party));
    ASSERT_TRUE(page_->startError());
    auto *error = qobject_cast<QLabel *>(keyed(QStringLiteral("event-page-error")));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isVisibleTo(canvas().content()));
    EXPECT_EQ(error->text(), "Could not start the event: The booth could not open a folder for your photos. "
                             "Please try again or ask the staff.");
    // The staff way out has to work with no event running, or the window would stay locked. The
    // closing false in locks_ shows that it was released.
    ASSERT_NO_FATAL_FAILURE(openStaffMenu());
    click(QStringLiteral("event-staff-leave"));
    ASSERT_NO_FATAL_FAILURE(waitClosed());
    EXPECT_EQ(locks_, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace lumivare::testing
