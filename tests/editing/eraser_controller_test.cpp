/*
 * Follows a controller for eraser strokes through drags, undo, switching photos and the busy flag,
 * and counts its change signal all the while. A drag runs from begin() through extend() to
 * endStroke(); undoing or clearing ends it as well, after which extend() adds no point. The
 * expected signal counts add up over a whole test, so a call inserted in the middle shifts each
 * later count.
 */
#include "editing/eraser_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lumivare {
namespace {

class EraserControllerTest : public ::testing::Test {
protected:
    EraserController eraser;
    // Declared after the controller, which must exist before the spy can connect to it.
    QSignalSpy notified{&eraser, &EraserController::changed};
};

TEST_F(EraserControllerTest, StartsIdleWithTheDefaultBrush)
{
    EXPECT_FALSE(eraser.active());
    EXPECT_FALSE(eraser.busy());
    EXPECT_FALSE(eraser.hasStrokes());
    EXPECT_EQ(eraser.radius(), 0.025);
    EXPECT_EQ(eraser.photoPath(), std::nullopt);
}

TEST_F(EraserControllerTest, StrokesFollowTheDrags)
{
    eraser.begin({0.1, 0.2});
    eraser.extend({0.15, 0.25});
    eraser.endStroke();
    eraser.extend({0.9, 0.9}); // after the drag: nothing added, still notified
    eraser.setRadius(0.05);    // for strokes begun from now on
    eraser.begin({0.5, 0.5});
    EXPECT_EQ(notified.count(), 5);

    // Each stroke keeps the radius it was begun with, so the first stays at 0.025 after the brush
    // has changed.
    EXPECT_EQ(eraser.strokes(),
              (EraseStrokes{EraseStroke{{{0.1, 0.2}, {0.15, 0.25}}, 0.025}, EraseStroke{{{0.5, 0.5}}, 0.05}}));
    EXPECT_TRUE(eraser.hasStrokes());

    // Undoing the stroke being dragged ends the drag; undo notifies even with nothing left.
    eraser.undoStroke();
    eraser.extend({0.6, 0.6});
    EXPECT_EQ(eraser.strokes(), (EraseStrokes{EraseStroke{{{0.1, 0.2}, {0.15, 0.25}}, 0.025}}));
    eraser.undoStroke();
    eraser.undoStroke();
    EXPECT_FALSE(eraser.hasStrokes());
    // Four more than the five before: three undos and the extend that added nothing.
    EXPECT_EQ(notified.count(), 9);

    eraser.begin({0.3, 0.3});
    eraser.clear();
    eraser.extend({0.4, 0.4});
    EXPECT_FALSE(eraser.hasStrokes());
    EXPECT_EQ(notified.count(), 12);
}

TEST_F(EraserControllerTest, SwitchingDropsTheStrokes)
{
    eraser.setActive(false); // already off: nothing
    EXPECT_EQ(notified.count(), 0);

    eraser.setActive(true, "/photos/a.jpg");
    eraser.begin({0.5, 0.5});
    eraser.setActive(true, "/photos/a.jpg"); // the same photo: strokes stay
    EXPECT_TRUE(eraser.hasStrokes());
    EXPECT_EQ(notified.count(), 2);

    eraser.setActive(true, "/photos/b.jpg");
    EXPECT_FALSE(eraser.hasStrokes());
    EXPECT_EQ(eraser.photoPath(), "/photos/b.jpg");
    eraser.begin({0.5, 0.5});
    eraser.setActive(false);
    EXPECT_FALSE(eraser.active());
    EXPECT_FALSE(eraser.hasStrokes());
    EXPECT_EQ(eraser.photoPath(), std::nullopt);
    // Three more than the two before: the other photo, the new stroke and switching off.
    EXPECT_EQ(notified.count(), 5);
}

TEST_F(EraserControllerTest, BusyNotifies)
{
    eraser.setBusy(true);
    EXPECT_TRUE(eraser.busy());
    eraser.setBusy(false);
    EXPECT_FALSE(eraser.busy());
    EXPECT_EQ(notified.count(), 2);
}

} // namespace
} // namespace lumivare
