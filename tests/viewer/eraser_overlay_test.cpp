// The eraser overlay: pointer positions become photo fractions, clicks dots, and nothing is
// recorded while an erase runs.
#include "viewer_fixture.h"

#include "editing/eraser_controller.h"
#include "ui/viewer/eraser_overlay.h"
#include "ui/viewer/fit_image.h"

#include <QTest>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

class EraserOverlayTest : public ViewerFixture {};

TEST(FitImage, ContainsAndCentres)
{
    // The width limits the scale: 300 / 400 = 0.75 gives 300 x 150, and the 150 px left over are
    // split into bars of 75 above and below.
    EXPECT_EQ(fitImage(QSizeF(400, 200), QSizeF(300, 300)), QRectF(0, 75, 300, 150));
    // Here the height limits it: 300 / 200 = 1.5 gives 150 x 300, with bars of 75 px to the left
    // and right.
    EXPECT_EQ(fitImage(QSizeF(100, 200), QSizeF(300, 300)), QRectF(75, 0, 150, 300));
    // A picture without a size has no ratio to scale by, so the result has to be an empty
    // rectangle.
    EXPECT_TRUE(fitImage(QSizeF(0, 0), QSizeF(300, 300)).isEmpty());
}

TEST_F(EraserOverlayTest, PositionsMapToThePhotoClampedAtItsEdges)
{
    struct Case {
        const char *name;
        QSize image; // in a 300 x 300 overlay
        QPoint click;
        QPointF expected;
    };
    // The wide photo covers y from 75 to 225, so the click at (75, 150) gives 75 / 300 = 0.25 and
    // (150 - 75) / 150 = 0.5. The tall one covers x from 75 to 225 in the same way. A click in a
    // bar is clamped on that axis alone: (240, 290) keeps x = 0.8 while y becomes 1.
    const Case cases[] = {
        {"inside a wide photo", QSize(400, 200), QPoint(75, 150), QPointF(0.25, 0.5)},
        {"in the bar above", QSize(400, 200), QPoint(150, 20), QPointF(0.5, 0)},
        {"in the bar below", QSize(400, 200), QPoint(240, 290), QPointF(0.8, 1)},
        {"inside a tall photo", QSize(100, 200), QPoint(150, 60), QPointF(0.5, 0.2)},
        {"in the bar to the left", QSize(100, 200), QPoint(10, 150), QPointF(0, 0.5)},
        {"in the bar to the right", QSize(100, 200), QPoint(295, 30), QPointF(1, 0.1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh controller for each case, as the checks below count exactly one stroke.
        EraserController controller;
        EraserOverlay overlay(controller, c.image, clock_);
        overlay.resize(300, 300);
        overlay.show();
        QTest::mouseClick(&overlay, Qt::LeftButton, {}, c.click);
        ASSERT_EQ(controller.strokes().size(), 1);
        ASSERT_EQ(controller.strokes().front().points.size(), 1);
        const QPointF point = controller.strokes().front().points.front();
        EXPECT_NEAR(point.x(), c.expected.x(), 1e-9);
        EXPECT_NEAR(point.y(), c.expected.y(), 1e-9);
    }
}

TEST_F(EraserOverlayTest, OneClickRecordsAOnePointStrokeDrawnAsADot)
{
    EraserController controller;
    QWidget backdrop;
    // A plain white ground under the overlay, so that a pixel of another colour must have been
    // drawn by the overlay.
    backdrop.setAutoFillBackground(true);
    QPalette palette = backdrop.palette();
    palette.setColor(QPalette::Window, Qt::white);
    backdrop.setPalette(palette);
    backdrop.resize(300, 300);
    // The backdrop owns the overlay. It is declared after the controller and so is destroyed
    // first, which keeps the overlay's reference to the controller valid to the end.
    auto *overlay = new EraserOverlay(controller, QSize(300, 300), clock_, &backdrop);
    overlay->resize(300, 300);
    backdrop.show();
    EXPECT_EQ(overlay->cursor().shape(), Qt::CrossCursor);

    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(100, 120));
    ASSERT_EQ(controller.strokes().size(), 1);
    EXPECT_EQ(controller.strokes().front().points.size(), 1);
    EXPECT_EQ(controller.strokes().front().radius, EraserController::kDefaultRadius);

    // Radius 0.025 of 300 px: a dot 15 px across around the click.
    const QImage picture = backdrop.grab().toImage();
    const QColor white(Qt::white);
    // The radius is 7.5 px. The inner points lie 0, 5 and about 5.7 px from the click, the outer
    // ones 12 and 11 px, so soft edges cannot tip the result.
    for (const QPoint inside : {QPoint(100, 120), QPoint(105, 120), QPoint(96, 116)})
        EXPECT_NE(picture.pixelColor(inside), white) << inside.x() << "," << inside.y();
    for (const QPoint outside : {QPoint(112, 120), QPoint(100, 131)})
        EXPECT_EQ(picture.pixelColor(outside), white) << outside.x() << "," << outside.y();
}

TEST_F(EraserOverlayTest, WhileBusyADragRecordsNothingAndTheStrokeStillEnds)
{
    EraserController controller;
    EraserOverlay overlay(controller, QSize(300, 300), clock_);
    overlay.resize(300, 300);
    overlay.show();

    // A stroke begun before the erase started gets nothing more once it runs.
    QTest::mousePress(&overlay, Qt::LeftButton, {}, QPoint(50, 50));
    // The press has already recorded the stroke's first point, so busy starts in the middle of an
    // open stroke.
    controller.setBusy(true);
    EXPECT_TRUE(overlay.findChild<QWidget *>("viewer-eraser-busy")->isVisible());
    QTest::mouseMove(&overlay, QPoint(80, 80));
    QTest::mouseRelease(&overlay, Qt::LeftButton, {}, QPoint(80, 80));
    // A whole drag while busy.
    QTest::mousePress(&overlay, Qt::LeftButton, {}, QPoint(150, 150));
    QTest::mouseMove(&overlay, QPoint(200, 200));
    QTest::mouseRelease(&overlay, Qt::LeftButton, {}, QPoint(200, 200));
    // One stroke with one point covers both drags: the move to (80, 80) would have added a second
    // point, and the press at (150, 150) a second stroke.
    ASSERT_EQ(controller.strokes().size(), 1);
    EXPECT_EQ(controller.strokes().front().points.size(), 1);

    // The release ended the stroke: a later extend adds nothing.
    controller.setBusy(false);
    EXPECT_FALSE(overlay.findChild<QWidget *>("viewer-eraser-busy")->isVisible());
    // This calls the controller directly, past the overlay. Busy is off by now, so only the ended
    // stroke can keep the point out; had the release been ignored while busy, the stroke would
    // still be open and grow to two points.
    controller.extend(QPointF(0.9, 0.9));
    EXPECT_EQ(controller.strokes().front().points.size(), 1);
}

TEST_F(EraserOverlayTest, ADragExtendsTheStrokeAndTheHoverFollows)
{
    EraserController controller;
    EraserOverlay overlay(controller, QSize(300, 300), clock_);
    overlay.resize(300, 300);
    overlay.show();
    QTest::mousePress(&overlay, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseMove(&overlay, QPoint(60, 90));
    QTest::mouseMove(&overlay, QPoint(150, 150));
    QTest::mouseRelease(&overlay, Qt::LeftButton, {}, QPoint(150, 150));
    ASSERT_EQ(controller.strokes().size(), 1);
    // Each position is divided by the 300 px side: (60, 90) becomes (0.2, 0.3). The point of the
    // press counts as the first, and the release at the place of the last move adds no fourth.
    EXPECT_EQ(controller.strokes().front().points,
              (QList<QPointF>{QPointF(0.1, 0.1), QPointF(0.2, 0.3), QPointF(0.5, 0.5)}));
    // The hover is kept in the overlay's pixels, unlike the points of a stroke, which are
    // fractions of the photo.
    EXPECT_EQ(overlay.hover(), QPointF(150, 150));

    // Hovering moves the brush circle and adds nothing; leaving hides it.
    QTest::mouseMove(&overlay, QPoint(200, 100));
    EXPECT_EQ(overlay.hover(), QPointF(200, 100));
    EXPECT_EQ(controller.strokes().front().points.size(), 3);
    QEvent leave(QEvent::Leave);
    // The event is sent by hand, as the simulated mouse never leaves the overlay. sendEvent()
    // delivers it before it returns, so an event on the stack will do.
    QApplication::sendEvent(&overlay, &leave);
    EXPECT_EQ(overlay.hover(), std::nullopt);
}

} // namespace
