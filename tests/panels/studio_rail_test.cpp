// The rail and the compact strip: choosing entries, the current entry's mark and its fading
// tint, the active dots (the eraser's from the erased base image), and the foot buttons.
#include "panels_rig.h"

#include "l10n/language.h"
#include "library/library.h"
#include "support/event_loop.h"
#include "ui/panels/studio_rail.h"

#include <QLayout>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;

namespace lumivare::testing {
namespace {

using ui::StudioPanel;
using ui::StudioRail;

// The callbacks only record what was chosen or count clicks, and `rail_` points to the rail opened
// last. The window owns that rail, so the pointer must not be used once its window is gone.
class StudioRailTest : public PanelsRig {
protected:
    // A rail in the window that makes every chosen entry current, as the home page does.
    StudioRail &openRail(bool horizontal, bool withSettings = true)
    {
        QWidget &window = openWindow();
        StudioRail::Options options;
        options.horizontal = horizontal;
        options.onSelect = [this](StudioPanel panel) {
            chosen_ = panel;
            // The rail only reports a choice; the mark moves because this call hands it a new
            // state. setState replaces the state as a whole, so the photo is carried over from the
            // old one, or the dots would go out with each click.
            rail_->setState({.current = panel, .photo = rail_->state().photo, .panelOpen = true});
        };
        options.onShortcuts = [this] { ++shortcuts_; };
        options.onHelp = [this] { ++help_; };
        // Left empty, this callback means that the rail has no settings button at all.
        if (withSettings)
            options.onSettings = [this] { ++settings_; };
        // The eraser's dot cannot be read from the adjustments, so the rail asks the controller
        // through this callback.
        options.hasErasing = [this](const Photo &photo) { return controller_->hasErasing(photo); };
        // Assigned to the member before any click can come, because onSelect reaches the rail
        // through `rail_`.
        rail_ = new StudioRail(std::move(options), clock_, &window);
        window.layout()->addWidget(rail_);
        drainEvents();
        return *rail_;
    }

    // Returned as a set, so a test names exactly the dots it expects, in any order, and an extra
    // dot fails just as a missing one does.
    QSet<StudioPanel> dots() const
    {
        QSet<StudioPanel> shown;
        for (const StudioPanel panel : ui::kStudioPanels)
            if (rail_->entry(panel)->hasDot())
                shown.insert(panel);
        return shown;
    }

    StudioRail *rail_ = nullptr;
    // Empty until the first choice, so a click that reports nothing is not mistaken for some
    // panel.
    std::optional<StudioPanel> chosen_;
    int shortcuts_ = 0, help_ = 0, settings_ = 0;
};

TEST_F(StudioRailTest, ClickingEveryEntryMakesItTheOnlyMarkedOne)
{
    start();
    for (const bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "strip" : "rail");
        StudioRail &rail = openRail(horizontal);
        for (const StudioPanel panel : ui::kStudioPanels) {
            // Both layouts build the key from the same member name and differ only in the prefix:
            // "strip-" when horizontal, "rail-" when vertical.
            const QString key = (horizontal ? QStringLiteral("strip-") : QStringLiteral("rail-")) +
                                QString::fromLatin1(ui::studioPanelInfo(panel).member);
            auto *entry = find<QAbstractButton>(key);
            ASSERT_NE(entry, nullptr) << key.toStdString();
            entry->ensurePolished();
            QTest::mouseClick(entry, Qt::LeftButton);
            EXPECT_EQ(chosen_, panel);
            // All entries are checked after each click, since an old mark left standing is as
            // wrong as a new one missing.
            for (const StudioPanel other : ui::kStudioPanels)
                EXPECT_EQ(rail.entry(other)->isMarked(), other == panel) << key.toStdString();
        }
    }
}

TEST_F(StudioRailTest, TheStripMarksTheCurrentEntryOnlyWhileThePanelIsOpen)
{
    start();
    StudioRail &strip = openRail(true);
    // The current entry is the same in both states; only panelOpen differs, so it alone decides
    // the mark.
    strip.setState({.current = StudioPanel::crop, .photo = nullptr, .panelOpen = false});
    for (const StudioPanel panel : ui::kStudioPanels)
        EXPECT_FALSE(strip.entry(panel)->isMarked());
    strip.setState({.current = StudioPanel::crop, .photo = nullptr, .panelOpen = true});
    EXPECT_TRUE(strip.entry(StudioPanel::crop)->isMarked());
}

// The fade is linear over 200 ms and driven by the test's clock, so no real time passes. Fading
// in, 100 ms gives 100 / 200 = 0.5; fading out, 50 ms gives 1 - 50 / 200 = 0.75.
TEST_F(StudioRailTest, TheTintFadesInAndOutOverTwoHundredMilliseconds)
{
    start();
    StudioRail &rail = openRail(false);
    StudioRail::Entry &adjust = *rail.entry(StudioPanel::adjust);
    rail.setState({.current = StudioPanel::adjust});
    // No time has passed since the choice: the tint must start from 0, not jump to its final
    // value.
    EXPECT_DOUBLE_EQ(adjust.tint(), 0);
    clock_.advance(100ms);
    EXPECT_NEAR(adjust.tint(), 0.5, 0.01);
    clock_.advance(100ms);
    EXPECT_DOUBLE_EQ(adjust.tint(), 1);
    // Choosing another entry starts the fade out of this one from its full tint.
    rail.setState({.current = StudioPanel::looks});
    clock_.advance(50ms);
    EXPECT_NEAR(adjust.tint(), 0.75, 0.01);
    clock_.advance(150ms);
    EXPECT_DOUBLE_EQ(adjust.tint(), 0);
}

TEST_F(StudioRailTest, DotsFollowThePhotoAndTheEraserDotTheErasedImage)
{
    start();
    for (const bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "strip" : "rail");
        StudioRail &rail = openRail(horizontal);
        // A new photo for each layout: the first is marked as erased along the way and would show
        // the eraser's dot from the start.
        const PhotoPtr photo = addPhoto(horizontal ? QStringLiteral("b.jpg") : QStringLiteral("a.jpg"));
        rail.setState({.current = StudioPanel::looks, .photo = photo});
        EXPECT_TRUE(dots().isEmpty());

        // A liquify raises the revision but erases nothing.
        controller_->library().setAdjustments(*photo, photo->adjustments.copyWith({.liquify = true}), "Liquify");
        controller_->library().sourceChanged(*photo);
        // The same photo is handed over again after each edit, so that the state the dots are read
        // from follows the change.
        rail.setState({.current = StudioPanel::looks, .photo = photo});
        EXPECT_EQ(dots(), (QSet<StudioPanel>{StudioPanel::liquify}));

        // An erased photo keeps its dot through a reset of its edits, and without a photo no dot shows.
        markErased(*photo);
        // The new adjustments replace the old ones entirely. Liquify is no longer set and its dot
        // goes, vignette lights the adjust dot, and the eraser's dot stays.
        controller_->library().setAdjustments(*photo, Adjustments{.vignette = 0.2}, "Adjust");
        rail.setState({.current = StudioPanel::looks, .photo = photo});
        EXPECT_EQ(dots(), (QSet<StudioPanel>{StudioPanel::adjust, StudioPanel::eraser}));
        // With no edits left, the eraser's dot is the only one that does not depend on them.
        controller_->library().setAdjustments(*photo, Adjustments{}, "Reset");
        rail.setState({.current = StudioPanel::looks, .photo = photo});
        EXPECT_EQ(dots(), (QSet<StudioPanel>{StudioPanel::eraser}));
        rail.setState({.current = StudioPanel::looks, .photo = nullptr});
        EXPECT_TRUE(dots().isEmpty());
    }
}

TEST_F(StudioRailTest, TheFootButtonsOfTheRailAndNoneOnTheStrip)
{
    start();
    // Opened without a settings callback, so the settings button must be missing while the other
    // two still work.
    openRail(false, false);
    EXPECT_EQ(find(QStringLiteral("settings")), nullptr);
    QTest::mouseClick(find<QToolButton>(QStringLiteral("rail-shortcuts")), Qt::LeftButton);
    QTest::mouseClick(find<QToolButton>(QStringLiteral("rail-help")), Qt::LeftButton);
    EXPECT_EQ(shortcuts_, 1);
    EXPECT_EQ(help_, 1);

    openRail(false, true);
    auto *settings = find<QToolButton>(QStringLiteral("settings"));
    ASSERT_NE(settings, nullptr);
    QTest::mouseClick(settings, Qt::LeftButton);
    EXPECT_EQ(settings_, 1);

    // All three callbacks are given here, so the buttons are missing because of the strip layout,
    // not for want of a callback.
    openRail(true, true);
    for (const char *key : {"settings", "rail-shortcuts", "rail-help"})
        EXPECT_EQ(find(QString::fromLatin1(key)), nullptr) << key;
}

TEST_F(StudioRailTest, EntriesAreNamedInTheAppLanguage)
{
    start();
    StudioRail &rail = openRail(false);
    EXPECT_EQ(rail.entry(StudioPanel::smart)->toolTip(), QStringLiteral("AI Tools"));
    // The rail stays open across the change, so its tooltips must be renewed in place; a rail that
    // read them once when built would keep the English ones.
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    EXPECT_EQ(rail.entry(StudioPanel::smart)->toolTip(), QStringLiteral("Công cụ AI"));
    EXPECT_EQ(find<QToolButton>(QStringLiteral("rail-help"))->toolTip(), QStringLiteral("Trợ giúp"));
}

} // namespace
} // namespace lumivare::testing
