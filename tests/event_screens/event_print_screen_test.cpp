// The event's print step over the real event controller on the fakes, clicked through the design
// canvas: when the frame strip shows, its count chips and search, the layout switch of a count,
// picks and their slot badges, the hints, a studio frame that downloads, and the
// untranslated-text check.

#include "event_screen_rig.h"

#include "event/screens/event_frame_strip.h"
#include "event/screens/event_print_parts.h"
#include "event/screens/event_print_screen.h"
#include "fakes/fake_http_server.h"
#include "support/untranslated_texts.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace lumivare::testing {
namespace {

// Gives the first `count` of five built-in styles, in this order, so `count` must not exceed 5.
// Every id has to name an existing style, as the result of byId is dereferenced unchecked.
QList<FrameChoice> styleChoices(int count)
{
    const QStringList ids = {QStringLiteral("wedding"), QStringLiteral("birthday"), QStringLiteral("tet"),
                             QStringLiteral("coquette"), QStringLiteral("halloween")};
    QList<FrameChoice> choices;
    for (int i = 0; i < count; ++i)
        choices.append(FrameChoice::ofStyle(*byId(ids.at(i))));
    return choices;
}

class EventPrintScreenTest : public EventScreenRig {
protected:
    // The canvas shows a screen built on the running event's controller, so startParty has to come
    // first. Taps on the share button only raise shared_, which lets a test count them without a
    // share dialog.
    EventPrintScreen *showPrint(QSize window = {1280, 800})
    {
        auto *screen = new EventPrintScreen(controller(), *small_, [this] { ++shared_; });
        showOnCanvas(screen, lightLook(), window);
        return screen;
    }

    // A studio frame with two windows whose picture the backend holds back, then refuses.
    SlotFrame heldStudioFrame()
    {
        SlotFrame frame;
        frame.id = QStringLiteral("77");
        frame.name = QStringLiteral("Gold");
        frame.width = 1200;
        frame.height = 1800;
        // Both windows are 400 by 400 and lie inside the 1200 by 1800 picture, the lower one
        // ending at y = 1000.
        frame.slotRects = {QRectF(100, 100, 400, 400), QRectF(100, 600, 400, 400)};
        frame.imageUrl = backend_.apiBase() + "/frames/77/image";
        // The reply is scripted here, before any tile can be clicked, and it waits until
        // releaseHeads() is called. That gives a test time to look at the screen during the
        // download.
        backend_.script("GET", "/frames/77/image", HttpReply::error(503, "The frame store is resting.").heldHead(), 10);
        return frame;
    }

    int shared_ = 0;
};

TEST_F(EventPrintScreenTest, TheFrameStripShowsFromFourChoices)
{
    // 3 and 4 are the counts on either side of the limit: with three choices both the strip and
    // its list stay hidden, with four both show.
    for (const int count : {3, 4}) {
        SCOPED_TRACE(count);
        EventSetup setup;
        setup.frames = styleChoices(count);
        ASSERT_NO_FATAL_FAILURE(startParty(setup, 1));
        controller().openPrint();
        showPrint();
        EXPECT_EQ(shown(QStringLiteral("event-print-frames-%1").arg(count)), count >= 4);
        EXPECT_EQ(shown("event-print-frames"), count >= 4);
        // The canvas goes before the event, because the screen in it was built on that event's
        // controller. The next round starts a party of its own.
        canvas_.reset();
        event_.reset();
    }
}

TEST_F(EventPrintScreenTest, ACountChipFiltersAndSwitchesTheLayoutToOneThatPrintsThatMany)
{
    EventSetup setup;
    setup.frames = styleChoices(4);
    ASSERT_NO_FATAL_FAILURE(startParty(setup, 4));
    controller().openPrint();
    showPrint();
    QStringList chips;
    // The key "5" is tried as well, so an unwanted fifth chip would turn up in the joined text.
    for (const char *key : {"all", "1", "2", "3", "4", "5"})
        if (shown(QStringLiteral("event-print-count-") + QLatin1String(key)))
            chips << textOf(QStringLiteral("event-print-count-") + QLatin1String(key));
    EXPECT_EQ(chips.join(" | "), "All frames | 1 photo | 2 photos | 3 photos | 4 photos");
    EXPECT_TRUE(shown("event-layout-single4x6"));

    // Each row is traced with the chip for three photos. One pick on single4x6 is kept when the
    // layout becomes stack4x6x3, four picks on grid4x6 are cut to three, and strip2x6x3 stays with
    // all its picks.
    const struct {
        StripLayout from;
        int picks;
        StripLayout to;
        int kept;
    } cases[] = {
        {StripLayout::single4x6, 1, StripLayout::stack4x6x3, 1},
        {StripLayout::grid4x6, 4, StripLayout::stack4x6x3, 3},
        {StripLayout::strip2x6x3, 3, StripLayout::strip2x6x3, 3}, // prints three already
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(stripLayoutName(c.from).toStdString());
        // Going back to all frames first makes the later click on 3 a real change of filter, since
        // the round before left 3 checked.
        click("event-print-count-all");
        // The layout comes before the picks: the second case needs room for four, and the first
        // leaves a layout of three behind. clearPicks then empties what earlier steps had picked,
        // so the number kept depends on this round alone.
        controller().chooseLayout(c.from);
        controller().clearPicks();
        for (int i = 0; i < c.picks; ++i)
            controller().togglePick(controller().shots().at(i));
        click("event-print-count-3");
        EXPECT_EQ(controller().layout(), c.to);
        EXPECT_EQ(controller().picks().size(), c.kept);
        EXPECT_TRUE(keyed<QAbstractButton>("event-print-count-3")->isChecked());
    }
}

TEST_F(EventPrintScreenTest, TheListFirstShowsTheCurrentFrameSecond)
{
    EventSetup setup;
    for (const BoothFrameStyle &style : builtInFrameStyles())
        setup.frames.append(FrameChoice::ofStyle(style));
    // The current frame has index 3. For it to stand second in view, the two frames at the start
    // of the list have to be scrolled past.
    setup.frame = builtInFrameStyles().at(3);
    ASSERT_NO_FATAL_FAILURE(startParty(setup, 1));
    controller().openPrint();
    showPrint();
    auto *list = keyed<QScrollArea>(QStringLiteral("event-print-frames"));
    ASSERT_TRUE(list);
    // A scroll bar clamps its value to its maximum, so the range is checked first. With a shorter
    // list the position below could not be reached, whatever the screen asked for.
    ASSERT_GE(list->horizontalScrollBar()->maximum(), 224);
    EXPECT_EQ(list->horizontalScrollBar()->value(), 224);
    // A chip scrolls back to the start.
    click("event-print-count-2");
    EXPECT_EQ(list->horizontalScrollBar()->value(), 0);
}

TEST_F(EventPrintScreenTest, ASearchThatMatchesNothingSaysSoAndKeepsTheChips)
{
    EventSetup setup;
    setup.frames = styleChoices(5);
    ASSERT_NO_FATAL_FAILURE(startParty(setup, 1));
    controller().openPrint();
    showPrint();
    EXPECT_TRUE(shown("event-print-frame-birthday"));
    auto *search = keyed<QLineEdit>(QStringLiteral("event-print-frame-search"));
    ASSERT_TRUE(search);
    EXPECT_EQ(search->placeholderText(), "Name or code");
    // Part of a word is enough to match: "birth" keeps the birthday frame and hides the wedding
    // one.
    search->setText(QStringLiteral("birth"));
    drainEvents();
    EXPECT_TRUE(shown("event-print-frame-birthday"));
    EXPECT_FALSE(shown("event-print-frame-wedding"));

    search->setText(QStringLiteral("zzzz"));
    drainEvents();
    EXPECT_TRUE(shown("event-print-frames-none"));
    EXPECT_EQ(textOf("event-print-frames-none"), "No frame matches.");
    // The chips stay although no frame is left, so the guest can still change the filter.
    EXPECT_TRUE(shown("event-print-count-all"));
    EXPECT_TRUE(shown("event-print-count-4"));

    // Closing the step drops the search.
    controller().closePrint();
    controller().openPrint();
    drainEvents();
    // The field is looked up again, as closing and reopening the step may have replaced the widget
    // behind the old pointer.
    search = keyed<QLineEdit>(QStringLiteral("event-print-frame-search"));
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_TRUE(shown("event-print-frame-wedding"));
}

TEST_F(EventPrintScreenTest, TheHintCountsThePhotosStillToPick)
{
    // Having no prints left wins over the number of missing photos, even when that is 0. Otherwise
    // zero or less gives an empty hint, and 1 gets the singular form.
    const struct {
        bool canPrint;
        int left;
        const char *text;
    } cases[] = {{true, 0, ""},
                 {true, -1, ""},
                 {true, 1, "Pick 1 more photo"},
                 {true, 2, "Pick 2 more photos"},
                 {false, 2, "No prints left"},
                 {false, 0, "No prints left"}};
    for (const auto &c : cases)
        EXPECT_EQ(printHintText(c.canPrint, c.left), QString::fromUtf8(c.text)) << c.left;

    ASSERT_NO_FATAL_FAILURE(startParty({}, 4));
    controller().openPrint();
    controller().chooseLayout(StripLayout::grid4x6);
    controller().togglePick(controller().shots().at(0));
    showPrint();
    // Only one shot was toggled above, so the other pick was already there from opening the step.
    // Two of the grid's four places are still free, which gives both texts below.
    EXPECT_EQ(controller().picks().size(), 2);
    EXPECT_EQ(textOf("event-print-hint"), "Pick 2 more photos");
    EXPECT_EQ(textOf("event-print-count"), "Photos (2 of 4)");
    EXPECT_FALSE(keyed("event-print-now")->isEnabled());
    click("event-pick-1");
    click("event-pick-2");
    // The two clicks fill the last places of the grid, so the hint empties and the print button
    // becomes enabled.
    EXPECT_EQ(textOf("event-print-hint"), "");
    EXPECT_TRUE(keyed("event-print-now")->isEnabled());
    click("event-print-clear");
    EXPECT_TRUE(controller().picks().isEmpty());
    EXPECT_FALSE(keyed("event-print-clear")->isEnabled());
}

// Opening with the oldest shot fills slot 1, tile 1 fills slot 2, and tapping the oldest again
// adds it to slot 3 instead of removing it. Its badge therefore reads "1 · 3".
TEST_F(EventPrintScreenTest, AShotInTwoSlotsShowsBothNumbersAndATappedSlotEmpties)
{
    ASSERT_NO_FATAL_FAILURE(startParty({}, 3));
    const PhotoPtr oldest = controller().shots().first();
    controller().openPrint(oldest);
    controller().chooseLayout(StripLayout::stack4x6x3);
    showPrint();
    click("event-pick-1");
    click("event-pick-2"); // the oldest, newest first
    EXPECT_EQ(controller().picks(), (QList<PhotoPtr>{oldest, controller().shots().at(1), oldest}));
    EXPECT_EQ(textOf("event-pick-2-slots"), QStringLiteral("1 · 3"));
    EXPECT_EQ(textOf("event-pick-1-slots"), QStringLiteral("2"));
    EXPECT_FALSE(shown("event-pick-0-slots"));
    ASSERT_TRUE(shown("event-print-slot-2"));

    // Emptying the first slot moves the later picks up: the middle shot is now first and the
    // oldest second, so its badge changes from "1 · 3" to "2" and the third slot is empty.
    click("event-print-slot-0");
    EXPECT_EQ(controller().picks(), (QList<PhotoPtr>{controller().shots().at(1), oldest}));
    EXPECT_EQ(textOf("event-pick-2-slots"), QStringLiteral("2"));
    EXPECT_FALSE(shown("event-print-slot-2"));

    click("event-print-share");
    EXPECT_EQ(shared_, 1);
    click("event-print-back");
    EXPECT_EQ(controller().step(), EventStep::shooting);
}

TEST_F(EventPrintScreenTest, WhileAStudioFrameDownloadsNoOtherTileReactsAndAFailureShowsTheBackendsMessage)
{
    EventSetup setup;
    setup.frames = styleChoices(3);
    const SlotFrame studio = heldStudioFrame();
    // The studio frame is the fourth choice, which is just enough for the strip to show.
    setup.frames.append(FrameChoice::ofSlot(studio));
    ASSERT_NO_FATAL_FAILURE(startParty(setup, 1));
    controller().openPrint();
    showPrint();
    ASSERT_TRUE(shown("event-print-frame-studio-77"));
    click("event-print-frame-studio-77");
    ASSERT_EQ(controller().framePreparing(), studio.key());
    EXPECT_TRUE(shown("event-print-frame-studio-77-spinner"));
    EXPECT_FALSE(shown("event-print-frame-wedding-spinner"));
    EXPECT_FALSE(keyed("event-print-frame-wedding")->isEnabled());
    // The tile is disabled during the download, so this click must change nothing and the party
    // keeps the frame it started with.
    click("event-print-frame-wedding");
    EXPECT_EQ(controller().setup().frame.id, "clean_white");

    // The download may reach the backend only now; an answer is let go once it is held.
    ASSERT_TRUE(processEventsUntil([&] { return backend_.heldHeads() > 0; }, 20000));
    backend_.releaseHeads();
    ASSERT_TRUE(processEventsUntil([&] { return !controller().framePreparing(); }, 20000));
    drainEvents();
    EXPECT_TRUE(shown("event-frame-error"));
    // The text carries the status code of the reply, not the sentence in its body.
    EXPECT_EQ(textOf("event-frame-error"), "Could not download the frame (503).");
    EXPECT_FALSE(shown("event-print-frame-studio-77-spinner"));
    EXPECT_TRUE(keyed("event-print-frame-wedding")->isEnabled());
    // Once the download has ended the other tiles react again, and a frame chosen successfully
    // takes the error away. The choice may take effect later than the click, hence the wait.
    click("event-print-frame-wedding");
    ASSERT_TRUE(processEventsUntil([&] { return controller().setup().frame.id == "wedding"; }));
    drainEvents();
    EXPECT_FALSE(shown("event-frame-error"));
}

TEST_F(EventPrintScreenTest, EveryTextIsTranslated)
{
    EventSetup setup;
    setup.frames = styleChoices(4);
    ASSERT_NO_FATAL_FAILURE(startParty(setup, 2));
    controller().openPrint();
    // Frame codes read the same in every language, so they are exempt from the check.
    QStringList allowed = FrameChoice::codes(setup.frames).values();
    const QStringList left = untranslatedTexts(
        [&] {
            // Each call builds a fresh screen outside the canvas, so the theme that the canvas
            // would supply is applied by hand.
            auto screen = std::make_unique<EventPrintScreen>(controller(), *small_, [] {});
            ui::applyTheme(*screen, lightLook().theme);
            return screen;
        },
        allowed);
    EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();
}

} // namespace
} // namespace lumivare::testing
