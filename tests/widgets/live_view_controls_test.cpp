// The live view buttons, clicked offscreen and read back from their grab.
#include "ui/widgets/live_view_controls.h"
#include "ui/widgets/round_glyph_button.h"

#include "l10n/language.h"
#include "support/event_loop.h"

#include <QAbstractButton>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// Builds the three buttons anew for each test, with mirror on and grid off, and counts the calls
// of their actions. The language is one shared instance, so it is reset on both sides to keep
// tests from affecting each other.
class LiveViewControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        l10n::Language::instance().resetForTesting();
        l10n::Language::instance().set(l10n::AppLanguage::en);
        // The callbacks hold a pointer to this fixture and write to its counters, so the widget
        // must not outlive it; TearDown destroys it first.
        controls_ = std::make_unique<ui::LiveViewControls>(
            true, false, [this] { ++mirrorTaps_; }, [this] { ++gridTaps_; }, [this] { ++stopTaps_; });
        controls_->show();
        drainEvents();
    }
    void TearDown() override
    {
        // The widget goes before the language is reset, so the reset meets no buttons that still
        // show text.
        controls_.reset();
        l10n::Language::instance().resetForTesting();
    }

    // Looks a button up by its object name and gives null when no child has it. The first test
    // asserts that the three names exist; the other tests use the result directly.
    ui::RoundGlyphButton *button(const char *key) { return controls_->findChild<ui::RoundGlyphButton *>(key); }

    // The disc's colour just inside its rim, away from the glyph.
    QColor discOf(const char *key)
    {
        const QImage grab = controls_->grab().toImage();
        const QRect box = button(key)->geometry();
        // At mid-height the disc reaches the button's edge, so 4 pixels in is already on the disc
        // and still well left of the glyph. For the grid button at 48 this reads the pixel (52,
        // 19).
        return QColor(grab.pixel(box.left() + 4, box.center().y()));
    }

    std::unique_ptr<ui::LiveViewControls> controls_;
    int mirrorTaps_ = 0, gridTaps_ = 0, stopTaps_ = 0;
};

TEST_F(LiveViewControlsTest, ThreeRoundButtonsInARowEachCallingItsAction)
{
    struct Case {
        const char *key;
        int left;
        const char *tooltip;
        const char *vietnamese;
        std::array<int, 3> taps; // mirror, grid, stop after clicking this one
    };
    // The cases share one widget and run in order, so the expected taps add up from row to row.
    const Case cases[] = {
        {"live-mirror", 0, "Mirror the live view", "Lật ngang hình xem trực tiếp", {1, 0, 0}},
        {"live-grid", 48, "Grid", "Lưới", {1, 1, 0}},
        {"live-stop", 96, "Stop live view", "Dừng xem trực tiếp", {1, 1, 1}},
    };
    // Three discs of 40 with gaps of 8 make 136, and the left edges above step by 40 + 8 = 48.
    EXPECT_EQ(controls_->size(), QSize(3 * 40 + 2 * 8, 40));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        ui::RoundGlyphButton *b = button(c.key);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->geometry(), QRect(c.left, 0, 40, 40));
        EXPECT_EQ(b->toolTip(), c.tooltip);
        EXPECT_TRUE(b->isEnabled());
        // The point (2, 2) is about 25 pixels from the centre of a disc with radius 20, so this
        // click must not count. If it did, the first case would end with two mirror taps instead
        // of one.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(2, 2)); // the corner lies outside the disc
        // Without a position the click goes to the middle of the button.
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ((std::array<int, 3>{mirrorTaps_, gridTaps_, stopTaps_}), c.taps);
    }
    // The buttons already exist when the language changes, so their tooltips must follow without
    // the widget being rebuilt.
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    for (const Case &c : cases)
        EXPECT_EQ(button(c.key)->toolTip(), QString::fromUtf8(c.vietnamese)) << c.key;
}

TEST_F(LiveViewControlsTest, MirrorAndGridAreHighlightedAsTheScreenSaysAndStopNever)
{
    struct Case {
        bool mirror, grid;
    };
    // The order takes both buttons through on and off, changing them together as well as one
    // alone, so a setter that touched the other button would show.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string("mirror ") + (c.mirror ? "on" : "off") + ", grid " + (c.grid ? "on" : "off"));
        controls_->setMirror(c.mirror);
        controls_->setGrid(c.grid);
        EXPECT_EQ(button("live-mirror")->isHighlighted(), c.mirror);
        EXPECT_EQ(button("live-grid")->isHighlighted(), c.grid);
        EXPECT_FALSE(button("live-stop")->isHighlighted());
        // Highlighted: a white disc; otherwise a translucent black one.
        EXPECT_EQ(discOf("live-mirror").lightness() > 240, c.mirror);
        EXPECT_EQ(discOf("live-grid").lightness() > 240, c.grid);
        // The limit is well above black because the disc is translucent and the light background
        // shines through.
        EXPECT_LT(discOf("live-stop").lightness(), 160);
    }
}

TEST_F(LiveViewControlsTest, TheGlyphIsBlackOnWhiteWhenHighlightedAndWhiteOtherwise)
{
    controls_->setMirror(true);
    controls_->setGrid(false);
    const QImage grab = controls_->grab().toImage();
    auto count = [&](const char *key, auto &&test) {
        // Taking 10 off each side leaves the middle 20 by 20. Its corners are about 14 pixels from
        // the centre, inside the disc's radius of 20, so no background is counted.
        const QRect inner = button(key)->geometry().adjusted(10, 10, -10, -10);
        int n = 0;
        // QRect's bottom and right are the last pixels inside it, hence <= in both loops.
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                n += test(QColor(grab.pixel(x, y))) ? 1 : 0;
        return n;
    };
    // Blended edge pixels between the two limits count as neither black nor white.
    auto black = [](QColor c) { return c.lightness() < 40; };
    auto white = [](QColor c) { return c.lightness() > 240; };
    EXPECT_GT(count("live-mirror", black), 25);
    EXPECT_EQ(count("live-grid", black), 0);
    EXPECT_GT(count("live-grid", white), 25);
    EXPECT_GT(count("live-stop", white), 25);
}

} // namespace
