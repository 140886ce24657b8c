// The event setup dialog against the fake studio backend, with the real slot-frame store, look
// store and print service on a temporary folder.
#include "event_setup_dialog/setup_dialog_rig.h"

#include "booth/frames/slot_frame_error.h"
#include "cloud/online_orders.h"
#include "event/frame_choice.h"
#include "kiosk/style/drop_down_button.h"
#include "kiosk/style/style_level.h"
#include "kiosk/style/style_pick.h"
#include "support/event_loop.h"
#include "support/untranslated_texts.h"
#include "ui/widgets/route_stack.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// Reads the dialog's state back from its widgets by object name, and the stored last edits from
// the preferences, so the tests check what a user would see and what the next dialog would start
// from.
class SetupDialogTest : public SetupDialogRig {
protected:
    // Entries are numbered from 0 without gaps, so the first number that is not shown is the
    // count: with entries 0 and 1 shown, the loop stops at 2.
    int chosenCount() const
    {
        int n = 0;
        while (shows(QStringLiteral("event-chosen-%1").arg(n)))
            ++n;
        return n;
    }
    // A missing menu fails the test inside find and gives an empty string here, so the caller's
    // comparison fails too instead of crashing.
    QString layoutOf(int index) const
    {
        auto *menu = find<DropDownButton>(QStringLiteral("event-chosen-%1-layout").arg(index));
        return menu ? menu->current() : QString();
    }
    // The tile keys of the frame row, left to right.
    QStringList tiles() const
    {
        QList<QWidget *> shown;
        // Badges and remove buttons share the "event-frame-" prefix, for example
        // event-frame-wedding-chosen. Requiring the scroll viewport as grandparent keeps just the
        // tiles that sit directly in the row's content widget.
        for (QWidget *tile : dialog().findChildren<QWidget *>())
            if (tile->parentWidget() && tile->parentWidget()->parentWidget() &&
                tile->parentWidget()->parentWidget()->objectName() == u"qt_scrollarea_viewport" &&
                tile->objectName().startsWith(u"event-frame-") && tile->isVisibleTo(&dialog()))
                shown.append(tile);
        // findChildren follows the object tree, which need not match the order on screen, so the
        // tiles are sorted by their x within the row.
        std::ranges::sort(shown, {}, [](QWidget *tile) { return tile->x(); });
        QStringList keys;
        for (QWidget *tile : shown)
            keys << tile->objectName();
        return keys;
    }
    // Gives an empty object when nothing has been stored or the text is not a JSON object.
    QJsonObject storedLastEdits() const
    {
        return QJsonDocument::fromJson(preferences.text(QStringLiteral("event.lastEdits")).value_or(QString()).toUtf8())
            .object();
    }
};

TEST_F(SetupDialogTest, AStartIsRefusedUntilNameAndFrameAreThereAndABackendFailureKeepsTheDialog)
{
    // The error is compared as a prefix, so a message may carry more detail after it. Whether the
    // backend may be asked at all follows from unreachable.
    struct Case {
        const char *name;
        QString eventName;
        bool frame;
        bool unreachable;
        QString error;
    };
    for (const Case &c : {
             Case{"blank name", QStringLiteral("   "), true, false, QStringLiteral("Enter the event’s name.")},
             Case{"no frame", QStringLiteral("Lan & Minh"), false, false,
                  QStringLiteral("Choose at least one frame for the event.")},
             Case{"backend unreachable", QStringLiteral("Lan & Minh"), true, true, OnlineOrders::networkMessage()},
         }) {
        SCOPED_TRACE(c.name);
        open();
        type(QStringLiteral("event-name"), c.eventName);
        if (c.frame)
            click(QStringLiteral("event-frame-wedding"));
        // Set after open, so loading the frames is not affected; the script is cleared at the end
        // of the pass.
        if (c.unreachable)
            backend.script("POST", "/kiosk/events", HttpReply::dropped(), -1);
        startAndWait();
        EXPECT_TRUE(errorText().startsWith(c.error)) << errorText().toStdString();
        ASSERT_FALSE(closed());
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("event-name"))->text(), c.eventName);
        EXPECT_EQ(chosenCount(), c.frame ? 1 : 0);
        EXPECT_TRUE(find<QWidget>(QStringLiteral("event-start"))->isEnabled());
        EXPECT_TRUE(find<QWidget>(QStringLiteral("event-setup-close"))->isEnabled());
        // Both sides are booleans: a missing name or frame must be caught before any event request
        // is sent, while the unreachable case must have tried at least once.
        EXPECT_EQ(backend.countOf("POST", "/kiosk/events") > 0, c.unreachable);
        // The last edits are written by a successful start, so a refused or failed one leaves the
        // preferences without them.
        EXPECT_FALSE(preferences.contains(QStringLiteral("event.lastEdits")));
        // Tapping a frame clears the error.
        click(QStringLiteral("event-frame-birthday"));
        EXPECT_EQ(errorText(), QString());
        closeDialog();
        backend.clearScripts();
    }
}

TEST_F(SetupDialogTest, AnotherLayoutTakesTheFirstUnusedOneAndATapTakesEveryEntryOfTheStyle)
{
    open();
    click(QStringLiteral("event-frame-wedding"));
    ASSERT_EQ(chosenCount(), 1);
    EXPECT_EQ(layoutOf(0), "double2x6x4");
    // Each round presses the button of the entry added last, since entry i is the newest one when
    // its turn comes.
    for (int i = 0; i < 6; ++i)
        click(QStringLiteral("event-chosen-%1-another").arg(i));
    ASSERT_EQ(chosenCount(), 7);
    // The style has six layouts. The first six entries use each of them once; with none left
    // unused, the seventh starts over at double2x6x4.
    const QStringList expected{"double2x6x4", "single4x6", "pair4x6",    "stack4x6x3",
                               "strip2x6x3",  "grid4x6",   "double2x6x4"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(layoutOf(i), expected[i]) << i;
    // Seven entries share one style, and its badge shows the position of the first of them,
    // counted from 1 although the object names count from 0.
    EXPECT_EQ(find<QLabel>(QStringLiteral("event-frame-wedding-chosen"))->text(), "1");

    // Choosing a layout replaces that entry in place; removing takes only that entry.
    auto *menu = find<DropDownButton>(QStringLiteral("event-chosen-1-layout"));
    // Triggers the menu's action directly, without opening the menu. Entry 1 goes from single4x6
    // to grid4x6, which entry 5 already has: choosing by hand may repeat a layout.
    for (QAction *item : menu->items())
        if (item->objectName() == u"event-chosen-1-layout-grid4x6")
            item->trigger();
    drainEvents();
    EXPECT_EQ(layoutOf(1), "grid4x6");
    click(QStringLiteral("event-chosen-0-remove"));
    EXPECT_EQ(chosenCount(), 6);
    // The entries after the removed one move up, so the former entry 1 now answers to index 0.
    EXPECT_EQ(layoutOf(0), "grid4x6");

    // Another style chosen after: its badge shows its own position; one tap takes all six wedding
    // entries and leaves it alone, first.
    click(QStringLiteral("event-frame-tet"));
    // Six wedding entries remain in front, which makes this the seventh.
    EXPECT_EQ(find<QLabel>(QStringLiteral("event-frame-tet-chosen"))->text(), "7");
    click(QStringLiteral("event-frame-wedding"));
    EXPECT_EQ(chosenCount(), 1);
    EXPECT_FALSE(shows(QStringLiteral("event-frame-wedding-chosen")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("event-frame-tet-chosen"))->text(), "1");
    EXPECT_EQ(find<QLabel>(QStringLiteral("event-frames-chosen"))->text(),
              "1 chosen. Guests pick one when they print; 1 is first.");
    click(QStringLiteral("event-frame-tet"));
    // With nothing chosen the whole list is hidden and the line above it turns back into the
    // instruction.
    EXPECT_FALSE(shows(QStringLiteral("event-chosen-list")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("event-frames-chosen"))->text(), "Tap every frame guests may print with.");
}

TEST_F(SetupDialogTest, AStudioFrameFirstStartsOnTheWeddingStyleWithThatFrameReady)
{
    addStudioFrame(QStringLiteral("garden"), QStringLiteral("Garden arch"));
    // Stored before open, because the dialog takes its starting values from there. The look id
    // matches nothing in the look store, and skinWhiten is left out to check that a missing value
    // starts at 0.
    preferences.setText(QStringLiteral("event.lastEdits"),
                        QStringLiteral(R"({"lookId":"gone","lookStrength":0.4,"beauty":{"skinSmooth":0.3}})"));
    open();
    // A look that no longer exists starts on "Original", with the stored strength and beauty.
    EXPECT_TRUE(find<StylePick>(QStringLiteral("event-look-original"))->isOn());
    // The strength control has no use for the original look, so it is hidden, yet the stored 0.4
    // is kept and comes out again in the setup below.
    EXPECT_FALSE(shows(QStringLiteral("event-look-strength")));
    EXPECT_DOUBLE_EQ(find<StyleLevel>(QStringLiteral("event-beauty-skinSmooth"))->value(), 0.3);
    EXPECT_DOUBLE_EQ(find<StyleLevel>(QStringLiteral("event-beauty-skinWhiten"))->value(), 0.0);

    // The spaces around the name are there to be trimmed: the created event is called "Lan &
    // Minh".
    type(QStringLiteral("event-name"), QStringLiteral("  Lan & Minh  "));
    click(QStringLiteral("event-frame-studio-garden"));
    click(QStringLiteral("event-frame-birthday"));
    // A limit of 0 counts as no limit: the summary names none and the setup's printLimit stays
    // empty.
    type(QStringLiteral("event-limit"), QStringLiteral("0"));
    EXPECT_FALSE(find<QLabel>(QStringLiteral("event-print-summary"))->text().contains(u"up to"));
    startAndWait();

    // The start ending and the dialog's result reaching the rig are separate steps, so the result
    // needs its own wait.
    ASSERT_TRUE(processEventsUntil([this] { return closed(); }));
    ASSERT_TRUE(result().has_value());
    const EventSetup &setup = result()->setup;
    EXPECT_EQ(result()->event.name, "Lan & Minh");
    ASSERT_EQ(backend.countOf("POST", "/kiosk/events"), 1);
    // No wedding frame was tapped. A studio frame in first place has no built-in style of its own,
    // so the setup falls back to wedding and carries the picture in slotFrame.
    EXPECT_EQ(setup.frame.id, "wedding");
    ASSERT_TRUE(setup.slotFrame.has_value());
    EXPECT_EQ(setup.slotFrame->key(), "studio:garden");
    ASSERT_TRUE(setup.slotFrame->path.has_value());
    EXPECT_TRUE(QFileInfo::exists(*setup.slotFrame->path)); // fetched into the store before the event
    ASSERT_EQ(setup.frames.size(), 2);
    // The list keeps the order of tapping, and its first entry points at the same fetched file as
    // slotFrame.
    EXPECT_EQ(setup.frames[0].slot()->path, setup.slotFrame->path);
    EXPECT_EQ(setup.frames[1].key(), "builtin:birthday:double2x6x4");
    EXPECT_EQ(setup.printLimit, std::nullopt);
    EXPECT_EQ(setup.lookId, "");
    EXPECT_DOUBLE_EQ(setup.lookStrength, 0.4);

    const QJsonObject stored = storedLastEdits();
    // Exactly these three are remembered; the name, frames and print limit belong to one event.
    // QJsonObject returns its keys sorted, so the order can be compared.
    EXPECT_EQ(stored.keys(), (QStringList{"beauty", "lookId", "lookStrength"}));
    EXPECT_DOUBLE_EQ(stored.value("lookStrength").toDouble(), 0.4);
    EXPECT_DOUBLE_EQ(stored.value("beauty").toObject().value("skinSmooth").toDouble(), 0.3);
}

TEST_F(SetupDialogTest, AKnownLookAndALimitGoIntoTheSetup)
{
    // Takes an id from the store itself, so the test does not depend on a particular look's name;
    // the store must hold at least three.
    const QString look = presets.all().at(2).id();
    preferences.setText(QStringLiteral("event.lastEdits"),
                        QStringLiteral(R"({"lookId":"%1","lookStrength":0.5})").arg(look));
    open();
    EXPECT_TRUE(find<StylePick>(QStringLiteral("event-look-") + look)->isOn());
    EXPECT_FALSE(find<StylePick>(QStringLiteral("event-look-original"))->isOn());
    EXPECT_TRUE(shows(QStringLiteral("event-look-strength")));
    // The stored text has no beauty object at all, and the levels then start at 0.
    EXPECT_DOUBLE_EQ(find<StyleLevel>(QStringLiteral("event-beauty-skinSmooth"))->value(), 0.0);
    // A second tap on the selected look goes back to the original, a third selects it again.
    click(QStringLiteral("event-look-") + look);
    EXPECT_TRUE(find<StylePick>(QStringLiteral("event-look-original"))->isOn());
    click(QStringLiteral("event-look-") + look);

    type(QStringLiteral("event-name"), QStringLiteral("Party"));
    click(QStringLiteral("event-frame-halloween"));
    type(QStringLiteral("event-limit"), QStringLiteral("40"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("event-print-summary"))->text().endsWith(u", up to 40 prints"));
    startAndWait();
    ASSERT_TRUE(processEventsUntil([this] { return closed(); }));
    ASSERT_TRUE(result().has_value());
    EXPECT_EQ(result()->setup.frame.id, "halloween");
    // A built-in frame in first place needs no slot frame: its id alone goes into the setup.
    EXPECT_EQ(result()->setup.slotFrame, std::nullopt);
    EXPECT_EQ(result()->setup.printLimit, 40);
    EXPECT_EQ(result()->setup.lookId, look);
    EXPECT_EQ(storedLastEdits().value("lookId").toString(), look);
}

TEST_F(SetupDialogTest, AFrameThatCannotBeMadeReadyStopsTheStartBeforeTheBackendIsAsked)
{
    open();
    files.answer = writePng(QStringLiteral("arch.png"), true);
    click(QStringLiteral("event-frame-add"));
    // A successfully added frame is also chosen, so the count doubles as the sign that the import
    // is done.
    ASSERT_TRUE(processEventsUntil([this] { return chosenCount() == 1; }, 20000));
    const QList<SlotFrame> local = await(frames.local());
    ASSERT_EQ(local.size(), 1);
    // Removes the file behind the frame while the dialog still lists it as chosen, so the loss is
    // first noticed when the start makes the frames ready.
    ASSERT_TRUE(QFile::remove(*local[0].path));
    type(QStringLiteral("event-name"), QStringLiteral("Party"));
    startAndWait();
    EXPECT_EQ(errorText(), "The frame’s file is gone.");
    // Frames are made ready before the event is created; the other order would leave an event at
    // the backend that the booth cannot run.
    EXPECT_EQ(backend.countOf("POST", "/kiosk/events"), 0);
    EXPECT_FALSE(closed());
}

TEST_F(SetupDialogTest, WhileStartingTheDialogCannotBeClosed)
{
    open();
    type(QStringLiteral("event-name"), QStringLiteral("Party"));
    click(QStringLiteral("event-frame-wedding"));
    // Holding the answer keeps the dialog in its starting state for as long as the checks below
    // need. The body is an empty object, which matters once it is released.
    backend.script("POST", "/kiosk/events", HttpReply::json({}).heldHead());
    // Enter in the name field starts the event too.
    QTest::keyClick(find<QLineEdit>(QStringLiteral("event-name")), Qt::Key_Return);
    // Waits until the request has arrived and is held; before that the checks could run against a
    // start that is not yet under way.
    ASSERT_TRUE(processEventsUntil([this] { return backend.heldHeads() > 0; }));
    EXPECT_TRUE(dialog().isStarting());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("event-setup-close"))->isEnabled());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("event-start"))->isEnabled());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("event-frame-add"))->isEnabled());
    // Three ways out are tried, the disabled close button above, Escape and the route's back, and
    // none may end the dialog while the request is open.
    QTest::keyClick(&dialog(), Qt::Key_Escape);
    EXPECT_FALSE(RouteStack::of(&dialog())->back()) << "the back button cannot take it away either";
    drainEvents();
    EXPECT_FALSE(closed());
    backend.clearScripts();
    backend.releaseHeads();
    // The held answer has no event: the start fails and everything can be used again.
    ASSERT_TRUE(processEventsUntil([this] { return !dialog().isStarting(); }));
    EXPECT_FALSE(errorText().isEmpty());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("event-setup-close"))->isEnabled());
    click(QStringLiteral("event-setup-close"));
    ASSERT_TRUE(processEventsUntil([this] { return closed(); }));
    // Closing without a completed start finishes the dialog with an empty result, which is how a
    // caller tells cancelling from starting.
    EXPECT_FALSE(result().has_value());
}

// The held answer is released after the dialog is gone, so a handler that still touched the dialog
// would show up here as a crash or a stray result.
TEST_F(SetupDialogTest, AnswersThatArriveAfterTheDialogClosedAreDropped)
{
    addStudioFrame(QStringLiteral("garden"), QStringLiteral("Garden arch"));
    backend.script("GET", "/kiosk/frames", HttpReply::json({{"frames", QJsonArray()}}).heldHead());
    // Returns without waiting for the frames, whose answer is being held.
    open(false);
    EXPECT_FALSE(dialog().studioFramesLoaded());
    ASSERT_TRUE(processEventsUntil([this] { return backend.heldHeads() > 0; }));
    click(QStringLiteral("event-setup-close"));
    ASSERT_TRUE(processEventsUntil([this] { return closed(); }));
    closeDialog();
    backend.releaseHeads();
    // A later call's answer comes after the held one has been taken in.
    EXPECT_EQ(await(online->frames()).size(), 1);
    drainEvents(20);
    EXPECT_FALSE(result().has_value());
}

TEST_F(SetupDialogTest, FailingStudioFramesLeaveNoStudioChipUntilARetrySucceeds)
{
    // The shown text must appear somewhere in the note: the backend's own message in the first
    // case, the name of the malformed field in the second.
    struct Case {
        const char *name;
        HttpReply reply;
        QString shown;
    };
    for (const Case &c : {
             Case{"backend error", HttpReply::error(503, QStringLiteral("Frames are offline.")),
                  QStringLiteral("Frames are offline.")},
             Case{"broken answer", HttpReply::json({{"frames", QJsonObject()}}), QStringLiteral("\"frames\"")},
         }) {
        SCOPED_TRACE(c.name);
        // Both passes share one backend; without the reset the garden frame would be added a
        // second time.
        backend.frames = {};
        addStudioFrame(QStringLiteral("garden"), QStringLiteral("Garden arch"));
        backend.script("GET", "/kiosk/frames", c.reply);
        open();
        EXPECT_FALSE(shows(QStringLiteral("event-frame-filter-studio")));
        EXPECT_TRUE(shows(QStringLiteral("event-frame-retry")));
        const QString note = find<QLabel>(QStringLiteral("event-frame-error"))->text();
        EXPECT_TRUE(note.startsWith(u"Could not load the studio’s frames: ")) << note.toStdString();
        EXPECT_TRUE(note.contains(c.shown)) << note.toStdString();
        // The built-in frames stay usable.
        EXPECT_TRUE(shows(QStringLiteral("event-frame-wedding")));

        click(QStringLiteral("event-frame-retry"));
        // The scripted reply was used up by the first load, so the retry reaches the real list and
        // the garden tile appears.
        ASSERT_TRUE(processEventsUntil([this] { return shows(QStringLiteral("event-frame-studio-garden")); }));
        EXPECT_TRUE(shows(QStringLiteral("event-frame-filter-studio")));
        EXPECT_FALSE(shows(QStringLiteral("event-frame-retry")));
        click(QStringLiteral("event-frame-filter-studio"));
        // The studio chip narrows the row to the studio's frames, leaving out the built-in ones.
        EXPECT_EQ(tiles(), QStringList{"event-frame-studio-garden"});
        closeDialog();
    }
}

TEST_F(SetupDialogTest, FiltersAndSearchPickTheTilesShown)
{
    addStudioFrame(QStringLiteral("garden"), QStringLiteral("Garden arch"));
    open();
    // The chip for this computer's frames is offered once there is such a frame.
    EXPECT_FALSE(shows(QStringLiteral("event-frame-filter-local")));
    click(QStringLiteral("event-frame-filter-holidays"));
    EXPECT_EQ(tiles(), (QStringList{"event-frame-tet", "event-frame-halloween", "event-frame-christmas"}));
    // The search works together with the chip: of the three holiday frames, one matches.
    type(QStringLiteral("event-frame-search"), QStringLiteral("tết"));
    EXPECT_EQ(tiles(), QStringList{"event-frame-tet"});
    EXPECT_TRUE(shows(QStringLiteral("event-frame-search-clear")));
    // Garden arch matches the text but is not a holiday frame, so the row is empty and the note
    // takes its place.
    type(QStringLiteral("event-frame-search"), QStringLiteral("garden"));
    EXPECT_TRUE(shows(QStringLiteral("event-frame-none")));
    EXPECT_EQ(tiles(), QStringList());
    // Changing the chip keeps the search text, so the garden frame is now the single match.
    click(QStringLiteral("event-frame-filter-all"));
    EXPECT_EQ(tiles(), QStringList{"event-frame-studio-garden"});
    click(QStringLiteral("event-frame-search-clear"));
    EXPECT_FALSE(shows(QStringLiteral("event-frame-search-clear")));
    // Ten built-in frames and the studio's one, with the studio's in front.
    EXPECT_EQ(tiles().size(), 11);
    EXPECT_EQ(tiles().front(), "event-frame-studio-garden");
}

TEST_F(SetupDialogTest, AddingAndRemovingFramesOfThisComputer)
{
    open();
    files.answer = writePng(QStringLiteral("solid.png"), false);
    click(QStringLiteral("event-frame-add"));
    // The picture has no transparent window, so the import ends in an error instead of a new
    // entry; the error line is what tells that it is over.
    ASSERT_TRUE(processEventsUntil([this] { return !errorText().isEmpty(); }, 20000));
    EXPECT_EQ(errorText(), "No photo windows found: the frame needs transparent windows where the photos go.");
    ASSERT_EQ(files.asked.size(), 1);
    EXPECT_EQ(files.asked[0].label, "PNG");
    EXPECT_EQ(files.asked[0].extensions, QStringList{"png"});
    EXPECT_EQ(chosenCount(), 0);
    // A failed import must leave the button usable for the next try.
    EXPECT_TRUE(find<QWidget>(QStringLiteral("event-frame-add"))->isEnabled());

    files.answer = writePng(QStringLiteral("first.png"), true);
    click(QStringLiteral("event-frame-add"));
    ASSERT_TRUE(processEventsUntil([this] { return chosenCount() == 1; }, 20000));
    EXPECT_EQ(errorText(), QString());
    files.answer = writePng(QStringLiteral("second.png"), true);
    click(QStringLiteral("event-frame-add"));
    ASSERT_TRUE(processEventsUntil([this] { return chosenCount() == 2; }, 20000));
    // The entry can appear before the import has fully ended, and a click on a button that is
    // still disabled would do nothing.
    ASSERT_TRUE(processEventsUntil([this] { return find<QWidget>(QStringLiteral("event-frame-add"))->isEnabled(); }));

    click(QStringLiteral("event-frame-filter-local"));
    const QStringList local = tiles();
    ASSERT_EQ(local.size(), 2);
    // The row puts the newest file first, while the badges follow the order of choosing:
    // second.png is leftmost and has number 2.
    EXPECT_EQ(find<QLabel>(local[0] + QStringLiteral("-chosen"))->text(), "2"); // the newest first
    EXPECT_EQ(find<QLabel>(local[1] + QStringLiteral("-chosen"))->text(), "1");

    // Nothing picked: nothing happens.
    files.answer.reset();
    click(QStringLiteral("event-frame-add"));
    EXPECT_EQ(chosenCount(), 2);

    // Removes first.png, which also takes it out of the chosen entries, from two to one, and out
    // of the store.
    click(local[1] + QStringLiteral("-remove"));
    ASSERT_TRUE(processEventsUntil([&] { return tiles().size() == 1; }));
    EXPECT_EQ(chosenCount(), 1);
    EXPECT_EQ(await(frames.local()).size(), 1);
    // The names collected before the first removal are still good, as the remaining tile keeps its
    // own.
    click(local[0] + QStringLiteral("-remove"));
    ASSERT_TRUE(processEventsUntil([&] { return chosenCount() == 0; }));
    EXPECT_FALSE(shows(QStringLiteral("event-frame-filter-local")));
}

TEST_F(SetupDialogTest, PrintSettingsChangeThePrintServiceAtOnce)
{
    open();
    // Held through the whole test: the dialog updates this label in place, so later checks read it
    // through the same pointer.
    auto *summary = find<QLabel>(QStringLiteral("event-print-summary"));
    EXPECT_EQ(summary->text(), "No printer chosen, 4×6 in (10×15 cm), 1×");
    EXPECT_FALSE(shows(QStringLiteral("event-limit")));
    click(QStringLiteral("event-print-open"));
    EXPECT_TRUE(shows(QStringLiteral("event-limit")));
    EXPECT_FALSE(shows(QStringLiteral("event-print-dialog")));
    // One copy is the least, so minus is disabled at the start.
    EXPECT_FALSE(find<QWidget>(QStringLiteral("event-copies-minus"))->isEnabled());

    // Typed key by key so that the field's own input check applies; letters and the dash are
    // dropped and "12" is left.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("event-limit")), QStringLiteral("a1-2b"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("event-limit"))->text(), "12");

    click(QStringLiteral("event-copies-plus"));
    click(QStringLiteral("event-copies-plus"));
    // From 1, two presses on plus give 3, and the minus after that gives 2. The service is asked
    // directly, as there is no save step in between.
    EXPECT_EQ(printing.copies(), 3);
    click(QStringLiteral("event-copies-minus"));
    EXPECT_EQ(printing.copies(), 2);
    for (QAction *item : find<DropDownButton>(QStringLiteral("event-paper"))->items())
        if (item->objectName() == u"event-paper-in2x6")
            item->trigger();
    EXPECT_EQ(printing.size(), PrintSize::in2x6);

    // The fake print dialog answers with this printer, so the click below chooses it without
    // anyone at the screen.
    printPicker->printer = PrinterChoice{QStringLiteral("ipp://booth-printer"), QStringLiteral("Booth DNP")};
    click(QStringLiteral("event-printer"));
    ASSERT_TRUE(processEventsUntil([&] { return printing.printerName().has_value(); }));
    drainEvents();
    EXPECT_EQ(summary->text(), "Booth DNP, 2×6 in strip, 2×, up to 12 prints");
    EXPECT_EQ(find<QPushButton>(QStringLiteral("event-printer"))->text(), "Change");
    // Asking each time is offered after a printer has been chosen; it was hidden at the start of
    // the test.
    ASSERT_TRUE(shows(QStringLiteral("event-print-dialog")));
    click(QStringLiteral("event-print-dialog"));
    EXPECT_TRUE(printing.askEachTime());

    // The settings are the app's own: a fresh service reads them back.
    PrintService again(preferences);
    // A new service knows nothing of the stored settings until load has run.
    again.load();
    EXPECT_EQ(again.copies(), 2);
    EXPECT_EQ(again.size(), PrintSize::in2x6);
    EXPECT_TRUE(again.askEachTime());
    // The same button folds the section away again.
    click(QStringLiteral("event-print-open"));
    EXPECT_FALSE(shows(QStringLiteral("event-limit")));
}

TEST_F(SetupDialogTest, EveryTextIsTranslated)
{
    addStudioFrame(QStringLiteral("garden"), QStringLiteral("Garden arch"));
    printPicker->printer = PrinterChoice{QStringLiteral("ipp://booth-printer"), QStringLiteral("Booth DNP")};
    // Chosen before the dialog is made, so its texts include a printer name and not just the "no
    // printer" wording.
    await(printing.choosePrinter());
    // Frame names that read the same in both languages, and the studio's own names.
    QStringList allowed{QStringLiteral("Garden arch"), QStringLiteral("Booth DNP"), QStringLiteral("Tết"),
                        QStringLiteral("Halloween")};
    // The callable builds a dialog with as many texts on show as possible: chosen frames, open
    // print settings and an error line.
    const QStringList left = untranslatedTexts(
        [&]() -> std::unique_ptr<QWidget> {
            auto made = std::make_unique<EventSetupDialog>(services());
            EventSetupDialog *shown = made.get();
            shown->resize(720, 780);
            shown->show();
            // The clicks below use the found buttons unchecked, so the studio tile has to exist
            // first.
            processEventsUntil([&] { return shown->findChild<QWidget *>("event-frame-studio-garden") != nullptr; });
            drainEvents(10);
            shown->findChild<QAbstractButton *>("event-frame-wedding")->click();
            shown->findChild<QAbstractButton *>("event-frame-studio-garden")->click();
            shown->findChild<QAbstractButton *>("event-print-open")->click();
            shown->start(); // no name: the error line
            drainEvents();
            // Labels whose names end in "-code" hold codes, not words, so their texts are allowed
            // to read the same in each language.
            for (QLabel *code : shown->findChildren<QLabel *>())
                if (code->objectName().endsWith(u"-code"))
                    allowed << code->text();
            return made;
        },
        allowed, QSize(720, 780));
    EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();
}

} // namespace
