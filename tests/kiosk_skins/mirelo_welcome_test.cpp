// The Mirelo welcome screen through the design canvas on the kiosk controller over the fake
// backend, with the session code typed on the keyboard: which keys count and which go on to the
// page, a refused code, the busy controller, the boxes' looks, the account, the languages, the
// staff's long press and the texts left untranslated.

#include "cloud/account/kiosk_account.h"
#include "kiosk/skins/kiosk_code_entry.h"
#include "kiosk/skins/kiosk_code_keys.h"
#include "kiosk/skins/mirelo_button.h"
#include "kiosk/skins/mirelo_code_row.h"
#include "kiosk/skins/mirelo_pill.h"
#include "kiosk/skins/mirelo_welcome_screen.h"
#include "l10n/tr.h"
#include "mirelo_screen_rig.h"
#include "support/untranslated_texts.h"

#include <QAbstractButton>
#include <QTest>

namespace lumivare::testing {
namespace {

// Sends key events to the canvas, or hands them straight to KioskCodeKeys, and checks what reaches
// the screen's code entry and what the boxes, the start button and the texts then show. Keys count
// only while the screen is shown and on top, and they change nothing while the controller is busy.
// Lookups get scripted replies, which a test may hold back to keep the controller busy. The shake
// and the change of the boxes run on the manual clock, so a test moves the clock and drains the
// events before it reads a position or a width.
constexpr const char *kRefused = "No booking has this PIN.";

class MireloWelcome : public MireloScreenRig {
protected:
    // Replaces the screen under test and points screen_ at it, so call it before typing or
    // reading. The callback counts the staff calls in place of opening anything.
    MireloWelcomeScreen *open(QSize window = {1280, 800}, const QString &studio = QStringLiteral("Mirelo"))
    {
        screen_ = new MireloWelcomeScreen(kiosk(), [this] { ++staffCalls_; });
        showMirelo(screen_, window, studio);
        return screen_;
    }

    // Null if no such button is found, so a test that dereferences it asserts it first.
    MireloButton *start() const { return keyed<MireloButton>(QStringLiteral("kiosk-pin-start")); }
    // Reads whether the button was given an action, which is how the screen offers the start; a
    // missing button counts as not enabled.
    bool startEnabled() const { return start() && bool(start()->spec().action); }

    // Null until open() has run.
    MireloWelcomeScreen *screen_ = nullptr;
    int staffCalls_ = 0;
};

TEST_F(MireloWelcome, TypedKeysBuildTheCodeOfAtMostSixDigits)
{
    struct Case {
        const char *keys;
        const char *code;
        bool start;
    };
    // Keypad digits and auto-repeats count like main-row digits: holding 8 for three events gives
    // 888. Letters are passed over, so "a 5 x" leaves 5, and a seventh digit is dropped. Backspace
    // takes one digit and Delete takes them all: 901 becomes 90 or nothing.
    const Case cases[] = {
        {"1 2 3 4 5", "12345", false},    {"1 2 3 4 5 6", "123456", true},  {"1 2 3 4 5 6 7", "123456", true},
        {"9 0 1 back", "90", false},      {"9 0 1 del", "", false},         {"back del 0", "0", false},
        {"kp4 kp2 7 kp0", "4270", false}, {"rep8 rep8 rep8", "888", false}, {"a 5 x", "5", false},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        // The cases share one screen, so Delete empties the code left by the case before.
        type("del");
        type(QString::fromLatin1(c.keys));
        EXPECT_EQ(screen_->entry().code(), QString::fromLatin1(c.code));
        EXPECT_EQ(startEnabled(), c.start);
    }
}

TEST_F(MireloWelcome, DigitsAndTheEditingKeysAreTakenAndTheRestIsLeftToThePage)
{
    struct Case {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
        std::optional<QChar> digit;
        bool taken;
    };
    // A digit is known by its key or by its text, so either may be missing: Key_0 without text is
    // 0, and an unknown key with the text "1" is 1. The text "12" is two characters and no digit.
    // Return counts with Shift or from the keypad, but not with Ctrl or Meta.
    const Case cases[] = {
        {"a main-row digit", Qt::Key_7, Qt::NoModifier, "7", u'7', true},
        {"a keypad digit", Qt::Key_3, Qt::KeypadModifier, "3", u'3', true},
        {"a digit key without text", Qt::Key_0, Qt::KeypadModifier, "", u'0', true},
        {"a digit by its text alone", Qt::Key_unknown, Qt::NoModifier, "1", u'1', true},
        {"a letter", Qt::Key_A, Qt::NoModifier, "a", std::nullopt, false},
        {"a digit-like text", Qt::Key_unknown, Qt::NoModifier, "12", std::nullopt, false},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "", std::nullopt, true},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "", std::nullopt, true},
        {"Return", Qt::Key_Return, Qt::NoModifier, "\r", std::nullopt, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", std::nullopt, true},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, "\r", std::nullopt, true},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, "", std::nullopt, false},
        {"Meta+keypad Enter", Qt::Key_Enter, Qt::MetaModifier | Qt::KeypadModifier, "", std::nullopt, false},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", std::nullopt, false},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", std::nullopt, false},
    };
    open();
    KioskCodeEntry &entry = screen_->entry();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty code, so what is in it afterwards came from this one
        // event.
        entry.clear();
        // The event skips the canvas, so that the return value of apply can be read; it tells
        // whether the key was used or is left to the page.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
        EXPECT_EQ(KioskCodeKeys::digitOf(event), c.digit);
        // Taken does not mean that something changed: Backspace, Delete and Enter are taken on an
        // empty code as well.
        EXPECT_EQ(KioskCodeKeys::apply(entry, event), c.taken);
        // A key that is not a digit must leave the code empty, whether it was taken or not.
        EXPECT_EQ(entry.code(), c.digit ? QString(*c.digit) : QString());
    }
    EXPECT_EQ(backend_.countOf("POST", "/kiosk/lookup"), 0) << "Enter with no code sends nothing";
}

TEST_F(MireloWelcome, EnterSendsSixDigitsOnlyAndCtrlOrMetaEnterIsLeftToThePage)
{
    open();
    backend_.script("POST", "/kiosk/lookup", HttpReply::error(404, kRefused));
    struct Case {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        // The total of lookups since the test began, not those of this case alone.
        int lookups;
    };
    type("1 2 3 4 5");
    press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(backend_.countOf("POST", "/kiosk/lookup"), 0) << "five digits are not sent";
    // An Enter that comes too early costs the visitor nothing: the five digits stay, and one more
    // completes the code.
    EXPECT_EQ(screen_->entry().code(), QStringLiteral("12345"));
    type("6");
    // The order matters. The two that send nothing come first, while 123456 is still in the entry;
    // the plain keypad Enter comes last, as its refusal empties the code.
    for (const Case c : {Case{"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 0},
                         Case{"Meta+keypad Enter", Qt::Key_Enter, Qt::MetaModifier | Qt::KeypadModifier, 0},
                         Case{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1}}) {
        SCOPED_TRACE(c.name);
        // No text goes with the key, so Enter has to be known by its key code.
        press(c.key, c.modifiers);
        // Over at once for the first two cases, which start no lookup; for the third it waits for
        // the refusal.
        ASSERT_TRUE(processEventsUntil([this] { return !kiosk().busy(); }));
        drainEvents();
        EXPECT_EQ(backend_.countOf("POST", "/kiosk/lookup"), c.lookups);
    }
    ASSERT_TRUE(screen_->entry().error().has_value());
    EXPECT_TRUE(screen_->entry().code().isEmpty());
    EXPECT_EQ(textOf("kiosk-pin-error"), QString::fromLatin1(kRefused));
    EXPECT_TRUE(shown("kiosk-pin-error"));
    EXPECT_FALSE(shown("kiosk-pin-note"));

    type("back del");
    EXPECT_TRUE(shown("kiosk-pin-error")) << "Backspace and Delete keep the words";
    // A digit is what takes the refusal away and brings the note back.
    type("8");
    EXPECT_FALSE(shown("kiosk-pin-error"));
    EXPECT_TRUE(shown("kiosk-pin-note"));
}

TEST_F(MireloWelcome, ARefusedCodeShakesTheBoxesFor420Ms)
{
    open();
    backend_.script("POST", "/kiosk/lookup", HttpReply::error(404, kRefused));
    // The Enter at the end sends the code; the shake begins when the refusal arrives, so the test
    // waits for the error before it moves the clock.
    type("1 2 3 4 5 6 enter");
    ASSERT_TRUE(processEventsUntil([this] { return screen_->entry().error().has_value(); }));
    drainEvents();
    // sin(v * 6 pi) * 12 * (1 - v): nine to the left at a quarter, at rest halfway and at 420 ms.
    struct Moment {
        int at;
        int offset;
    };
    int done = 0;
    for (const Moment moment : {Moment{0, 0}, Moment{105, -9}, Moment{175, 5}, Moment{210, 0}, Moment{420, 0}}) {
        // The moments count from the start of the shake, so the clock gets the differences: 0,
        // 105, 70, 35 and 210 ms.
        clock_.advance(Milliseconds(moment.at - done));
        done = moment.at;
        drainEvents();
        SCOPED_TRACE(moment.at);
        // A tolerance of one allows for an offset in whole pixels.
        EXPECT_NEAR(screen_->boxesOffset(), moment.offset, 1);
    }
    EXPECT_EQ(screen_->entry().shakeValue(), 1);
    // The refused code is gone, so the first box is the next one to fill.
    EXPECT_EQ(boxes(), (QStringList{"active", "empty", "empty", "empty", "empty", "empty"}));
}

TEST_F(MireloWelcome, WhileBusyNoKeyChangesAnythingAndTheNextBoxIsEmpty)
{
    open();
    type("4 0 7");
    EXPECT_EQ(boxes(), (QStringList{"filled", "filled", "filled", "active", "empty", "empty"}));

    backend_.script("POST", "/kiosk/lookup", HttpReply::error(404, kRefused).heldHead());
    // Asked on the controller directly, with another code than the typed one, so the busy state
    // does not come from the screen's own entry and 407 stays in the boxes.
    auto asking = kiosk().enterPin(QStringLiteral("999999"));
    ASSERT_TRUE(processEventsUntil([this] { return backend_.heldHeads() == 1; }));
    ASSERT_TRUE(kiosk().busy());
    drainEvents();
    // The fourth box loses its active look, as no digit can go there now.
    EXPECT_EQ(boxes(), (QStringList{"filled", "filled", "filled", "empty", "empty", "empty"}));
    type("5 back del kp1 enter");
    EXPECT_EQ(screen_->entry().code(), QStringLiteral("407")) << "every key is inert while busy";
    // The one lookup is the one asked for above; the Enter typed while busy added none.
    EXPECT_EQ(backend_.countOf("POST", "/kiosk/lookup"), 1);
    ASSERT_TRUE(start());
    EXPECT_TRUE(start()->spec().busy);
    EXPECT_FALSE(start()->isEnabled());

    backend_.releaseHeads();
    ASSERT_TRUE(processEventsUntil([this] { return !kiosk().busy(); }));
    (void)await(std::move(asking));
    drainEvents();
    EXPECT_FALSE(start()->spec().busy);
    // The answer went to the caller of enterPin, so the screen keeps its three digits and takes up
    // where it was.
    EXPECT_EQ(boxes(), (QStringList{"filled", "filled", "filled", "active", "empty", "empty"}));
}

TEST_F(MireloWelcome, KeysReachTheCodeOnlyWhileTheScreenIsShownAndOnTop)
{
    open();
    type("1");
    // Any route over the screen will do, so a bare widget stands on top.
    auto *cover = new QWidget;
    // One that Backspace does not take away, as the staff's dialogs.
    canvas_->routes()->push(cover, {QStringLiteral("cover"), RouteKind::page}, {.refusesBack = true});
    drainEvents();
    type("2 back del");
    EXPECT_EQ(screen_->entry().code(), QStringLiteral("1")) << "a route over the screen gets the keys";
    canvas_->routes()->pop();
    drainEvents();
    // The digit joins the 1 typed before the cover: the code was kept while the screen could not
    // be reached.
    type("3");
    EXPECT_EQ(screen_->entry().code(), QStringLiteral("13"));

    // Not in a window that is shown, and not shown itself: the keys go elsewhere.
    canvas_->hide();
    drainEvents();
    // The rig sends the event to the canvas even though it is hidden, so the key does arrive and
    // has to be turned down by the screen's side.
    type("4");
    canvas_->show();
    drainEvents();
    // Now the canvas is shown and the screen alone is hidden; that too must stop the listening.
    screen_->hide();
    EXPECT_FALSE(screen_->keys().listening());
    type("5");
    screen_->show();
    // Showing the screen again is enough to listen again, with no new setup.
    EXPECT_TRUE(screen_->keys().listening());
    // Neither the 4 nor the 5 got in.
    EXPECT_EQ(screen_->entry().code(), QStringLiteral("13"));
}

TEST_F(MireloWelcome, BoxesChangeTheirLookOver140MsEasingOut)
{
    open();
    // Lets the change that opening may have started run out, so the border is measured from rest.
    clock_.advance(MireloCodeBox::kChange);
    drainEvents();
    // The second box, counted from zero. Typing one digit fills the first box and makes this one
    // active.
    MireloCodeBox *next = screen_->findChild<MireloCodeRow *>()->box(1);
    ASSERT_TRUE(next);
    EXPECT_DOUBLE_EQ(next->borderWidth(), 1.5);
    // Starts the change; the clock stands still until the loop below moves it.
    type("6");
    // The state switches at once, and only the drawn width takes time to follow.
    EXPECT_EQ(next->state(), KioskCodeEntry::Box::active);
    EXPECT_EQ(next->objectName(), QStringLiteral("kiosk-pin-box-1-active"));
    // From 1.5 to 2.5: seven eighths of the way at half the time, there at 140 ms.
    struct Moment {
        int at;
        qreal border;
    };
    int done = 0;
    // With a cubic ease-out, half the time leaves 0.5 * 0.5 * 0.5 = 0.125 of the way, so the
    // border is 1.5 + 0.875 = 2.375. The moment at 300 ms checks that the width stays at its end
    // and does not run on.
    for (const Moment moment : {Moment{0, 1.5}, Moment{70, 2.375}, Moment{140, 2.5}, Moment{300, 2.5}}) {
        clock_.advance(Milliseconds(moment.at - done));
        done = moment.at;
        drainEvents();
        SCOPED_TRACE(moment.at);
        EXPECT_NEAR(next->borderWidth(), moment.border, 0.01);
    }
}

TEST_F(MireloWelcome, StatusFooterAndAccountLineFollowTheAccount)
{
    open();
    auto *status = keyed<MireloPill>(QStringLiteral("kiosk-status"));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text(), QStringLiteral("READY TO SHOOT · STUDIO READY"));
    // The dot's colour is compared with the look's own palette, so a change of the palette does
    // not break the test.
    EXPECT_EQ(status->spec().dot, mireloLook().colors->ok);
    EXPECT_FALSE(shown("kiosk-account-problem"));
    EXPECT_EQ(textOf("kiosk-welcome-footer"), QStringLiteral("© MIRELO SELF STUDIO · ENTER YOUR CODE TO START"));
    EXPECT_EQ(textsUnder("kiosk-powered-by"), QStringLiteral("POWERED BY LUMIVARE"));
    EXPECT_EQ(textOf("kiosk-pin-hint"),
              QStringLiteral("Type the 6-digit code you got at the counter on the keyboard, then press Enter."));

    // The status pill fetched above is read again afterwards, so the screen has to update that
    // same widget and not replace it.
    app_->account().keyRejected();
    drainEvents();
    ASSERT_TRUE(app_->account().problem());
    EXPECT_EQ(status->text(), QStringLiteral("NOT READY"));
    EXPECT_EQ(status->spec().dot, mireloLook().colors->warn);
    EXPECT_TRUE(shown("kiosk-account-problem"));
    EXPECT_TRUE(textsUnder("kiosk-account-problem").contains(*app_->account().problem()));
}

TEST_F(MireloWelcome, TheCurrentLanguageIsFilledAndInertAndHoldingTheWordmarkCallsStaff)
{
    open();
    click("kiosk-lang-vi");
    ASSERT_TRUE(l10n::Language::instance().isVietnamese());
    // The button draws its label in capitals, so the translation is put in capitals too. It is
    // looked up after the switch and is therefore Vietnamese.
    EXPECT_EQ(keyed<QAbstractButton>(QStringLiteral("kiosk-pin-start"))->text(),
              l10n::tr(QStringLiteral("Start shooting")).toUpper());
    auto *vi = keyed<QAbstractButton>(QStringLiteral("kiosk-lang-vi"));
    auto *en = keyed<QAbstractButton>(QStringLiteral("kiosk-lang-en"));
    ASSERT_TRUE(vi && en);
    EXPECT_FALSE(vi->isEnabled()) << "the language in force takes no taps";
    EXPECT_TRUE(en->isEnabled());
    // Switches back, to see that the two buttons change places: the one left behind takes taps
    // again.
    click("kiosk-lang-en");
    EXPECT_FALSE(l10n::Language::instance().isVietnamese());
    EXPECT_TRUE(vi->isEnabled());

    // Changing the language must not count as a call for staff.
    EXPECT_EQ(staffCalls_, 0);
    longPress(QStringLiteral("kiosk-logo"));
    drainEvents();
    EXPECT_EQ(staffCalls_, 1);
}

TEST_F(MireloWelcome, EveryTextIsTranslatedButTheCreditTheWordmarkAndTheLanguages)
{
    // The helper makes the screen itself through the function given to it, then leaves out the
    // listed texts, which are the same in both languages.
    const QStringList left = untranslatedTexts(
        [this] {
            auto screen = std::make_unique<MireloWelcomeScreen>(kiosk(), [] {});
            // One digit is typed beforehand, so the screen is looked at with a code begun.
            screen->entry().digit(u'3');
            return screen;
        },
        // Outside a look the wordmark is the product's name.
        {QStringLiteral("POWERED BY"), QStringLiteral("LUMIVARE"), QStringLiteral("VI"), QStringLiteral("EN"),
         QStringLiteral("Lumivare")},
        QSize(1280, 800));
    // On failure the message lists the texts that were left, parted by bars.
    EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();
}

} // namespace
} // namespace lumivare::testing
