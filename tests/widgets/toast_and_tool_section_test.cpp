// The toast and the tool section, driven offscreen on a manual clock.
#include "ui/widgets/toast.h"
#include "ui/widgets/tool_section.h"

#include "base/manual_clock.h"
#include "l10n/language.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;
using namespace std::chrono_literals;

namespace {

// Steps toasts and tool sections through time by advancing a manual clock, so nothing waits for
// real seconds. Each test gets a shown window, English texts and the light theme; draining events
// after a step lets pending showing, hiding and deletion take place before the checks. Toasts are
// looked up by object name within the window, and shownToast() is compared with what is found
// there.
class ShellWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        l10n::Language::instance().resetForTesting();
        l10n::Language::instance().set(l10n::AppLanguage::en);
        applyTheme(*qApp, buildTheme(Brightness::light, false));
        window_ = std::make_unique<QWidget>();
        window_->resize(480, 360);
        window_->show();
        drainEvents();
    }
    // The window goes while the clock and the chosen language are still in place, and draining
    // finishes what its deletion left pending.
    void TearDown() override
    {
        window_.reset();
        drainEvents();
        l10n::Language::instance().resetForTesting();
    }

    // The toasts on screen (one that went may wait for the event loop to be deleted).
    QList<QLabel *> toastsIn(QWidget &window)
    {
        // Searches the whole window, not just the screen that asked for the toast, and skips
        // hidden labels that are still waiting to be deleted.
        QList<QLabel *> shown;
        for (QLabel *toast : window.findChildren<QLabel *>(QStringLiteral("toast")))
            if (toast->isVisible())
                shown.append(toast);
        return shown;
    }

    // Declared before window_ so that it outlives the widgets in the window that run on it.
    ManualClock clock_;
    std::unique_ptr<QWidget> window_;
};

TEST_F(ShellWidgets, AToastReplacesTheShownOneAndGoesAfterThreeSecondsOrWithItsScreen)
{
    auto *screen = new QWidget(window_.get());
    showToast(screen, QStringLiteral("first"), clock_);
    // The first toast would end at 3 s. The second comes at 2 s, is still there at 4 s, and goes
    // at 5 s, so the first one's time limit must not take it down.
    clock_.advance(2s);
    showToast(screen, QStringLiteral("second"), clock_);
    drainEvents();
    ASSERT_EQ(toastsIn(*window_).size(), 1) << "replaced, not queued";
    EXPECT_EQ(toastsIn(*window_).first()->text(), QStringLiteral("second"));
    EXPECT_TRUE(toastsIn(*window_).first()->isVisible());
    EXPECT_EQ(shownToast(), toastsIn(*window_).first());

    // The new one has its own three seconds.
    clock_.advance(2s);
    drainEvents();
    EXPECT_EQ(toastsIn(*window_).size(), 1);
    clock_.advance(1s);
    drainEvents();
    EXPECT_TRUE(toastsIn(*window_).isEmpty());
    EXPECT_EQ(shownToast(), nullptr);

    showToast(screen, QStringLiteral("third"), clock_);
    // No time has passed since this toast appeared, so only the loss of its screen can remove it.
    delete screen;
    drainEvents();
    EXPECT_TRUE(toastsIn(*window_).isEmpty()) << "not kept across screens";

    // Without a screen there is nowhere to show it, and the call is simply without effect.
    showToast(nullptr, QStringLiteral("nobody asked"), clock_);
    drainEvents();
    EXPECT_TRUE(toastsIn(*window_).isEmpty());
    EXPECT_EQ(shownToast(), nullptr);
}

TEST_F(ShellWidgets, ToolSectionTogglesOnItsHeaderAndTurnsItsChevronOverAHundredAndFiftyMs)
{
    auto *child = new QLabel(QStringLiteral("content"));
    // The empty callback means no reset button is made, and true starts the section open with its
    // chevron at 1, the fully turned position.
    auto *section = new ToolSection(QStringLiteral("Printing"), {child}, {}, true, clock_, window_.get());
    section->resize(300, 200);
    section->show();
    drainEvents();
    EXPECT_TRUE(section->isOpen());
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(section->chevronTurn(), 1);
    EXPECT_EQ(section->findChild<QToolButton *>(QStringLiteral("tool-section-reset")), nullptr);
    EXPECT_EQ(section->findChild<QLabel *>(QStringLiteral("tool-section-title"))->text(), QStringLiteral("Printing"));

    // The content is hidden at once while the chevron takes 150 ms, so it stands at 0.5 after 75
    // ms.
    QTest::mouseClick(section->findChild<QWidget *>(QStringLiteral("tool-section-header")), Qt::LeftButton);
    EXPECT_FALSE(section->isOpen());
    EXPECT_FALSE(child->isVisible());
    clock_.advance(75ms);
    EXPECT_NEAR(section->chevronTurn(), 0.5, 0.01);
    clock_.advance(75ms);
    EXPECT_EQ(section->chevronTurn(), 0);
    // Time after the end of the turn must not carry the chevron past 0.
    clock_.advance(500ms);
    EXPECT_EQ(section->chevronTurn(), 0);

    // Tapped again half-way through a turn, the chevron turns back from where it is.
    section->toggle();
    clock_.advance(75ms);
    section->toggle();
    EXPECT_NEAR(section->chevronTurn(), 0.5, 0.01);
    clock_.advance(150ms);
    EXPECT_EQ(section->chevronTurn(), 0);
    EXPECT_FALSE(child->isVisible());

    // The title was handed over in English and is still translated when the language changes, on a
    // section already built.
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    EXPECT_EQ(section->findChild<QLabel *>(QStringLiteral("tool-section-title"))->text(), QStringLiteral("In ảnh"));
}

TEST_F(ShellWidgets, ToolSectionWithAResetStartsClosedWhenAskedAndResetsWithoutToggling)
{
    int resets = 0;
    auto *child = new QLabel(QStringLiteral("content"));
    auto *section = new ToolSection(
        QStringLiteral("Printing"), {child}, [&] { ++resets; }, false, clock_, window_.get());
    section->show();
    drainEvents();
    EXPECT_FALSE(section->isOpen());
    EXPECT_FALSE(child->isVisible());
    // Starting closed is not animated: the chevron is at 0 with no time passed on the clock.
    EXPECT_EQ(section->chevronTurn(), 0);
    auto *reset = section->findChild<QToolButton *>(QStringLiteral("tool-section-reset"));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->toolTip(), QStringLiteral("Reset section"));
    // One click must run the callback once and not count as a press on the header too, which would
    // open the section.
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(section->isOpen());
}

} // namespace
