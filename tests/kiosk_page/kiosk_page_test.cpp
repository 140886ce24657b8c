/*
 * Drives the kiosk page the way a customer or the staff would and checks the controller's step
 * against the screen shown. Presses go through the canvas, the camera host and the backend are
 * played by the rig, and time limits are reached by moving the rig's clock. A session runs from
 * welcome through order, style and shooting to the QR screen, and the tests wait for each change
 * before acting on the next screen. A shot is sent once the host has been asked for a capture,
 * since the steps wait for that answer.
 */
#include "camera/shutter.h"
#include "cloud/account/kiosk_account.h"
#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/controls/kiosk_studio.h"
#include "kiosk/page/kiosk_overlays.h"
#include "kiosk/screens/kiosk_order_screen.h"
#include "kiosk/screens/kiosk_qr_screen.h"
#include "kiosk/screens/kiosk_shooting_screen.h"
#include "kiosk/screens/kiosk_welcome_screen.h"
#include "kiosk/style/style_screen.h"
#include "page_rig.h"
#include "support/scoped_environment.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace lumivare::testing {
namespace {

// Works with a look that has an order step and sends the code at its sixth digit. toShooting()
// waits for that step, so a test that changes the look has to go back to the classic one before
// calling it.
class KioskPageTest : public PageRig {
protected:
    // Through the order and style steps into shooting, by the screens' own buttons.
    void toShooting(const QString &pin = QStringLiteral("135790"), qint64 minutes = 10)
    {
        // "135790" becomes order "LV-1357", so two codes that share their first four digits would
        // share an order number.
        addOrder(pin, QStringLiteral("LV-") + pin.left(4), minutes);
        typePin(pin);
        ASSERT_TRUE(processEventsUntil([this] { return controller().step() == KioskStep::order; }));
        drainEvents();
        click(QStringLiteral("kiosk-order-start"));
        ASSERT_TRUE(processEventsUntil([this] { return controller().step() == KioskStep::style; }));
        // The style step shoots its sample first.
        ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") >= 1; }));
        // The host answers when the test tells it to: the JPEG is written into the session folder
        // and its path sent, and then the wait below ends.
        host_.sendShot(writeJpeg(QDir(*controller().sessionFolder()).filePath("DSC_9000.jpg")));
        ASSERT_TRUE(processEventsUntil([&] { return controller().sample() != nullptr && !controller().sampling(); }));
        drainEvents();
        click(QStringLiteral("kiosk-style-start"));
        ASSERT_TRUE(processEventsUntil([this] { return controller().step() == KioskStep::shooting; }));
        drainEvents();
    }

    // Moves the clock until the condition holds, at most `limit`.
    bool advanceUntil(const std::function<bool()> &condition, Milliseconds limit)
    {
        // Single ticks instead of one long jump, so a state that holds for a few seconds, such as
        // the idle prompt, isn't passed over.
        for (Milliseconds done{0}; done < limit; done += KioskController::kTickInterval) {
            if (condition())
                return true;
            advance(KioskController::kTickInterval);
        }
        return condition();
    }

    // The widget the canvas content hands a press at that point of the stage to.
    QWidget *pressTarget(QWidget &layer, QPoint inLayer) const
    {
        // childAt() gives the deepest visible child at the point and passes over widgets that are
        // transparent to the mouse, which makes it show where a press would go. It returns null
        // where no child lies.
        QWidget *content = canvas().content();
        return content->childAt(layer.mapTo(content, inLayer));
    }
};

// Runs the same round twice, closed once by the staff and once by the window stack, since the lock
// has to be released either way.
TEST_F(KioskPageTest, LocksWhileOpenRefusesBackAndUnlocksHoweverItCloses)
{
    for (const bool byStaff : {true, false}) {
        SCOPED_TRACE(byStaff ? "staff exit" : "popped");
        // The second round would otherwise start with the first round's entries, and the exact
        // comparisons below would fail.
        locks_.clear();
        ASSERT_NO_FATAL_FAILURE(open());
        // The lock is reported through events, so the test waits for a first entry. The comparison
        // after it then shows that there is one entry and that it locks.
        ASSERT_TRUE(processEventsUntil([this] { return !locks_.empty(); }));
        EXPECT_EQ(locks_, std::vector<bool>{true});
        EXPECT_EQ(screenViews().last(), QStringLiteral("kiosk"));

        // Back is tried in two ways, through the window stack and with the mouse's back button.
        // Neither may close the page.
        EXPECT_FALSE(windowStack_->back());
        QTest::mouseClick(page_->canvas().viewport(), Qt::BackButton, {}, QPoint(40, 40));
        drainEvents();
        EXPECT_EQ(windowStack_->top(), page_.data());
        // This future becomes ready when the page has closed, so it also shows that nothing is
        // closing in the background.
        EXPECT_FALSE(opening_->isReady());

        if (byStaff) {
            ASSERT_NO_FATAL_FAILURE(exitByStaff());
        } else {
            // pop() closes the page although back() was refused: the refusal concerns the
            // customer's way out, not the program's.
            EXPECT_TRUE(windowStack_->pop());
        }
        ASSERT_NO_FATAL_FAILURE(waitClosed());
        ASSERT_TRUE(processEventsUntil([this] { return locks_.size() == 2; }));
        // One lock and one unlock, in that order; a second report of either would show here.
        EXPECT_EQ(locks_, (std::vector<bool>{true, false}));
        EXPECT_EQ(windowStack_->top(), studio_);
        ASSERT_TRUE(processEventsUntil([this] { return opening_->isReady(); }));
    }
    // Popped, the studio's screen reports again.
    EXPECT_EQ(screenViews().last(), QStringLiteral("library"));
}

// The page has to count a press before the control handles it. Otherwise a tap at the last moment
// could bring up the prompt while the control is still acting on it.
TEST_F(KioskPageTest, APressOnAControlCountsAsActivityBeforeTheControlActs)
{
    app_->kiosk().update({.idleSeconds = 30});
    ASSERT_NO_FATAL_FAILURE(open());
    // The order step first: a digit pressed at welcome would stay in the PIN.
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"order", [this] { toOrder(); }},
        {"welcome", [] {}},
    };
    // The order matters: the back button pressed in the first round leads to welcome, which is
    // where the second round starts, so that one has nothing to do to get there.
    for (const auto &[step, reach] : steps) {
        SCOPED_TRACE(step);
        reach();
        // The control below feels the press when the idle time has just run out.
        QWidget *control = keyed(controller().step() == KioskStep::order ? QStringLiteral("kiosk-order-back")
                                                                         : QStringLiteral("pin-5"));
        ASSERT_TRUE(control);
        // One second short of the 30, so the prompt isn't up yet when the press begins.
        advance(std::chrono::seconds(29));
        // Empty until the probe has run, which tells a press that never reached the control from
        // one that found no prompt.
        std::optional<bool> promptWhenPressed;
        // An event filter sees the press before the control itself does. It returns false, so the
        // control still gets the event and acts on it.
        struct Probe : QObject {
            std::function<void()> onPress;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::MouseButtonPress)
                    onPress();
                return false;
            }
        } probe;
        // Moves the clock in the middle of the press: 29 + 1.5 = 30.5 seconds since the last
        // activity, past the limit of 30. The prompt stays away only if the page has already
        // counted this press, which leaves 1.5 seconds.
        probe.onPress = [&] {
            clock_.advance(std::chrono::milliseconds(1500));
            QCoreApplication::processEvents();
            promptWhenPressed = controller().idlePrompt();
        };
        control->installEventFilter(&probe);
        clickInCanvas(canvas(), control->objectName());
        control->removeEventFilter(&probe);
        drainEvents();
        ASSERT_TRUE(promptWhenPressed.has_value());
        EXPECT_FALSE(*promptWhenPressed);
    }
    // Both controls acted after the press was counted.
    EXPECT_EQ(controller().step(), KioskStep::welcome);
    // One digit and no more: the press at welcome reached the keypad once, and nothing was left
    // over from the code typed to reach the order step.
    EXPECT_EQ(qobject_cast<WelcomeScreen *>(page_->screen())->digits(), QStringLiteral("5"));
}

// A text field needs Return for itself, so Ctrl+Return is left alone while one has the focus,
// whereas Escape works everywhere on the page.
TEST_F(KioskPageTest, EscapeOpensTheStaffFlowEvenWhileTypingCtrlReturnDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(open());
    auto *field = new QLineEdit(page_->screen());
    field->show();
    field->setFocus();
    drainEvents();
    // If the field didn't have the focus, the key presses below would say nothing about typing.
    ASSERT_TRUE(field->hasFocus());

    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(page_->staffOpen());
    EXPECT_FALSE(keyed(QStringLiteral("staff-pin-dialog")));

    press(Qt::Key_Escape);
    EXPECT_TRUE(page_->staffOpen());
    EXPECT_TRUE(keyed(QStringLiteral("staff-pin-dialog")));
    // Without a text field in the way, Ctrl+Return is a way in too.
    press(Qt::Key_Escape);
    // The second Escape closes the staff dialog again; the shortcut is tried once that is done.
    ASSERT_TRUE(processEventsUntil([this] { return !page_->staffOpen(); }));
    // The field goes and the screen takes the focus, so that Ctrl+Return is no longer held back.
    delete field;
    page_->screen()->setFocus();
    drainEvents();
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(page_->staffOpen());
}

TEST_F(KioskPageTest, TheIdlePromptLiesOverTheWarningCountsDownAndATapTakesOnlyIt)
{
    app_->kiosk().update({.idleSeconds = 30});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(toOrder());
    ASSERT_TRUE(advanceUntil([this] { return controller().idlePrompt(); }, std::chrono::seconds(31)));
    drainEvents();
    auto *prompt = qobject_cast<KioskIdlePrompt *>(keyed(QStringLiteral("kiosk-idle")));
    ASSERT_TRUE(prompt);
    ASSERT_TRUE(prompt->isVisible());
    // Checked right after the prompt comes up, before the clock moves on, so the count still
    // stands at its first figure.
    EXPECT_EQ(prompt->secondsShown(), 10);

    // The warning shown at the same time lies below the prompt.
    auto *warning = qobject_cast<KioskTimeWarning *>(keyed(QStringLiteral("kiosk-time-warning")));
    ASSERT_TRUE(warning);
    // Shown by hand, since no shooting time runs at the order step. Just its place in the stack
    // matters here.
    warning->show();
    QWidget *target = pressTarget(*warning, warning->pillGeometry().center());
    // The press may go to the prompt itself or to a widget inside it; both mean that the warning
    // lies below.
    EXPECT_TRUE(target == prompt || prompt->isAncestorOf(target));

    // A tap on the dim over the order screen's back button takes the prompt and nothing else.
    QWidget *back = keyed(QStringLiteral("kiosk-order-back"));
    ASSERT_TRUE(back);
    QWidget *content = canvas().content();
    // The back button and the prompt have different parents, so the point goes through the canvas
    // content, which holds both.
    const QPoint overBack = prompt->mapFrom(content, back->mapTo(content, back->rect().center()));
    // The point has to lie on the dim. Under the card, the tap would test the card instead.
    ASSERT_FALSE(prompt->findChild<QWidget *>(QStringLiteral("kiosk-idle-card"))->geometry().contains(overBack));
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, onScreenCentre(canvas(), *back));
    drainEvents();
    EXPECT_FALSE(controller().idlePrompt());
    EXPECT_FALSE(prompt->isVisible());
    // Had the tap gone through to the back button, the step would now be welcome.
    EXPECT_EQ(controller().step(), KioskStep::order);

    // Left alone again: the figure runs 10 down to 1, then the kiosk starts over.
    ASSERT_TRUE(advanceUntil([this] { return controller().idlePrompt(); }, std::chrono::seconds(31)));
    // Collects each figure once. The clock moves in ticks, so a figure can be seen several times
    // in a row: 10, 10, 9 is kept as 10, 9.
    QList<int> shown;
    // Ends when the controller takes the prompt back, which here happens because nobody answers
    // it.
    while (controller().idlePrompt()) {
        drainEvents();
        if (shown.isEmpty() || shown.last() != prompt->secondsShown())
            shown.append(prompt->secondsShown());
        advance(KioskController::kTickInterval);
    }
    // Ends at 1: the kiosk starts over instead of showing a 0.
    EXPECT_EQ(shown, (QList<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(controller().step(), KioskStep::welcome);

    // The button is another way to stay.
    ASSERT_NO_FATAL_FAILURE(toOrder(QStringLiteral("246813")));
    ASSERT_TRUE(advanceUntil([this] { return controller().idlePrompt(); }, std::chrono::seconds(31)));
    drainEvents();
    click(QStringLiteral("kiosk-idle-still-here"));
    EXPECT_FALSE(controller().idlePrompt());
    EXPECT_EQ(controller().step(), KioskStep::order);
}

// The warning is for reading alone: a customer must be able to go on pressing the shooting screen
// beneath it.
TEST_F(KioskPageTest, TheTimeWarningShowsTheTimeLeftAndNeverTakesAPress)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(toShooting(QStringLiteral("135790"), 3));
    ASSERT_TRUE(advanceUntil([this] { return controller().warningUntil().has_value(); }, std::chrono::seconds(90)));
    drainEvents();
    auto *warning = qobject_cast<KioskTimeWarning *>(keyed(QStringLiteral("kiosk-time-warning")));
    ASSERT_TRUE(warning);
    EXPECT_TRUE(warning->isVisible());
    // Just the beginning and the end are compared, so the exact second at which the warning was
    // caught doesn't matter.
    EXPECT_TRUE(warning->text().startsWith(QStringLiteral("Only 0")));
    EXPECT_TRUE(warning->text().endsWith(QStringLiteral(" left")));
    EXPECT_EQ(warning->pillGeometry().top(), KioskTimeWarning::kTop);
    // One pixel of leeway, since both centres are halved to whole numbers.
    EXPECT_NEAR(warning->pillGeometry().center().x(), warning->width() / 2, 1);

    // Tried at the middle of the pill and four pixels in from the corner of its rectangle.
    for (const QPoint at : {warning->pillGeometry().center(), warning->pillGeometry().topLeft() + QPoint(4, 4)}) {
        QWidget *target = pressTarget(*warning, at);
        ASSERT_TRUE(target);
        // isAncestorOf() is false for the screen itself, so the press has to reach a widget inside
        // the shooting screen, not just its background.
        EXPECT_TRUE(page_->screen()->isAncestorOf(target)) << target->metaObject()->className();
    }
    // It goes after its ten seconds.
    advance(KioskController::kWarningShown + std::chrono::milliseconds(500));
    drainEvents();
    EXPECT_FALSE(warning->isVisible());
}

TEST_F(KioskPageTest, TheAccountIsRefreshedEveryMinuteOnlyAtWelcome)
{
    const auto asked = [this] { return backend_.countOf("GET", "/kiosk/me"); };
    // The account may have been asked for before the page opens, so the counts below are taken
    // relative to this.
    const int beforeOpen = asked();
    ASSERT_NO_FATAL_FAILURE(open());
    // Once after the first frame.
    ASSERT_TRUE(processEventsUntil([&] { return asked() == beforeOpen + 1 && !app_->account().refreshing(); }));
    advance(KioskPage::kAccountRefresh);
    ASSERT_TRUE(processEventsUntil([&] { return asked() == beforeOpen + 2; }));

    ASSERT_NO_FATAL_FAILURE(toShooting());
    // A refresh begun at welcome may still be running. It has to end before the count for the
    // session is taken.
    ASSERT_TRUE(processEventsUntil([this] { return !app_->account().refreshing(); }));
    const int inSession = asked();
    // Two full periods, so a timer that went on asking during the session would show up at least
    // once.
    advance(2 * KioskPage::kAccountRefresh);
    drainEvents();
    // Confirms that the time was spent in shooting; back at welcome, a new request would be right.
    ASSERT_EQ(controller().step(), KioskStep::shooting);
    EXPECT_EQ(asked(), inSession);
}

// The look can change while the page is open. The screen is built anew in the new look, but the
// session has to stay at its step.
TEST_F(KioskPageTest, AChangedLookSwitchesTheScreensAtOnceWhateverTheStep)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const KioskTheme &mirelo = KioskTheme::builtIn()[1];
    const KioskTheme &classic = KioskTheme::builtIn()[0];
    // The looks are taken by position, so a changed order of the built-in ones stops the test
    // here.
    ASSERT_EQ(mirelo.id, QStringLiteral("mirelo"));
    for (const bool inShooting : {false, true}) {
        SCOPED_TRACE(inShooting ? "shooting" : "welcome");
        // Back to classic for each round: the first one ends in Mirelo, whose sessions don't have
        // the order step that toShooting() waits for.
        app_->kiosk().update({.themeId = classic.id});
        drainEvents();
        if (inShooting) {
            ASSERT_NO_FATAL_FAILURE(toShooting());
        }
        // A QPointer turns null when the old screen is deleted. With a plain pointer, a new screen
        // at the same address could look like the old one.
        const QPointer<QWidget> before = page_->screen();
        const KioskStep step = controller().step();

        app_->kiosk().update({.themeId = mirelo.id});
        drainEvents();
        EXPECT_EQ(page_->look().id, mirelo.id);
        EXPECT_EQ(controller().step(), step);
        QWidget *screen = page_->screen();
        ASSERT_TRUE(screen);
        EXPECT_NE(screen, before.data());
        EXPECT_EQ(KioskSkinContext::skin(screen).family, KioskScreens::mirelo);
        // Shooting has its own form of a look's colours, so the expected theme depends on the
        // step.
        const KioskLookTheme expected = inShooting ? shooting(mirelo) : screens(mirelo);
        EXPECT_EQ(ui::StudioTheme::of(screen).colors, expected.theme.colors);
    }
}

TEST_F(KioskPageTest, TheScreensShowTheStudioNameOrTheProductName)
{
    // Tells being signed out from being signed in without a name: the first is an empty optional,
    // the second an optional holding an empty text. Both show the product name.
    struct Case {
        const char *name;
        std::optional<QString> studio; // none: signed out, no account
        QString shown;
    };
    const Case cases[] = {
        {"no account", std::nullopt, QStringLiteral("Lumivare")},
        {"no studio name", QString(), QStringLiteral("Lumivare")},
        {"a studio name", QStringLiteral("Studio Hoa"), QStringLiteral("Studio Hoa")},
    };
    // Read before the loop, because the signed-out case has the key rejected and the later cases
    // put it back.
    const QString key = app_->kiosk().kioskKey();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.studio) {
            app_->kiosk().update({.kioskKey = key});
            backend_.account = QJsonObject{{"studio", QJsonObject{{"name", *c.studio}}}};
        } else {
            app_->account().keyRejected();
        }
        // Counted anew for each case, so a request from the case before can't end the wait below.
        const int asked = backend_.countOf("GET", "/kiosk/me");
        ASSERT_NO_FATAL_FAILURE(open());
        // With an account, waits for a new request and for its answer. Signed out, no request is
        // expected, so it is enough that none is running.
        ASSERT_TRUE(processEventsUntil([&] {
            return (!c.studio || backend_.countOf("GET", "/kiosk/me") > asked) && !app_->account().refreshing();
        }));
        drainEvents();
        // Two cases show the same name, so the account itself is checked to make sure each took
        // its own path.
        EXPECT_EQ(app_->account().account().has_value(), c.studio.has_value());
        EXPECT_EQ(KioskStudio::of(page_->screen()), c.shown);
        EXPECT_TRUE(windowStack_->pop());
        ASSERT_NO_FATAL_FAILURE(waitClosed());
    }
}

TEST_F(KioskPageTest, TestLaunchOnlyForExactlyOne)
{
    // The value has to match exactly: " 1" shows that spaces aren't trimmed, and an empty variable
    // and an unset one are tried separately.
    const std::pair<std::optional<QString>, bool> cases[] = {
        {QStringLiteral("1"), true},
        {QStringLiteral("true"), false},
        {QStringLiteral("yes"), false},
        {QStringLiteral(" 1"), false},
        {QString(), false},
        {std::nullopt, false},
    };
    for (const auto &[value, launch] : cases) {
        SCOPED_TRACE(value.value_or(QStringLiteral("<unset>")).toStdString());
        const ScopedEnvironment environment("LUMIVARE_KIOSK_TEST", value);
        EXPECT_EQ(KioskPage::testLaunch(), launch);
    }
}

// Checks the class of each screen besides the controller's step, since the page could be at the
// right step and still show the wrong screen.
TEST_F(KioskPageTest, AWholeSessionThroughThePage)
{
    // With no countdown, the shutter presses further down capture without the clock being moved.
    app_->tether().setCountdown(0);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(qobject_cast<WelcomeScreen *>(page_->screen()));

    addOrder(QStringLiteral("975310"), QStringLiteral("LV-9753"));
    typePin(QStringLiteral("975310"));
    ASSERT_TRUE(processEventsUntil([this] { return qobject_cast<OnlineOrderScreen *>(page_->screen()); }));
    drainEvents();

    click(QStringLiteral("kiosk-order-start"));
    ASSERT_TRUE(processEventsUntil([this] { return qobject_cast<StyleScreen *>(page_->screen()); }));
    ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") >= 1; }));
    host_.sendShot(writeJpeg(QDir(*controller().sessionFolder()).filePath("DSC_9000.jpg")));
    ASSERT_TRUE(processEventsUntil([&] { return controller().sample() != nullptr && !controller().sampling(); }));
    drainEvents();
    click(QStringLiteral("kiosk-style-start"));
    ASSERT_TRUE(processEventsUntil([this] { return qobject_cast<ShootingScreen *>(page_->screen()); }));
    drainEvents();

    for (int shot = 1; shot <= 2; ++shot) {
        ASSERT_NO_FATAL_FAILURE(shootThroughShutter(QStringLiteral("DSC_000%1.jpg").arg(shot)));
    }
    // Two, not three: the sample shot at the style step isn't one of the customer's pictures.
    EXPECT_EQ(controller().shots().size(), 2);

    // Finishing takes two presses: done asks for a confirmation, and the second button gives it.
    click(QStringLiteral("kiosk-shoot-done"));
    click(QStringLiteral("kiosk-end-ok"));
    ASSERT_TRUE(processEventsUntil([this] { return qobject_cast<OnlineQrScreen *>(page_->screen()); }));
    EXPECT_EQ(controller().step(), KioskStep::qr);

    // Nobody presses anything on the QR screen; one second past its time it has to go by itself.
    advance(std::chrono::seconds(controller().qrSeconds() + 1));
    ASSERT_TRUE(processEventsUntil([this] { return qobject_cast<WelcomeScreen *>(page_->screen()); }));
    EXPECT_EQ(controller().step(), KioskStep::welcome);
    // The session is over but the page stays open, ready for the next customer.
    EXPECT_EQ(windowStack_->top(), page_.data());
}

} // namespace
} // namespace lumivare::testing
