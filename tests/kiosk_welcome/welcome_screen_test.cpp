// The welcome screen on the kiosk controller over the fake backend, through the design canvas:
// typing and sending the PIN, a refused PIN, the languages, the account problem and both
// arrangements.
#include "cloud/account/kiosk_account.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "welcome_rig.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

namespace lumivare::testing {
namespace {

using WelcomeScreenTest = WelcomeRig;

// The test that types 000000 scripts no reply, so the fake backend's own refusal has to carry this
// same text.
constexpr const char *kRefused = "No booking has this PIN.";

// Where the dots sit at rest: centred in their row.
int restingX(const PinDots &dots)
{
    // Whole-number division can drop half a pixel, which the tolerance of 1 in the shake test
    // absorbs.
    return (dots.parentWidget()->width() - dots.width()) / 2;
}

TEST_F(WelcomeScreenTest, TheSixthDigitSendsThePinOnceAndTheKeypadWaitsForTheAnswer)
{
    open();
    // The held reply keeps the lookup unanswered until releaseHeads(), so the busy state can be
    // checked without racing the answer.
    backend_.script("POST", "/kiosk/lookup", HttpReply::error(404, kRefused).heldHead());
    type("12345");
    EXPECT_EQ(dots()->filledShown(), 5);
    EXPECT_EQ(backend_.countOf("POST", "/kiosk/lookup"), 0) << "nothing is sent before the sixth digit";

    click("pin-6");
    ASSERT_TRUE(processEventsUntil([this] { return backend_.heldHeads() == 1; }));
    EXPECT_TRUE(kiosk().busy());
    EXPECT_FALSE(screen_->findChild<PinPad *>()->keysEnabled());
    EXPECT_TRUE(keyed("busy-spinner")->isVisible());
    EXPECT_FALSE(keyed("kiosk-pin-error")->isVisible());
    // A seventh digit during the lookup must neither join the PIN nor start a second request; the
    // count is read again after the answer to catch a late one.
    click("pin-7");
    EXPECT_EQ(screen_->digits(), QStringLiteral("123456"));
    EXPECT_EQ(dots()->filledShown(), 6);
    EXPECT_EQ(backend_.countOf("POST", "/kiosk/lookup"), 1);

    backend_.releaseHeads();
    ASSERT_TRUE(processEventsUntil([this] { return !kiosk().busy(); }));
    drainEvents();
    EXPECT_EQ(backend_.countOf("POST", "/kiosk/lookup"), 1);
    EXPECT_EQ(textOf("kiosk-pin-error"), QString::fromLatin1(kRefused));
    EXPECT_TRUE(keyed("kiosk-pin-error")->isVisible());
    EXPECT_FALSE(keyed("busy-spinner")->isVisible());
    // The refusal empties the digits and enables the keys again, so the visitor can type a new PIN
    // at once.
    EXPECT_EQ(dots()->filledShown(), 0);
    EXPECT_TRUE(screen_->findChild<PinPad *>()->keysEnabled());
}

TEST_F(WelcomeScreenTest, ARefusedPinShakesTheEmptiedDotsAndOnlyADigitClearsTheError)
{
    open();
    type("000000");
    ASSERT_TRUE(processEventsUntil([this] { return screen_->error().has_value(); }));
    drainEvents();
    EXPECT_EQ(dots()->filledShown(), 0);
    EXPECT_EQ(textOf("kiosk-pin-error"), QString::fromLatin1(kRefused));

    // sin(v * 6 pi) * 12 * (1 - v): a swing of 9 to the left at a quarter, at rest halfway and
    // at the end.
    struct Moment {
        Milliseconds at;
        int offset;
    };
    Milliseconds done{0};
    for (const Moment moment : {Moment{Milliseconds(0), 0}, Moment{Milliseconds(105), -9}, Moment{Milliseconds(210), 0},
                                Moment{Milliseconds(175), 5}, Moment{Milliseconds(420), 0}}) {
        if (moment.at < done)
            continue;
        // Moments count from the start of the shake while advance() takes a step, so 105, 210 and
        // 420 are reached by steps of 105, 105 and 210.
        clock_.advance(moment.at - done);
        done = moment.at;
        drainEvents();
        SCOPED_TRACE(moment.at.count());
        // The offset is measured from the resting place, so the check does not depend on the width
        // of the row.
        EXPECT_NEAR(dots()->x() - restingX(*dots()), moment.offset, 1);
    }
    // At 175 of 420 ms the sine is at its peak of 1, so the offset is 12 * (1 - 0.4167) = 7.
    // Calling the function directly leaves out pixel rounding, hence the far tighter tolerance.
    EXPECT_NEAR(WelcomeScreen::shakeOffset(175.0 / 420), 12 * std::sin(2.5 * M_PI) * (1 - 175.0 / 420), 1e-9);

    click("pin-back");
    click("pin-clear");
    EXPECT_EQ(textOf("kiosk-pin-error"), QString::fromLatin1(kRefused)) << "Clear and backspace keep the error";
    EXPECT_TRUE(screen_->digits().isEmpty());
    click("pin-4");
    EXPECT_TRUE(textOf("kiosk-pin-error").isEmpty());
    // With the error gone, backspace takes off the last digit only: "4", then "42", then "4"
    // again.
    click("pin-2");
    click("pin-back");
    EXPECT_EQ(screen_->digits(), QStringLiteral("4"));
}

TEST_F(WelcomeScreenTest, TheOtherLanguageButtonSwitchesEveryTextButTheTwoLabels)
{
    open();
    const QStringList keys = {QStringLiteral("kiosk-welcome-headline"), QStringLiteral("kiosk-welcome-text"),
                              QStringLiteral("kiosk-pin-hint"), QStringLiteral("kiosk-staff-hint")};
    // The texts are read while English is in force because they serve as lookup keys for tr()
    // after the switch.
    QStringList english;
    for (const QString &key : keys)
        english.append(textOf(key));
    EXPECT_EQ(english.first(), QStringLiteral("Shoot it yourself,\ntake your photos home."));
    // Only the button of the other language carries a key, so after the switch to Vietnamese
    // "kiosk-lang-en" exists and "kiosk-lang-vi" does not.
    ASSERT_FALSE(keyed("kiosk-lang-en")) << "the language in force is not offered";

    // The filled button of the language in force does nothing.
    const QList<WelcomeLangButton *> buttons = screen_->findChildren<WelcomeLangButton *>();
    ASSERT_EQ(buttons.size(), 2);
    // The current button has no key to click by, so it is found by type and clicked at its place
    // on the canvas.
    WelcomeLangButton *current = buttons[0]->isCurrent() ? buttons[0] : buttons[1];
    EXPECT_EQ(current->text(), QStringLiteral("English"));
    QTest::mouseClick(canvas_->viewport(), Qt::LeftButton, {}, onScreenCentre(*canvas_, *current));
    drainEvents();
    EXPECT_FALSE(l10n::Language::instance().isVietnamese());

    click("kiosk-lang-vi");
    ASSERT_TRUE(l10n::Language::instance().isVietnamese());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].toStdString());
        // tr() gives back its input when a text has no translation, so the equality below would
        // also hold for an untranslated label. This line rules that out.
        EXPECT_NE(textOf(keys[i]), english[i]);
        EXPECT_EQ(textOf(keys[i]), l10n::tr(english[i]));
    }
    EXPECT_TRUE(keyed("kiosk-lang-en"));
    EXPECT_FALSE(keyed("kiosk-lang-vi"));
    QStringList labels;
    for (WelcomeLangButton *button : screen_->findChildren<WelcomeLangButton *>())
        labels.append(button->text());
    // Each button names its language in that language, so the two texts stay the same whichever is
    // in force.
    EXPECT_EQ(labels, (QStringList{QStringLiteral(u"Tiếng Việt"), QStringLiteral("English")}));
}

TEST_F(WelcomeScreenTest, HoldingTheLogoOpensStaffAccess)
{
    open();
    QWidget *logo = keyed("kiosk-logo");
    ASSERT_TRUE(logo);
    const QPoint at = onScreenCentre(*canvas_, *logo);
    QTest::mousePress(canvas_->viewport(), Qt::LeftButton, {}, at);
    // The hold is timed on the manual clock, so advancing it by the platform's press-and-hold
    // interval takes the place of real waiting. The button stays down meanwhile, and the release
    // must not add a second call.
    clock_.advance(Milliseconds(QGuiApplication::styleHints()->mousePressAndHoldInterval()));
    drainEvents();
    QTest::mouseRelease(canvas_->viewport(), Qt::LeftButton, {}, at);
    drainEvents();
    EXPECT_EQ(staffCalls_, 1);
}

TEST_F(WelcomeScreenTest, AnAccountProblemStandsAboveThePinAndTypingStaysPossible)
{
    open();
    EXPECT_FALSE(keyed("kiosk-account-problem")->isVisible());
    app_->account().keyRejected();
    drainEvents();
    const std::optional<QString> problem = app_->account().problem();
    ASSERT_TRUE(problem);
    QWidget *box = keyed("kiosk-account-problem");
    EXPECT_TRUE(box->isVisible());
    // The message is expected in the last label of the box, after whatever other labels it holds.
    EXPECT_EQ(box->findChildren<QLabel *>().last()->text(), *problem);
    // The two widgets may have different parents, so both positions are mapped to the screen
    // before they are compared; the smaller y is the higher one.
    EXPECT_LT(box->mapTo(screen_, QPoint(0, 0)).y(), keyed("kiosk-pin-hint")->mapTo(screen_, QPoint(0, 0)).y());
    type("12");
    EXPECT_EQ(dots()->filledShown(), 2);
}

TEST_F(WelcomeScreenTest, EachWindowShapeGetsItsArrangement)
{
    struct Shape {
        QSize window;
        bool portrait;
        int padWidth;
        int keyHeight;
    };
    for (const Shape shape : {Shape{{1280, 800}, false, 380, 84}, Shape{{1080, 1920}, true, 480, 100}}) {
        SCOPED_TRACE(shape.window.width());
        open(shape.window);
        EXPECT_EQ(screen_->portrait(), shape.portrait);
        auto *pad = screen_->findChild<PinPad *>();
        EXPECT_EQ(pad->width(), shape.padWidth);
        // Keys keep the shape 120 : keyHeight at the pad's width.
        const QWidget *key = pad->keys().first();
        // That is 84 / 120 = 0.70 in landscape and 100 / 120 = 0.83 in portrait. The tolerance
        // allows for whole-pixel key sizes.
        EXPECT_NEAR(qreal(key->height()) / key->width(), shape.keyHeight / 120.0, 0.01);
        QWidget *panel = keyed("kiosk-pin-panel");
        const QRect inScreen(panel->mapTo(screen_, QPoint(0, 0)), panel->size());
        if (shape.portrait) {
            EXPECT_EQ(inScreen.width(), screen_->width());
            // QRect::bottom() is top + height - 1, so a panel flush with the lower edge ends at
            // height - 1. The same holds for right() in the landscape branch.
            EXPECT_EQ(inScreen.bottom(), screen_->height() - 1);
            // The portrait panel takes six elevenths of the height: on a screen 1920 high that is
            // 11520 / 11 = 1047 in whole numbers.
            EXPECT_NEAR(inScreen.height(), screen_->height() * 6 / 11, 2);
        } else {
            EXPECT_EQ(inScreen.width(), 520);
            EXPECT_EQ(inScreen.right(), screen_->width() - 1);
            EXPECT_EQ(inScreen.height(), screen_->height());
        }
        // The staff hint sits 24 from the right and 16 from the bottom, above everything.
        QWidget *hint = keyed("kiosk-staff-hint");
        EXPECT_EQ(screen_->width() - (hint->x() + hint->width()), 24);
        EXPECT_EQ(screen_->height() - (hint->y() + hint->height()), 16);
        // The next round's open() builds a new canvas and screen, so the old ones are taken down
        // first and their pending events run out.
        canvas_.reset();
        drainEvents();
    }
}

} // namespace
} // namespace lumivare::testing
