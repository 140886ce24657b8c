// Pan and zoom of the viewer's picture on the shared zoom controller.
#include "viewer_fixture.h"

#include "ui/viewer/zoom_area.h"
#include "ui/viewer/zoom_controller.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

class ZoomAreaTest : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        // The area and the 40 x 30 picture share the ratio 4:3, so the fitted picture fills the
        // area and leaves no bars to allow for in the expected offsets.
        area_.resize(400, 300);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        area_.setImage(picture);
        area_.show();
    }
    void wheel(QPoint at, int angle, Qt::KeyboardModifiers modifiers)
    {
        // An angle of 120 is one notch of an ordinary wheel; the pixel delta stays empty.
        QWheelEvent event(at, area_.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&area_, &event);
    }
    void pinch(QPointF at, double value)
    {
        QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                  area_.mapToGlobal(at), value, QPointF());
        QApplication::sendEvent(&area_, &event);
    }

    ZoomController zoom_;
    ZoomArea area_{zoom_};
};

TEST_F(ZoomAreaTest, ZoomKeepsThePointUnderThePointerAndStaysWithinItsLimits)
{
    pinch(QPointF(100, 100), 1); // twice as large around (100, 100)
    EXPECT_DOUBLE_EQ(zoom_.scale(), 2);
    // The point under the pointer stays put when offset + 100 * 2 = 100, which gives -100 on both
    // axes.
    EXPECT_EQ(zoom_.offset(), QPointF(-100, -100));

    for (int i = 0; i < 40; ++i)
        wheel(QPoint(200, 150), 120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(zoom_.scale(), ZoomController::kMaxScale);
    // Zooming out around a point near the corner must still end with the offset back at zero.
    for (int i = 0; i < 80; ++i)
        wheel(QPoint(390, 290), -120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(zoom_.scale(), ZoomController::kMinScale);
    EXPECT_EQ(zoom_.offset(), QPointF(0, 0));
}

TEST_F(ZoomAreaTest, PanningNeverUncoversTheEdges)
{
    // At the whole picture there is nothing to pan.
    QTest::mousePress(&area_, Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseMove(&area_, QPoint(260, 190));
    QTest::mouseRelease(&area_, Qt::LeftButton, {}, QPoint(260, 190));
    EXPECT_EQ(zoom_.offset(), QPointF(0, 0));

    // At scale 2 the picture is 800 x 600 in a 400 x 300 area, so x may run from -400 to 0 and y
    // from -300 to 0. The drag by (50, -30) stays inside: -200 + 50 = -150 and -150 - 30 = -180.
    zoom_.set(2, QPointF(-200, -150));
    QTest::mousePress(&area_, Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseMove(&area_, QPoint(250, 120));
    QTest::mouseRelease(&area_, Qt::LeftButton, {}, QPoint(250, 120));
    EXPECT_EQ(zoom_.offset(), QPointF(-150, -180));

    // Without Control the wheel pans instead of zooming, and y stops at its limit, 300 - 600 =
    // -300.
    wheel(QPoint(200, 150), -4000, Qt::NoModifier); // a long scroll down
    EXPECT_EQ(zoom_.offset(), QPointF(-150, -300));
    EXPECT_DOUBLE_EQ(zoom_.scale(), 2);
}

} // namespace
