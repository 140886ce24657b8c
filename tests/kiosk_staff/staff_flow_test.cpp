// The staff PIN, the staff menu and the flow that chains them, on the kiosk controller over the
// fake backend, clicked through the design canvas.
#include "kiosk/controls/pin_pad.h"
#include "kiosk/staff/staff_menu.h"
#include "kiosk/staff/staff_pin_dialog.h"
#include "kiosk_controls/control_page.h"
#include "l10n/language.h"
#include "staff_rig.h"
#include "support/case_name.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace lumivare::testing {
namespace {

// Starts the task without waiting for it; done() tells when it has ended.
template <typename T>
struct Started {
    // Members are initialised in the order of their declaration, so outcome must stay declared
    // before runner, whose initialiser uses it.
    explicit Started(QCoro::Task<T> task)
        : outcome(std::make_shared<detail::Outcome<T>>()), runner(detail::settle<T>(std::move(task), outcome))
    {
    }
    bool done() const { return outcome->done; }
    std::shared_ptr<detail::Outcome<T>> outcome;
    QCoro::Task<> runner;
};

// Looks the label up afresh on each call, so no pointer outlives a closed dialog. The result is
// null when the label is not there.
QLabel *wrongLine(const ControlPage &page)
{
    return qobject_cast<QLabel *>(keyedInCanvas(page.canvas, QStringLiteral("staff-pin-wrong")));
}

// Null while no PIN dialog is open, which lets a test assert on the result before using it.
PinDots *dots(const ControlPage &page)
{
    QWidget *dialog = keyedInCanvas(page.canvas, QStringLiteral("staff-pin-dialog"));
    return dialog ? dialog->findChild<PinDots *>() : nullptr;
}

class StaffPinDialogTest : public ::testing::Test {
protected:
    // The language is shared by the whole process and these tests compare English wording, so it
    // is set here and put back in TearDown.
    void SetUp() override
    {
        l10n::Language::instance().resetForTesting();
        l10n::Language::instance().set(l10n::AppLanguage::en);
    }
    void TearDown() override { l10n::Language::instance().resetForTesting(); }
};

TEST_F(StaffPinDialogTest, TheLastDigitDecidesAWrongEntryStartsAfreshAndTheRightOneEndsWithTrue)
{
    ControlPage page;
    // The question is started but not awaited: it ends only after the clicks that this same test
    // makes further down.
    Started<std::optional<bool>> asking(StaffPinDialog::ask(*page.canvas.routes(), QStringLiteral("2468")));
    drainEvents();
    ASSERT_TRUE(dots(page));
    // The four dots match the four digits of the PIN that was asked for.
    EXPECT_EQ(dots(page)->length(), 4);
    const auto press = [&](const char *key) {
        clickInCanvas(page.canvas, QString::fromLatin1(key));
        drainEvents();
    };

    for (const char *key : {"pin-2", "pin-4", "pin-6"})
        press(key);
    EXPECT_EQ(dots(page)->filledShown(), 3);
    // The fourth digit completes 2469, which is judged at once without a confirming key. The
    // message appears and the dots empty for a new entry.
    press("pin-9");
    EXPECT_EQ(wrongLine(page)->text(), QStringLiteral("Wrong PIN"));
    EXPECT_EQ(dots(page)->filledShown(), 0);
    // Clear and backspace leave the message; a digit clears it.
    press("pin-clear");
    // Backspace on an empty entry changes nothing, neither the dots nor the message.
    press("pin-back");
    EXPECT_EQ(wrongLine(page)->text(), QStringLiteral("Wrong PIN"));
    press("pin-2");
    EXPECT_TRUE(wrongLine(page)->text().isEmpty());
    EXPECT_EQ(dots(page)->filledShown(), 1);
    // The entry has to be empty again before the rounds below. They type four digits at a time,
    // and one left over would shift the point at which each entry is judged.
    press("pin-back");
    EXPECT_EQ(dots(page)->filledShown(), 0);

    // Failing again and again never locks the entry.
    for (int attempt = 0; attempt < 5; ++attempt)
        for (const char *key : {"pin-1", "pin-1", "pin-1", "pin-1"})
            press(key);
    // Five rounds of 1111 make 20 digits, or five complete wrong entries after the first one, and
    // the question is still open.
    EXPECT_FALSE(asking.done());
    for (const char *key : {"pin-2", "pin-4", "pin-6", "pin-8"})
        press(key);
    ASSERT_TRUE(processEventsUntil([&] { return asking.done(); }));
    // The dereference reaches the dialog's own answer, an optional that may itself be empty, so
    // true is compared as an optional.
    EXPECT_EQ(*asking.outcome->value, std::optional<bool>(true));
    drainEvents();
    EXPECT_FALSE(keyedInCanvas(page.canvas, QStringLiteral("staff-pin-dialog")));
    // Only the canvas's root screen is left on the stack.
    EXPECT_EQ(page.canvas.routes()->depth(), 1);
}

// Three ways out with two different results: the close button answers false, while a tap beside
// the card and going back give no answer. Callers can tell the two apart.
TEST_F(StaffPinDialogTest, CloseEndsWithFalseAndATapBesideTheCardWithNone)
{
    struct Way {
        const char *name;
        std::function<void(ControlPage &)> leave;
        std::optional<bool> result;
    };
    const Way ways[] = {
        {"close", [](ControlPage &page) { clickInCanvas(page.canvas, QStringLiteral("staff-pin-close")); }, false},
        {"beside",
         [](ControlPage &page) { QTest::mouseClick(page.canvas.viewport(), Qt::LeftButton, {}, QPoint(20, 20)); },
         std::nullopt},
        {"back",
         [](ControlPage &page) {
             page.canvas.routes()->back();
             // Objects released with deleteLater() can stay pending while events are processed
             // without a running event loop, so their deletion is delivered by hand.
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         std::nullopt},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // A new page for each way out, so that no dialog or route carries over from the one
        // before.
        ControlPage page;
        Started<std::optional<bool>> asking(StaffPinDialog::ask(*page.canvas.routes(), QStringLiteral("2468")));
        drainEvents();
        EXPECT_EQ(keyedInCanvas(page.canvas, QStringLiteral("staff-pin-close"))->toolTip(), QStringLiteral("Close"));
        way.leave(page);
        ASSERT_TRUE(processEventsUntil([&] { return asking.done(); }));
        EXPECT_EQ(*asking.outcome->value, way.result);
    }
}

class StaffFlowTest : public StaffRig {
protected:
    // A booking taken by its PIN: the session shoots.
    void shooting()
    {
        addOrder("123456", "LV-12");
        // An empty optional means that the PIN was accepted; otherwise it would hold a reason.
        ASSERT_EQ(await(kiosk().enterPin("123456")), std::nullopt);
        // The session may stop at the order and then at the style before it shoots. Each of the
        // two steps is confirmed only if the session is really there, and the assertion below
        // checks where it ended.
        if (kiosk().step() == KioskStep::order)
            await(kiosk().startOnlineSession());
        if (kiosk().step() == KioskStep::style)
            await(kiosk().beginShooting());
        ASSERT_EQ(kiosk().step(), KioskStep::shooting);
        drainEvents();
    }
};

// Opens the menu twice on one rig, first at welcome and then while shooting, to show that the rows
// are worked out anew at each opening.
TEST_F(StaffFlowTest, TheMenuEnablesWhatTheSessionAllowsWhenItOpens)
{
    openMenu();
    EXPECT_FALSE(keyed("kiosk-staff-skip")->isEnabled()) << "nothing to skip at welcome";
    EXPECT_FALSE(keyed("kiosk-staff-end")->isEnabled()) << "no order";
    EXPECT_TRUE(keyed("kiosk-staff-exit")->isEnabled());
    EXPECT_FALSE(keyed("staff-menu-order"));
    click("kiosk-staff-cancel");
    // The first flow must have ended before the menu is opened again, because an entry during a
    // running flow starts no second one.
    ASSERT_TRUE(processEventsUntil([this] { return !flow_->open(); }));

    shooting();
    openMenu();
    EXPECT_TRUE(keyed("kiosk-staff-skip")->isEnabled());
    EXPECT_TRUE(keyed("kiosk-staff-end")->isEnabled());
    EXPECT_TRUE(keyed("kiosk-staff-exit")->isEnabled());
    // The order number is the one given to addOrder() in shooting().
    EXPECT_EQ(qobject_cast<QLabel *>(keyed("staff-menu-order"))->text(), QStringLiteral("LV-12 · Lan Nguyen"));
}

struct ActionCase {
    const char *name;
    const char *row;
    KioskStep step;
    // Whether the kiosk page is still on top of the window once the row has acted.
    bool pageStays;
};

// StaffFlowTest is a plain fixture, so the parameter comes in through WithParamInterface beside
// it.
class StaffActionTest : public StaffFlowTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(StaffActionTest, EachRowActsOnTheSessionAsItIsWhenChosen)
{
    const ActionCase &c = GetParam();
    shooting();
    openMenu();
    click(QString::fromLatin1(c.row));
    // The flow goes with the page, so after exit flow_ may already be null. That has to count as
    // ended and must be tested before open() is called.
    ASSERT_TRUE(processEventsUntil([this] { return !flow_ || !flow_->open(); }));
    EXPECT_EQ(kiosk().step(), c.step);
    drainEvents();
    // A page released with deleteLater() has to be really gone before page_ is read below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The comparison binds first. The second half keeps a null page_ from passing as equal to a
    // null top.
    EXPECT_EQ(window_->top() == page_.data() && page_, c.pageStays);
    if (c.pageStays) {
        // canvas_ is a child of the page and a plain pointer, so it is used only where the page
        // stays.
        EXPECT_EQ(canvas_->routes()->depth(), 1) << "the menu is gone";
    } else {
        EXPECT_FALSE(kiosk().onlineOrder()) << "exit leaves the session reset";
    }
}

// Skip and end both lead from shooting to the QR step and keep the page; exit resets the session
// to welcome and takes the page away.
INSTANTIATE_TEST_SUITE_P(Rows, StaffActionTest,
                         ::testing::Values(ActionCase{"skip", "kiosk-staff-skip", KioskStep::qr, true},
                                           ActionCase{"end", "kiosk-staff-end", KioskStep::qr, true},
                                           ActionCase{"exit", "kiosk-staff-exit", KioskStep::welcome, false}),
                         CaseName{});

// Goes through the ways out in turn on one rig: Escape on the dialog, cancel in the menu, and
// close on the PIN. After each, the flow must be ready to start again.
TEST_F(StaffFlowTest, ShortcutsDuringTheFlowStartNoSecondOneAndEveryWayOutEndsIt)
{
    press(Qt::Key_Escape);
    ASSERT_TRUE(keyed("staff-pin-dialog"));
    EXPECT_TRUE(flow_->open());
    // This press goes to whatever has the focus now that the dialog is open, not to the screen's
    // shortcut.
    press(Qt::Key_Escape, Qt::NoModifier);
    // Escape on the dialog itself dismisses it; the page's shortcut is inert under it.
    ASSERT_TRUE(processEventsUntil([this] { return !flow_->open(); }));
    EXPECT_EQ(canvas_->routes()->depth(), 1);

    // A second entry while the flow runs, as the logo's long press would make it.
    press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(flow_->open());
    // entry() returns the callable that is also bound to the shortcuts, and the second pair of
    // brackets runs it.
    flow_->entry()();
    drainEvents();
    // The kiosk screen and a single dialog make 2; a second flow would have made 3.
    EXPECT_EQ(canvas_->routes()->depth(), 2) << "one dialog";
    typePin(app_->kiosk().staffPin());
    ASSERT_TRUE(processEventsUntil([this] { return keyed(QStringLiteral("staff-menu")) != nullptr; }));
    press(Qt::Key_Return, Qt::ControlModifier);
    flow_->entry()();
    drainEvents();
    EXPECT_EQ(canvas_->routes()->depth(), 2);
    // With the menu open, a further entry must not bring the PIN back either.
    EXPECT_FALSE(keyed("staff-pin-dialog"));
    click("kiosk-staff-cancel");
    ASSERT_TRUE(processEventsUntil([this] { return !flow_->open(); }));
    EXPECT_EQ(kiosk().step(), KioskStep::welcome);
    EXPECT_TRUE(window_->top() == page_);

    // Close on the PIN ends it too; the next Escape opens it again.
    press(Qt::Key_Escape);
    click("staff-pin-close");
    ASSERT_TRUE(processEventsUntil([this] { return !flow_->open(); }));
    press(Qt::Key_Escape);
    // The test ends with a flow still open, so TearDown also takes the window down around an
    // unfinished dialog.
    EXPECT_TRUE(flow_->open());
}

// The menu is still waiting for a choice when its page is removed. Only the controller is examined
// afterwards, since the canvas and the flow go with the page.
TEST_F(StaffFlowTest, APageGoneWhileADialogIsOpenEndsTheFlowWithoutActing)
{
    shooting();
    openMenu();
    window_->remove(page_);
    drainEvents();
    EXPECT_EQ(kiosk().step(), KioskStep::shooting);
}

} // namespace
} // namespace lumivare::testing
