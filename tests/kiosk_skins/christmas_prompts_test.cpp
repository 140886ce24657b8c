// The Christmas prompts through the design canvas over a kiosk controller on the manual clock:
// the idle prompt's seconds and taps, the time warning's text and its taps falling through, the
// end question's count, the big view's closing, and the first-letter capitals.

#include "kiosk/skins/christmas_prompts.h"
#include "kiosk/skins/christmas_zoom.h"
#include "kiosk/skins/polaroid.h"
#include "kiosk_screens/screen_rig.h"
#include "l10n/language.h"

#include <QPushButton>
#include <QTest>

namespace lumivare::testing {
namespace {

using namespace std::chrono_literals;

// Puts Christmas widgets on a plain root inside the scaled canvas, so clicks pass through the same
// mapping as real taps.
class ChristmasPrompts : public ScreenRig {
protected:
    void SetUp() override
    {
        ScreenRig::SetUp();
        root_ = new QWidget;
        show(root_);
    }

    void TearDown() override
    {
        // Tests here switch the shared language, so it goes back to English for whatever runs
        // next.
        l10n::Language::instance().set(l10n::AppLanguage::en);
        ScreenRig::TearDown();
    }

    // Lays the widget over the whole root.
    template <typename Widget>
    Widget *over(Widget *widget)
    {
        // Setting a parent hides a widget in Qt, so show has to come after it. Draining the events
        // lets the layout settle before positions are read.
        widget->setParent(root_);
        widget->setGeometry(root_->rect());
        widget->show();
        drainEvents();
        return widget;
    }

    // Clicks the canvas where a point of the widget shows.
    void clickAt(const QWidget &widget, QPoint local)
    {
        // The proxy belongs to the top-level window, so the point goes from the widget to its
        // window, then to the scene, then to the view, where the click is sent.
        QGraphicsProxyWidget *proxy = widget.window()->graphicsProxyWidget();
        ASSERT_TRUE(proxy);
        const QPoint at = canvas_->mapFromScene(proxy->mapToScene(QPointF(widget.mapTo(widget.window(), local))));
        QTest::mouseClick(canvas_->viewport(), Qt::LeftButton, {}, at);
        drainEvents();
    }

    // A failed ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void openIdlePrompt()
    {
        app_->kiosk().update({.idleSeconds = 90});
        addOrder("2222", "LV-20");
        ASSERT_EQ(await(kiosk().enterPin("2222")), std::nullopt);
        advance(90s);
        ASSERT_TRUE(kiosk().idlePrompt());
    }

    QWidget *root_ = nullptr;
};

TEST_F(ChristmasPrompts, TheIdleBaubleShowsTheWholeSecondsLeftPlusOne)
{
    ASSERT_NO_FATAL_FAILURE(openIdlePrompt());
    auto *prompt = over(new ChristmasIdlePrompt(kiosk()));
    struct Case {
        Milliseconds left;
        int shown;
    };
    // Whole seconds plus one: 9300 ms gives 9 + 1 = 10, and an exact 5000 ms gives 6, not 5. With
    // 400 ms left it still shows 1. The cases run downwards because the clock moves forward.
    for (const Case c : {Case{9300ms, 10}, Case{5000ms, 6}, Case{400ms, 1}}) {
        SCOPED_TRACE(c.left.count());
        // Moves the clock by the difference, for example 9300 - 5000 = 4300 ms between the first
        // two cases.
        clock_.advance(kiosk().idlePromptLeft() - c.left);
        ASSERT_EQ(kiosk().idlePromptLeft(), c.left);
        prompt->refresh();
        EXPECT_EQ(prompt->secondsShown(), c.shown);
        EXPECT_EQ(textOf(QStringLiteral("kiosk-idle-seconds")), QString::number(c.shown));
        EXPECT_TRUE(textOf(QStringLiteral("kiosk-idle-text")).contains(QStringLiteral("in %1 seconds").arg(c.shown)));
    }
}

TEST_F(ChristmasPrompts, ATapOnTheIdleLayerKeepsTheSessionOneOnTheCardDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(openIdlePrompt());
    auto *prompt = over(new ChristmasIdlePrompt(kiosk()));
    QWidget *card = keyed(QStringLiteral("kiosk-idle-card"));
    ASSERT_TRUE(card);
    // The card's padding, left of its content.
    clickAt(*card, QPoint(20, card->height() / 2));
    // The card takes the tap itself and does not pass it on to the layer, so a near miss beside
    // the button changes nothing.
    EXPECT_TRUE(kiosk().idlePrompt());
    // The corner lies outside the card, where a tap counts as a touch and hides the prompt.
    clickAt(*prompt, QPoint(10, 10));
    EXPECT_FALSE(kiosk().idlePrompt());

    // The touch restarted the idle time, so a full 90 s bring the prompt back for the button's
    // turn.
    advance(90s);
    ASSERT_TRUE(kiosk().idlePrompt());
    clickInCanvas(*canvas_, QStringLiteral("kiosk-idle-still-here"));
    drainEvents();
    EXPECT_FALSE(kiosk().idlePrompt());
}

TEST_F(ChristmasPrompts, TheTimeWarningLetsTapsThroughAndReadsTheTimeLeftWithACapital)
{
    int clicks = 0;
    // Made before the warning, so the warning lies above it among the root's children.
    auto *below = new QPushButton(QStringLiteral("below"), root_);
    below->setGeometry(root_->width() / 2 - 60, 20, 120, 60);
    below->show();
    QObject::connect(below, &QPushButton::clicked, [&] { ++clicks; });
    auto *warning = over(new ChristmasTimeWarning(kiosk()));
    // Without this overlap the click would reach the button anyway and prove nothing.
    ASSERT_TRUE(warning->banner().contains(QRectF(below->geometry())));
    clickAt(*below, below->rect().center());
    EXPECT_EQ(clicks, 1);

    // No session: nothing is left.
    ASSERT_EQ(kiosk().timeLeft(), Milliseconds(0));
    EXPECT_EQ(warning->timeText(), QStringLiteral("00:00 left"));
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    // The time stands at the end in Vietnamese, so here it is the word before it that takes the
    // capital.
    EXPECT_EQ(warning->timeText(), QStringLiteral("Còn 00:00"));
}

TEST_F(ChristmasPrompts, TheLanguageSwitchKeepsTheCurrentLanguageInertAndSwitchesToTheOther)
{
    over(new XmasLanguageSwitch(kiosk()));
    struct Case {
        const char *tap;
        l10n::AppLanguage after;
    };
    // The second case repeats the first on purpose: by then that button is disabled, and tapping
    // it must leave the language alone.
    for (const Case c : {Case{"kiosk-lang-vi", l10n::AppLanguage::vi}, Case{"kiosk-lang-vi", l10n::AppLanguage::vi},
                         Case{"kiosk-lang-en", l10n::AppLanguage::en}}) {
        SCOPED_TRACE(c.tap);
        clickInCanvas(*canvas_, QString::fromLatin1(c.tap));
        drainEvents();
        EXPECT_EQ(l10n::Language::instance().language(), c.after);
        const bool vi = c.after == l10n::AppLanguage::vi;
        // The button of the current language is the disabled one, so exactly one of the two can be
        // tapped.
        EXPECT_EQ(keyed(QStringLiteral("kiosk-lang-vi"))->isEnabled(), !vi);
        EXPECT_EQ(keyed(QStringLiteral("kiosk-lang-en"))->isEnabled(), vi);
    }
}

TEST_F(ChristmasPrompts, CapitalizingChangesOnlyTheFirstCharacter)
{
    struct Case {
        QString text;
        QString expected;
    };
    // Covers an empty text, a text starting with a digit, which stays as it is, and đ, which shows
    // that letters outside ASCII are raised too.
    for (const Case &c : {Case{QString(), QString()}, Case{QStringLiteral("còn 00:30"), QStringLiteral("Còn 00:30")},
                          Case{QStringLiteral("00:30 left"), QStringLiteral("00:30 left")},
                          Case{QStringLiteral("đã xong"), QStringLiteral("Đã xong")}}) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(capitalizedFirst(c.text), c.expected);
    }
}

TEST_F(ChristmasPrompts, TheEndQuestionWithoutShotsCountsNone)
{
    over(new ChristmasEndQuestion(kiosk()));
    // No PIN was entered, so the question has to cope with an empty list and still name a number.
    ASSERT_TRUE(kiosk().shots().isEmpty());
    EXPECT_EQ(textOf(QStringLiteral("kiosk-end-text")),
              QStringLiteral("You cannot take more photos after this. Your 0 photos are waiting on the QR screen."));
}

TEST_F(ChristmasPrompts, TheBigViewClosesByItsButtonAndItsLayerButNotByItsCard)
{
    int closes = 0;
    auto *zoom = over(new ChristmasZoom(new QWidget, QStringLiteral("DSC_0001"), [&] { ++closes; }));
    // The card fits above the button in the canvas.
    const QRect card = zoom->polaroid()->card().toAlignedRect().translated(zoom->polaroid()->pos());
    // The card's rectangle is relative to the polaroid, so it was moved by the polaroid's position
    // before being compared with the whole view.
    EXPECT_TRUE(zoom->rect().contains(card));
    EXPECT_LT(card.bottom(), keyed(QStringLiteral("kiosk-zoom-close"))->y());
    clickAt(*zoom->polaroid(), zoom->polaroid()->rect().center());
    EXPECT_EQ(closes, 0);
    clickInCanvas(*canvas_, QStringLiteral("kiosk-zoom-close"));
    EXPECT_EQ(closes, 1);
    clickAt(*zoom, QPoint(10, 10));
    // Closing just runs the callback. The view is still there after the button, so the tap on its
    // layer is counted as a second close.
    EXPECT_EQ(closes, 2);
}

} // namespace
} // namespace lumivare::testing
