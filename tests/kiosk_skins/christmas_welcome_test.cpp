// The Christmas welcome screen through the design canvas on the kiosk controller over the fake
// backend: the code entry, a refused code, the busy controller, the account problem, the
// languages, the staff's long press and the texts left untranslated.

#include "cloud/account/kiosk_account.h"
#include "kiosk/skins/christmas_welcome_screen.h"
#include "kiosk/skins/kiosk_code_entry.h"
#include "l10n/tr.h"
#include "support/untranslated_texts.h"
#include "xmas_screen_rig.h"

#include <QAbstractButton>
#include <QTest>

#include <cmath>

namespace lumivare::testing {
namespace {

// Opens the welcome screen on the canvas, clicks its keys by name and reads back the code, the
// boxes, the words and the start button. Lookups are answered by scripted replies, and a held
// reply freezes the controller in its busy state until the test releases it. Since answers arrive
// through the event loop, a test first waits for the condition and then drains the events before
// it reads the widgets. The shake runs on the manual clock, so its offsets can be checked at exact
// moments.
constexpr const char *kRefused = "No booking has this PIN.";

class ChristmasWelcome : public XmasScreenRig {
protected:
    // Replaces the screen under test and points screen_ at the new one, so call it before press or
    // any read of the screen. An empty studio name is allowed and shows the look's own line.
    ChristmasWelcomeScreen *open(QSize window = {1280, 800}, const QString &studio = QStringLiteral("Maple Studio"))
    {
        screen_ = new ChristmasWelcomeScreen(kiosk(), [this] { ++staffCalls_; });
        showXmas(screen_, window, studio);
        return screen_;
    }

    // Turns words into clicks on the screen's keys: "9 back" clicks pin-9 and then pin-back. Extra
    // spaces are skipped.
    void press(const QString &keys)
    {
        for (const QString &key : keys.split(u' ', Qt::SkipEmptyParts))
            click(QStringLiteral("pin-") + key);
    }

    // Null until open() has run.
    ChristmasWelcomeScreen *screen_ = nullptr;
    int staffCalls_ = 0;
};

TEST_F(ChristmasWelcome, KeysBuildTheCodeOfAtMostSixDigits)
{
    struct Case {
        const char *keys;
        const char *code;
        bool start;
    };
    // A seventh digit is dropped and does not push out the first: 1 to 7 leaves 123456 with start
    // still enabled. Back and Clear on an empty code do nothing, so "back clear 0" gives 0.
    const Case cases[] = {
        {"1 2 3 4 5", "12345", false}, {"1 2 3 4 5 6", "123456", true}, {"1 2 3 4 5 6 7", "123456", true},
        {"9 0 1 back", "90", false},   {"9 0 1 clear", "", false},      {"back clear 0", "0", false},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        // One screen serves all the cases, so the code of the case before has to go first.
        click("pin-clear");
        press(QString::fromLatin1(c.keys));
        EXPECT_EQ(screen_->entry().code(), QString::fromLatin1(c.code));
        EXPECT_EQ(startEnabled(), c.start);
    }
}

TEST_F(ChristmasWelcome, BoxesShowFilledThenTheNextThenEmptyAndNoNextWhileBusy)
{
    open();
    press("4 0 7");
    EXPECT_EQ(boxes(), (QStringList{"filled", "filled", "filled", "active", "empty", "empty"}));

    backend_.script("POST", "/kiosk/lookup", HttpReply::error(404, kRefused).heldHead());
    // The lookup is made on the controller directly, not by the screen's start button. That way
    // the controller is busy while the entry still holds its own three digits.
    auto asking = kiosk().enterPin(QStringLiteral("999999"));
    ASSERT_TRUE(processEventsUntil([this] { return backend_.heldHeads() == 1; }));
    ASSERT_TRUE(kiosk().busy());
    drainEvents();
    // The fourth box falls from active to empty, as no digit can be typed now.
    EXPECT_EQ(boxes(), (QStringList{"filled", "filled", "filled", "empty", "empty", "empty"}));
    press("5 back clear");
    EXPECT_EQ(screen_->entry().code(), QStringLiteral("407")) << "every key is inert while busy";
    auto *start = keyed<XmasPill>(QStringLiteral("kiosk-pin-start"));
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->spec().busy);
    EXPECT_FALSE(start->spec().action);

    backend_.releaseHeads();
    ASSERT_TRUE(processEventsUntil([this] { return !kiosk().busy(); }));
    (void)await(std::move(asking));
    drainEvents();
    EXPECT_FALSE(start->spec().busy);
    // The refusal went to the caller of enterPin, so the typed 407 is still there and the fourth
    // box is active again.
    EXPECT_EQ(boxes(), (QStringList{"filled", "filled", "filled", "active", "empty", "empty"}));
}

TEST_F(ChristmasWelcome, ARefusedCodeEmptiesTheCodeShowsTheWordsAndShakesTheGarland)
{
    open();
    backend_.script("POST", "/kiosk/lookup", HttpReply::error(404, kRefused));
    press("1 2 3 4 5 6");
    EXPECT_TRUE(shown("kiosk-pin-note"));
    click("kiosk-pin-start");
    // The click only starts the lookup; the error appears once the reply has come through the
    // event loop.
    ASSERT_TRUE(processEventsUntil([this] { return screen_->entry().error().has_value(); }));
    drainEvents();
    EXPECT_EQ(backend_.countOf("POST", "/kiosk/lookup"), 1);
    EXPECT_TRUE(screen_->entry().code().isEmpty());
    EXPECT_EQ(textOf("kiosk-pin-error"), QString::fromLatin1(kRefused));
    EXPECT_TRUE(shown("kiosk-pin-error"));
    EXPECT_FALSE(shown("kiosk-pin-note"));

    // sin(v * 6 pi) * 12 * (1 - v): nine to the left at a quarter, at rest halfway and at 420 ms.
    struct Moment {
        int at;
        int offset;
    };
    int done = 0;
    for (const Moment moment : {Moment{0, 0}, Moment{105, -9}, Moment{175, 5}, Moment{210, 0}, Moment{420, 0}}) {
        // The moments count from the start of the shake while the clock moves by steps, so the
        // differences 0, 105, 70, 35 and 210 ms are added. At 105 ms v is 105 / 420 = 0.25, the
        // sine of 1.5 pi is -1, and -1 * 12 * 0.75 gives -9.
        clock_.advance(Milliseconds(moment.at - done));
        done = moment.at;
        drainEvents();
        SCOPED_TRACE(moment.at);
        EXPECT_NEAR(screen_->garlandOffset(), moment.offset, 1);
    }
    // The value runs up to 1 and stays there when the shake is over.
    EXPECT_EQ(screen_->entry().shakeValue(), 1);

    press("back clear");
    EXPECT_EQ(textOf("kiosk-pin-error"), QString::fromLatin1(kRefused)) << "Clear and back keep the words";
    // The next digit is what takes the refusal away and brings the note back.
    press("8");
    EXPECT_FALSE(shown("kiosk-pin-error"));
    EXPECT_TRUE(shown("kiosk-pin-note"));
}

TEST_F(ChristmasWelcome, AnAnswerAfterTheScreenWentIsDropped)
{
    open();
    backend_.script("POST", "/kiosk/lookup", HttpReply::error(404, kRefused).heldHead());
    press("1 2 3 4 5 6");
    click("kiosk-pin-start");
    ASSERT_TRUE(processEventsUntil([this] { return backend_.heldHeads() == 1; }));
    // The canvas goes while the lookup is under way, and the controller lives on to receive the
    // answer. Nothing is compared afterwards: the test passes if the late refusal finds its way
    // without touching the destroyed screen.
    canvas_.reset();
    drainEvents();
    backend_.releaseHeads();
    ASSERT_TRUE(processEventsUntil([this] { return !kiosk().busy(); }));
    drainEvents();
}

TEST_F(ChristmasWelcome, StatusStudioLineAndAccountProblemFollowTheAccount)
{
    // Opened without a studio name, to see the line that stands in for it.
    open(QSize(1280, 800), QString());
    EXPECT_EQ(textOf("kiosk-status"), QStringLiteral("READY TO SHOOT"));
    EXPECT_EQ(textOf("kiosk-studio-line"), QStringLiteral("LUMIVARE · SELFBOOTH"));
    EXPECT_FALSE(shown("kiosk-account-problem"));
    EXPECT_EQ(textsUnder("kiosk-powered-by"), QStringLiteral("POWERED BY LUMIVARE"));

    // The screen is not opened again: the status and the problem have to change on the widgets
    // already shown.
    app_->account().keyRejected();
    drainEvents();
    // Has to hold before the problem is dereferenced below.
    ASSERT_TRUE(app_->account().problem());
    EXPECT_EQ(textOf("kiosk-status"), QStringLiteral("NOT READY"));
    EXPECT_TRUE(shown("kiosk-account-problem"));
    EXPECT_TRUE(textsUnder("kiosk-account-problem").contains(*app_->account().problem()));
}

TEST_F(ChristmasWelcome, TheVietnamesePillIsFilledAndInertAndHoldingTheLogoCallsStaff)
{
    open();
    click("kiosk-lang-vi");
    ASSERT_TRUE(l10n::Language::instance().isVietnamese());
    // The expected words are looked up after the switch, so they are the Vietnamese ones.
    EXPECT_EQ(textOf("kiosk-pin-hint"), l10n::tr(QStringLiteral("The 6-digit code on your slip")));
    auto *vi = keyed<QAbstractButton>(QStringLiteral("kiosk-lang-vi"));
    ASSERT_TRUE(vi);
    EXPECT_FALSE(vi->isEnabled()) << "the language in force takes no taps";
    // A second tap must not toggle back to English.
    click("kiosk-lang-vi");
    EXPECT_TRUE(l10n::Language::instance().isVietnamese());

    EXPECT_EQ(staffCalls_, 0);
    longPress(QStringLiteral("kiosk-logo"));
    drainEvents();
    EXPECT_EQ(staffCalls_, 1);
}

TEST_F(ChristmasWelcome, EveryTextIsTranslatedButTheLooksOwnLettering)
{
    // The helper is given a way to make the screen, not a finished one, and a list of the texts
    // that may stay as they are. The screen is made with one digit typed, so a started code is
    // covered too.
    const QStringList left = untranslatedTexts(
        [this] {
            auto screen = std::make_unique<ChristmasWelcomeScreen>(kiosk(), [] {});
            screen->entry().digit(u'3');
            return screen;
        },
        {QStringLiteral("Merry\nChristmas"), QStringLiteral("POWERED BY"), QStringLiteral("LUMIVARE"),
         QStringLiteral("LUMIVARE · SELFBOOTH"), QStringLiteral("VI"), QStringLiteral("EN")},
        QSize(1280, 800));
    EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();
}

} // namespace
} // namespace lumivare::testing
