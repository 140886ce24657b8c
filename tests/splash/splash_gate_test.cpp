// The splash in front of the start, driven by a manual clock and found by object name offscreen.
#include "base/errors.h"
#include "base/manual_clock.h"
#include "l10n/language.h"
#include "platform/desktop_animation.h"
#include "support/event_loop.h"
#include "ui/splash/splash_gate.h"
#include "ui/splash/splash_view.h"
#include "ui/splash/start_settings.h"
#include "ui/splash/start_task.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPromise>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace lumivare;
using namespace lumivare::ui;
using namespace std::chrono_literals;
using lumivare::testing::drainEvents;

namespace {

// Each test plays the start by hand through promise_ and moves time through clock_, so no real
// waiting takes place. The gate is a local of the test body and is destroyed before the clock and
// the animation switch it was given.
class SplashGateTest : public ::testing::Test {
protected:
    // A future taken from the promise is already running, so a gate built on it sees a start still
    // under way until the test finishes it.
    SplashGateTest() { promise_.start(); }

    // The language is one shared instance for the whole process: the expected texts need English,
    // and the reset keeps a switch made in one test out of the next.
    void SetUp() override { l10n::Language::instance().set(l10n::AppLanguage::en); }
    void TearDown() override { l10n::Language::instance().resetForTesting(); }

    // The gate comes back sized but not shown; the test calls show() itself. The factory counts
    // its calls, which is how tests prove that the first screen is built once or not at all.
    std::unique_ptr<SplashGate> makeGate(QFuture<void> start)
    {
        auto gate = std::make_unique<SplashGate>(
            start,
            [this](QWidget *parent) {
                ++nextCalls_;
                auto *screen = new QLabel(QStringLiteral("first screen"), parent);
                screen->setObjectName("first-screen");
                return screen;
            },
            clock_, &desktop_);
        gate->resize(800, 500);
        return gate;
    }

    // Queued events are delivered after the clock has moved, so effects that reach the gate
    // through the event loop are visible to the next check.
    void advance(Milliseconds by)
    {
        clock_.advance(by);
        drainEvents();
    }

    // Fails the start when the clock reaches that instant.
    void failAt(Milliseconds when, QString message)
    {
        // The message is captured by value because the callback runs after failAt has returned.
        // The timer is kept in failure_, so a second call replaces the first.
        failure_ = clock_.singleShot(when, [this, message] {
            promise_.setException(std::make_exception_ptr(Error(message)));
            promise_.finish();
        });
    }

    static QLabel *errorLabel(SplashGate &gate) { return gate.findChild<QLabel *>("splash-error"); }
    // A missing, hidden or empty label all count as no error. isVisible() also needs the gate
    // itself to be shown.
    static bool showsError(SplashGate &gate)
    {
        QLabel *label = errorLabel(gate);
        return label && label->isVisible() && !label->text().isEmpty();
    }

    ManualClock clock_;
    DesktopAnimation desktop_;
    QPromise<void> promise_;
    // Declared after clock_ and promise_, so it is destroyed before the clock that made it and the
    // promise its callback writes to.
    std::unique_ptr<Timer> failure_;
    int nextCalls_ = 0;
};

TEST_F(SplashGateTest, QuickStartStillShowsTheWholeAnimationBeforeTheFade)
{
    auto gate = makeGate(promise_.future());
    gate->show();
    advance(200ms);
    promise_.finish();
    drainEvents();
    EXPECT_NEAR(gate->logoProgress(), 200.0 / 1500, 0.02);
    EXPECT_EQ(gate->findChild<QWidget *>("app"), nullptr);

    // 200 + 1299 = 1499 ms, one short of the full animation, though the start ended at 200 ms.
    advance(1299ms);
    EXPECT_EQ(gate->findChild<QWidget *>("app"), nullptr) << "the animation runs its full 1500 ms";
    EXPECT_FALSE(gate->isReady());

    advance(1ms);
    EXPECT_TRUE(gate->isReady());
    QWidget *app = gate->findChild<QWidget *>("app");
    ASSERT_NE(app, nullptr);
    EXPECT_NE(app->findChild<QLabel *>("first-screen"), nullptr);
    EXPECT_EQ(nextCalls_, 1);
    ASSERT_NE(gate->findChild<Splash *>("splash"), nullptr) << "cross-fading";

    // Half of the 450 ms cross-fade; the second 225 ms below completes it, which removes both the
    // splash and the opacity effect.
    advance(225ms);
    auto *fadeIn = qobject_cast<QGraphicsOpacityEffect *>(app->graphicsEffect());
    ASSERT_NE(fadeIn, nullptr);
    EXPECT_GT(fadeIn->opacity(), 0.5) << "eased out: more than half way in at half time";
    EXPECT_LT(fadeIn->opacity(), 1.0);
    ASSERT_NE(gate->findChild<Splash *>("splash"), nullptr);

    advance(225ms);
    EXPECT_EQ(gate->findChild<Splash *>("splash"), nullptr);
    EXPECT_EQ(app->graphicsEffect(), nullptr);
    advance(5000ms);
    EXPECT_EQ(nextCalls_, 1);
}

TEST_F(SplashGateTest, FailedStartShowsTheErrorOnlyAfterTheAnimation)
{
    failAt(100ms, QStringLiteral("no room for the models"));
    auto gate = makeGate(promise_.future());
    gate->show();
    // Two steps let the failure arrive on its own at 100 ms, then stop at 1499 ms, just before the
    // animation ends.
    advance(100ms);
    advance(1399ms);
    EXPECT_FALSE(showsError(*gate));
    EXPECT_FALSE(gate->error().has_value());

    advance(1ms);
    ASSERT_TRUE(showsError(*gate));
    EXPECT_EQ(errorLabel(*gate)->text(), QStringLiteral("Lumivare could not start:\nno room for the models"));
    EXPECT_EQ(gate->error(), QStringLiteral("no room for the models"));
    advance(5000ms);
    EXPECT_EQ(gate->findChild<QWidget *>("app"), nullptr) << "the studio shell never opens";
    EXPECT_EQ(nextCalls_, 0);
    EXPECT_TRUE(showsError(*gate));
}

TEST_F(SplashGateTest, ReducedAnimationShowsTheFinishedLogoAtOnce)
{
    // Switched off before the gate is built, so the full progress is expected right after show()
    // with the clock still at its start.
    desktop_.setAnimationsEnabled(false);
    auto gate = makeGate(promise_.future());
    gate->show();
    EXPECT_DOUBLE_EQ(gate->logoProgress(), 1.0);
    auto *splash = gate->findChild<Splash *>("splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_DOUBLE_EQ(splash->progress(), 1.0);
    const SplashFrame finished = SplashFrame::at(splash->progress());
    EXPECT_DOUBLE_EQ(finished.markSide, 64);
    EXPECT_DOUBLE_EQ(finished.wordWidthFactor, 1);

    // The clock is not moved here: draining events alone must carry the finished start to the
    // gate.
    promise_.finish();
    drainEvents();
    EXPECT_TRUE(gate->isReady()) << "switches as soon as the start ends";
    EXPECT_EQ(nextCalls_, 1);
}

TEST_F(SplashGateTest, LanguageChangeRetranslatesTheErrorWithoutRestartingTheStart)
{
    int starts = 0;
    QFuture<void> start = startInBackground([&]() -> QCoro::Task<> {
        ++starts;
        auto wait = clock_.sleep(100ms);
        co_await wait;
        throw Error(QStringLiteral("disk full"));
    });
    auto gate = makeGate(start);
    gate->show();
    // One step covers both the failure at 100 ms and the end of the animation at 1500 ms.
    advance(1500ms);
    ASSERT_TRUE(showsError(*gate));
    EXPECT_EQ(errorLabel(*gate)->text(), QStringLiteral("Lumivare could not start:\ndisk full"));

    // Only the sentence around the reason changes language; the exception's own text stays as
    // thrown, and the count shows the task was not run again.
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    drainEvents();
    EXPECT_EQ(errorLabel(*gate)->text(), QStringLiteral("Lumivare không khởi động được:\ndisk full"));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(gate->findChild<QWidget *>("app"), nullptr);
}

TEST_F(SplashGateTest, OutcomeAfterTheSplashWentAwayIsDropped)
{
    // The gate is destroyed at 50 ms while promise_ and the timer live on, so the failure at 100
    // ms is reported with no gate left to show it.
    failAt(100ms, QStringLiteral("late"));
    {
        auto gate = makeGate(promise_.future());
        gate->show();
        advance(50ms);
    }
    advance(3000ms);
    EXPECT_EQ(nextCalls_, 0);
}

struct FrameCase {
    qreal t, markProgress, open;
};

TEST(SplashFrame, MarkDrawsFirstThenShrinksWhileTheWordOpens)
{
    // The mark draws linearly over 0 to 0.45, so 0.35 gives 7/9. The word opens over 0.35 to 0.8
    // with a cubic ease in and out: at 0.45 it is 2/9 of the way, and 4 * (2/9)^3 = 32/729.
    const FrameCase cases[] = {
        {0, 0, 0}, {0.225, 0.5, 0}, {0.35, 7.0 / 9, 0}, {0.45, 1, 32.0 / 729}, {0.575, 1, 0.5}, {0.8, 1, 1}, {1, 1, 1},
    };
    for (const FrameCase &c : cases) {
        const SplashFrame frame = SplashFrame::at(c.t);
        EXPECT_NEAR(frame.markProgress, c.markProgress, 1e-6) << c.t;
        EXPECT_NEAR(frame.open, c.open, 1e-6) << c.t;
        // Side and gap follow the opening: at open 0.5 the side is 80 and the gap 8, at 1 they are
        // 64 and 16.
        EXPECT_NEAR(frame.markSide, 96 - 32 * c.open, 1e-6) << c.t;
        EXPECT_NEAR(frame.gap, 16 * c.open, 1e-6) << c.t;
        EXPECT_DOUBLE_EQ(frame.wordOpacity, frame.open);
    }
}

TEST(StartSettings, AFailedLoadKeepsTheDefaultAndTheOthersStillLoad)
{
    bool languageLoaded = false;
    // The language loader sits behind a failing one, so its flag proves that loading went on. The
    // thrown int is no std::exception, so catching that type alone would not be enough.
    EXPECT_NO_THROW(loadSettingsOrDefaults({
        {"appearance", [] { throw FileSystemError("settings file unreadable"); }},
        {"language", [&] { languageLoaded = true; }},
        {"other", [] { throw 42; }},
    }));
    EXPECT_TRUE(languageLoaded);
}

} // namespace
