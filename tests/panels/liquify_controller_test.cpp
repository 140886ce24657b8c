// The liquify session's controller, the gesture rules of its overlay and the overlay's painting,
// on small grids where every cell can be checked.
#include "support/event_loop.h"
#include "ui/panels/liquify_controller.h"
#include "ui/panels/liquify_overlay.h"

#include <QApplication>
#include <QImage>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace lumivare::testing {
namespace {

using ui::LiquifyController;
using ui::LiquifyGesture;
using ui::LiquifyOverlayState;

// Only the path is set and the other members keep their defaults. The controller tests need a
// photo to construct a session with, not image data.
PhotoPtr somePhoto()
{
    auto photo = std::make_shared<Photo>();
    photo->path = QStringLiteral("/photos/a.jpg");
    return photo;
}

// The sizes are compared as well as the cells, because a 2 x 6 and a 3 x 4 grid hold the same
// number of values. Values must match exactly, without a tolerance, so two grids count as the same
// when they went through the same arithmetic.
bool sameField(const LiquifyField &a, const LiquifyField &b)
{
    // The four-iterator form of std::equal returns false for planes of different length instead of
    // reading past the shorter one.
    const auto same = [](std::span<const float> x, std::span<const float> y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end());
    };
    return a.width() == b.width() && a.height() == b.height() && same(a.dx(), b.dx()) && same(a.dy(), b.dy()) &&
           same(a.frozen(), b.frozen());
}

TEST(LiquifyController, ANewSessionStartsWithWarpAndTheDefaultBrush)
{
    const LiquifyController session(somePhoto(), std::nullopt, 1.5);
    EXPECT_EQ(session.tool(), LiquifyTool::warp);
    EXPECT_DOUBLE_EQ(session.size(), 0.3);
    EXPECT_DOUBLE_EQ(session.density(), 0.4);
    EXPECT_DOUBLE_EQ(session.pressure(), 0.2);
    EXPECT_DOUBLE_EQ(session.rate(), 0.1);
    EXPECT_TRUE(session.showMask());
    EXPECT_FALSE(session.hasChanges());
    EXPECT_EQ(session.revision(), 0);
    EXPECT_TRUE(session.view().isIdentity());
    EXPECT_EQ(session.lastPoint(), std::nullopt);
}

TEST(LiquifyController, WithoutAStoredGridTheGridFollowsTheAspect)
{
    struct Case {
        double aspect;
        int width;
        int height;
    };
    for (const Case &c :
         {Case{0.75, 192, 256}, Case{1.5, 256, 171}, Case{1, 256, 256}, Case{0.001, 2, 256}, Case{1000, 256, 2}}) {
        SCOPED_TRACE(c.aspect);
        const LiquifyController session(somePhoto(), std::nullopt, c.aspect);
        EXPECT_EQ(session.field().width(), c.width);
        EXPECT_EQ(session.field().height(), c.height);
        EXPECT_TRUE(session.field().isEmpty());
    }
}

// The session works on its own grid. The stroke below must change the session's cells while the
// caller's field still equals the copy taken before the session existed.
TEST(LiquifyController, AStoredGridIsCopiedAndStaysAsItWas)
{
    LiquifyField stored(6, 4);
    stored.dab(LiquifyTool::warp, {0.5, 0.5}, 0.5, {0.2, 0}, 1, 0.4, 1);
    const LiquifyField before = stored.copy();
    // An aspect of 0.1 would lead to a much narrower grid than 6 x 4, so the comparison on the
    // next line fails if the aspect has any influence here.
    LiquifyController session(somePhoto(), stored, 0.1); // the aspect is not used
    EXPECT_TRUE(sameField(session.field(), stored));
    // The default tool is warp, which needs movement to displace anything, hence a move to a
    // different point.
    session.start({0.5, 0.5});
    session.move({0.1, 0.9});
    EXPECT_FALSE(sameField(session.field(), stored));
    EXPECT_TRUE(sameField(stored, before));
}

// What one click (the first pointer update of a stroke: start, then move at the same point) does.
TEST(LiquifyController, AClickDabsTwiceForTheToolsThatActWhereTheBrushRests)
{
    for (const LiquifyTool tool : kLiquifyTools) {
        SCOPED_TRACE(liquifyToolName(tool).toStdString());
        LiquifyController session(somePhoto(), std::nullopt, 1);
        // The spy is attached after construction and before set(), so it counts the one signal of
        // set() and then one for each dab.
        QSignalSpy notified(&session, &LiquifyController::changed);
        session.set({.tool = tool});
        session.start({0.4, 0.6});
        session.move({0.4, 0.6});
        // The three tools that work by displacement skip the dab at start and make their single
        // dab at the move. The others act where the brush rests and dab at both.
        const bool twice = tool != LiquifyTool::warp && tool != LiquifyTool::pushLeft && tool != LiquifyTool::pushRight;
        EXPECT_EQ(session.revision(), twice ? 2 : 1);
        // set() emits changed() without raising the revision, so the signal count is one ahead: 3
        // signals at revision 2, or 2 signals at revision 1.
        EXPECT_EQ(notified.count(), 1 + session.revision());
        // hasChanges() reports that a dab was made, not that a cell differs. A warp click
        // therefore counts as a change although its grid is still empty, as the check below shows.
        EXPECT_TRUE(session.hasChanges());
        if (tool == LiquifyTool::warp || tool == LiquifyTool::pushLeft || tool == LiquifyTool::pushRight) {
            EXPECT_TRUE(session.field().isEmpty()) << "no movement, no displacement";
        }
    }
}

// The brush settings reach the dab as the slider mappings say: compared cell by cell with a
// grid dabbed by hand.
TEST(LiquifyController, ADabUsesTheMappedBrushSettingsAndTheMovementSinceTheLastPoint)
{
    struct Case {
        LiquifyTool tool;
        double size, density, pressure, rate;
    };
    // The values include the ends of the sliders: pressure 0 and 1 must give strengths 0.15 and 1,
    // rate 0 and 1 must give 1 and 10. Density reaches the dab unmapped, so 0 and 1 are passed as
    // they are.
    for (const Case &c : {Case{LiquifyTool::twirl, 0.5, 0.7, 0.6, 0.3}, Case{LiquifyTool::bloat, 0.1, 0.2, 1, 1},
                          Case{LiquifyTool::warp, 0.8, 0, 0.4, 0.5}, Case{LiquifyTool::pushLeft, 0.3, 1, 0, 0}}) {
        SCOPED_TRACE(liquifyToolName(c.tool).toStdString());
        LiquifyController session(somePhoto(), std::nullopt, 1.25);
        session.set({.tool = c.tool, .size = c.size, .density = c.density, .pressure = c.pressure, .rate = c.rate});
        session.start({0.3, 0.4});
        session.move({0.45, 0.35});

        LiquifyField expected = LiquifyField::forAspect(1.25);
        // For the twirl case, pressure 0.6 gives strength 0.66, size 0.5 gives radius 0.105 and
        // rate 0.3 gives 3.7. These formulas repeat the controller's mapping on purpose: a changed
        // mapping there has to be changed here too.
        const double strength = c.pressure * 0.85 + 0.15, radius = c.size * 0.19 + 0.01, rate = c.rate * 9 + 1;
        // A dab at the start has no previous point, so its movement is zero. Tools for which
        // dabsAtStart() is false get just the dab at the move.
        if (LiquifyController::dabsAtStart(c.tool))
            expected.dab(c.tool, {0.3, 0.4}, c.density, {0, 0}, strength, radius, rate);
        // The movement is written as a subtraction and not as 0.15 and -0.05, because sameField
        // compares exactly and the floating-point difference is not the same number as the rounded
        // literal.
        expected.dab(c.tool, {0.45, 0.35}, c.density, {0.45 - 0.3, 0.35 - 0.4}, strength, radius, rate);
        EXPECT_TRUE(sameField(session.field(), expected));
        // Two untouched grids would also compare equal, so this makes sure that the dabs really
        // displaced something.
        EXPECT_FALSE(session.field().isEmpty());
    }
}

// end() forgets the last point. Otherwise the move would be taken as a jump of 0.6 in both
// directions from (0.2, 0.2) and would displace cells. The move still records its own point, so a
// following move would have a movement again.
TEST(LiquifyController, AMoveAfterTheEndOfAStrokeHasNoMovement)
{
    LiquifyController session(somePhoto(), std::nullopt, 1);
    session.start({0.2, 0.2});
    session.end();
    EXPECT_EQ(session.lastPoint(), std::nullopt);
    session.move({0.8, 0.8});
    EXPECT_TRUE(session.field().isEmpty()) << "a warp without movement displaces nothing";
    EXPECT_EQ(session.lastPoint(), QPointF(0.8, 0.8));
}

TEST(LiquifyController, SetChangesOnlyWhatIsGivenAndResetAllClearsEveryPlane)
{
    LiquifyController session(somePhoto(), std::nullopt, 1);
    QSignalSpy notified(&session, &LiquifyController::changed);
    // Two settings given in one call are announced by a single signal, and the settings left out
    // keep their values.
    session.set({.density = 0.9, .showMask = false});
    EXPECT_EQ(notified.count(), 1);
    EXPECT_DOUBLE_EQ(session.density(), 0.9);
    EXPECT_FALSE(session.showMask());
    EXPECT_DOUBLE_EQ(session.size(), 0.3);
    EXPECT_EQ(session.tool(), LiquifyTool::warp);
    EXPECT_FALSE(session.hasChanges()) << "brush settings do not touch the grid";

    // Freeze dabs at start, so start() alone marks the mask. No end() is needed before the tool
    // changes, because the next start() begins a new stroke.
    session.set({.tool = LiquifyTool::freeze});
    session.start({0.5, 0.5});
    session.set({.tool = LiquifyTool::warp});
    session.start({0.5, 0.5});
    // The warp dab lands at x = 0.7, which is 0.2 from the frozen spot and beyond the brush radius
    // of 0.3 x 0.19 + 0.01 = 0.067. Both a displacement plane and the mask then have something to
    // clear.
    session.move({0.7, 0.5});
    ASSERT_FALSE(session.field().isEmpty());
    const int revision = session.revision();
    session.resetAll();
    // A reset counts as one change of the grid like a dab does; the revision goes on rising and is
    // not set back to 0.
    EXPECT_EQ(session.revision(), revision + 1);
    for (std::span<const float> plane : {session.field().dx(), session.field().dy(), session.field().frozen()})
        EXPECT_TRUE(std::all_of(plane.begin(), plane.end(), [](float v) { return v == 0; }));
}

// The overlay's gesture rules, fed the updates a gesture recogniser would give.
class LiquifyGestures : public ::testing::Test {
protected:
    // The box has the session's aspect of 2. Focal points and the hover position are in box
    // pixels, whereas the session's points are fractions: (100, 50) becomes (0.25, 0.25).
    static constexpr QSizeF kBox{400, 200};

    // Feeds one recogniser update to the state. The lambda does the job that norm() has in the
    // real overlay, without clamping, so the points given here have to lie inside the box.
    void update(int pointers, QPointF focal, double scale = 1)
    {
        state_.update({.pointers = pointers, .focal = focal, .scale = scale}, kBox,
                      [](QPointF p) { return QPointF(p.x() / kBox.width(), p.y() / kBox.height()); });
    }
    // A two-finger pinch about the focal point, released.
    void pinch(QPointF focal, double scale)
    {
        // The update at scale 1 comes first so that the pinch has a starting position before it
        // scales. The snap back to scale 1 is observed after finish(), so the release belongs to
        // the gesture.
        state_.begin();
        update(2, focal, 1);
        update(2, focal, scale);
        state_.finish();
    }
    // Reads the pan from the fourth column of the view matrix, where QMatrix4x4 keeps the
    // translation.
    QPointF translation() const { return QPointF(session_.view()(0, 3), session_.view()(1, 3)); }

    LiquifyController session_{somePhoto(), std::nullopt, 2};
    // The state is built from session_ and acts on it, so it must stay declared after it: members
    // are constructed in this order and destroyed in reverse.
    LiquifyOverlayState state_{session_};
};

TEST_F(LiquifyGestures, EveryOnePointerUpdateDabsOnceAtThePointer)
{
    session_.set({.tool = LiquifyTool::bloat});
    state_.begin();
    update(1, {100, 50});
    EXPECT_EQ(session_.revision(), 2) << "the first update of a stroke dabs at start and at the move";
    EXPECT_TRUE(state_.stroking());
    EXPECT_EQ(state_.hover(), QPointF(100, 50));
    update(1, {120, 50});
    // The same point again still dabs, so resting the pointer goes on working: 2 dabs from the
    // first update and one from each of the next two make 4.
    update(1, {120, 50});
    EXPECT_EQ(session_.revision(), 4);
    EXPECT_EQ(session_.lastPoint(), QPointF(0.3, 0.25));
    state_.finish();
    EXPECT_FALSE(state_.stroking());
    EXPECT_EQ(session_.lastPoint(), std::nullopt);
}

TEST_F(LiquifyGestures, ASecondFingerEndsTheStrokeAndTheFingerLeftOverPaintsNothing)
{
    state_.begin();
    update(1, {100, 50});
    const int painted = session_.revision();
    // The stroke ends as soon as the second pointer is down and this update makes no dab, which is
    // why the revision still equals the painted count further below.
    update(2, {150, 80});
    EXPECT_FALSE(state_.stroking());
    EXPECT_EQ(session_.lastPoint(), std::nullopt);
    EXPECT_EQ(state_.hover(), std::nullopt) << "no brush circle while pinching";
    // Falling back to one pointer does not resume painting within the same gesture. Without this
    // rule, lifting one finger after a pinch would leave a stray stroke.
    update(1, {160, 90});
    update(1, {170, 90});
    EXPECT_EQ(session_.revision(), painted);
    EXPECT_FALSE(state_.stroking());
    state_.finish();

    state_.begin();
    update(1, {170, 90});
    EXPECT_EQ(session_.revision(), painted + 1) << "a new gesture paints again";
}

TEST_F(LiquifyGestures, APinchScalesAboutTheFingersWithinOneToEightAndSnapsBackBelowOnePointZeroTwo)
{
    struct Case {
        double scale;
        double kept; // the view's scale after the release
    };
    // 1.01 is below 1.02 and returns to 1, 20 is cut to 8, and 0.5 ends at 1 because the view
    // never gets smaller than the box in these cases.
    for (const Case &c : {Case{1.01, 1}, Case{1.5, 1.5}, Case{3, 3}, Case{20, 8}, Case{0.5, 1}}) {
        SCOPED_TRACE(c.scale);
        // A pinch continues from the current view, so each case has to start from the identity
        // again.
        session_.setView(QMatrix4x4());
        pinch({100, 50}, c.scale);
        EXPECT_NEAR(state_.scale(), c.kept, 1e-5);
        const double s = state_.scale();
        EXPECT_LE(translation().x(), 0);
        // The scaled photo covers the box while the translation lies between box x (1 - scale) and
        // 0. At scale 3 that is -800 to 0 horizontally; at scale 1 both bounds meet at 0, so the
        // pan must be gone.
        EXPECT_GE(translation().x(), kBox.width() * (1 - s) - 1e-3);
        EXPECT_LE(translation().y(), 0);
        EXPECT_GE(translation().y(), kBox.height() * (1 - s) - 1e-3);
        if (c.kept > 1) {
            // The point under the fingers stays under them.
            EXPECT_NEAR(session_.view().map(QPointF(100, 50)).x(), 100, 1e-3);
            EXPECT_NEAR(session_.view().map(QPointF(100, 50)).y(), 50, 1e-3);
        }
    }
}

TEST_F(LiquifyGestures, APinchThatPansKeepsTheBoxCoveredAndANewPinchContinuesFromTheView)
{
    struct Case {
        QPointF from, to;
        QPointF translation;
    };
    // In the first case, keeping the point under the fingers would need 390 - 2 x 100 = 190, which
    // uncovers the left edge, so it is cut to 0. In the second it would need 10 - 2 x 300 = -590,
    // cut to 400 x (1 - 2) = -400.
    for (const Case &c : {Case{{100, 50}, {390, 190}, {0, 0}}, Case{{300, 150}, {10, 10}, {-400, -200}}}) {
        session_.setView(QMatrix4x4());
        state_.begin();
        update(2, c.from, 1);
        update(2, c.to, 2);
        EXPECT_NEAR(translation().x(), c.translation.x(), 1e-3);
        EXPECT_NEAR(translation().y(), c.translation.y(), 1e-3);
        state_.finish();
    }
    session_.setView(QMatrix4x4());
    pinch({200, 100}, 2);
    pinch({200, 100}, 1.5);
    EXPECT_NEAR(state_.scale(), 3, 1e-5) << "the second pinch starts at the scale the first left";
}

TEST(LiquifyPainter, TheFrozenTintFillsEachCellByItsMaskWithoutSeams)
{
    // Over the 400 x 200 image each of the 4 x 2 cells covers 100 x 100 pixels, so pixel (350, 50)
    // belongs to column 3, row 0.
    LiquifyField stored(4, 2);
    // The planes are stored row by row, so column 1 of row 1 is index 5. The 4 is the grid's width
    // and must change together with the constructor call above.
    const auto freeze = [&stored](int column, int row, float value) { stored.frozen()[row * 4 + column] = value; };
    freeze(2, 0, 1);
    freeze(3, 0, 1);
    freeze(0, 1, 0.04f);
    freeze(1, 1, 0.5f);
    LiquifyController session(somePhoto(), stored, 1);
    const auto paint = [&session](std::optional<QPointF> hover, QRectF photo = QRectF(0, 0, 400, 200)) {
        QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // No hover point means no brush circle, so whatever is painted in this test comes from the
        // mask.
        ui::LiquifyPainter(session, photo, hover, Qt::black, 1).paint(painter);
        // The painter is ended before the image leaves the lambda, so that no painter is still
        // active on the returned image.
        painter.end();
        return image;
    };
    const QImage tinted = paint(std::nullopt);
    const auto alpha = [&tinted](int x, int y) { return qAlpha(tinted.pixel(x, y)); };
    // A fully frozen cell has an opacity of 0.35, an alpha of about 89; a mask of 0.5 halves that
    // to about 45. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(alpha(350, 50), 0.35 * 255, 2);
    EXPECT_GT(qRed(tinted.pixel(350, 50)), 3 * qGreen(tinted.pixel(350, 50)));
    EXPECT_NEAR(alpha(150, 150), 0.5 * 0.35 * 255, 2);
    EXPECT_EQ(alpha(50, 150), 0) << "below 0.05 the cell stays clear";
    EXPECT_EQ(alpha(50, 50), 0);
    EXPECT_EQ(alpha(150, 50), 0);
    // The columns include both outer edges and the border at x = 300 between two frozen cells. A
    // softened edge would lower the alpha there and an overlap would raise it, so an exact match
    // rules out both.
    for (const int x : {200, 201, 299, 300, 301, 399}) {
        EXPECT_EQ(alpha(x, 50), alpha(350, 50)) << x << ": neither a seam nor an overlap between frozen cells";
    }
    EXPECT_GT(alpha(399, 99), 0);

    // Hiding the mask affects the painting and not the grid: the frozen cells are still set, yet
    // the image must be fully transparent.
    session.set({.showMask = false});
    const QImage plain = paint(std::nullopt);
    EXPECT_EQ(plain, [] {
        QImage empty(400, 200, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }());
}

TEST(LiquifyPainter, TheBrushShowsItsReachAndCoreOnlyOverThePhoto)
{
    LiquifyController session(somePhoto(), std::nullopt, 2);
    session.set({.size = 0.5, .density = 0.5});
    const auto paint = [&session](QPointF hover, QRectF photo) {
        QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        ui::LiquifyPainter(session, photo, hover, QColor(0, 0, 255), 1).paint(painter);
        painter.end();
        return image;
    };
    // Takes the strongest value along a short piece of one pixel row, so that a thin ring is found
    // even if its peak is a pixel or two off the computed radius.
    const auto strongest = [](const QImage &image, int fromX, int toX, int y, auto channel) {
        int best = 0;
        for (int x = fromX; x <= toX; ++x)
            best = std::max(best, channel(image.pixel(x, y)));
        return best;
    };
    // Reach: (0.5 x 0.19 + 0.01) x 400 = 42; core: 42 x (0.5 x 0.6 + 0.2) = 21.
    const QImage brush = paint({200, 100}, QRectF(0, 0, 400, 200));
    // The reach crosses this row at 200 + 42 = 242 and the core at 200 + 21 = 221. The smaller of
    // red and blue is high for white but not for the blue primary colour; blue minus red is the
    // opposite.
    EXPECT_GT(strongest(brush, 240, 244, 100, [](QRgb p) { return std::min(qRed(p), qBlue(p)); }), 150) << "white";
    EXPECT_GT(strongest(brush, 219, 223, 100, [](QRgb p) { return qBlue(p) - qRed(p); }), 100) << "primary";
    EXPECT_EQ(qAlpha(brush.pixel(200, 100)), 0);
    // x = 232 lies between the two rings and x = 200 is the centre. Both stay clear, as the brush
    // is drawn as outlines without a fill.
    EXPECT_EQ(qAlpha(brush.pixel(232, 100)), 0);

    // The photo covers x from 100 to 300, so a pointer at 50 is over the margin and nothing may be
    // drawn, not even the part of the ring that would reach into the photo.
    const QImage outside = paint({50, 100}, QRectF(100, 0, 200, 200));
    EXPECT_EQ(strongest(outside, 0, 399, 100, [](QRgb p) { return qAlpha(p); }), 0);
}

// The overlay turns real pointer input into the same gestures.
class LiquifyOverlayInput : public ::testing::Test {
protected:
    LiquifyOverlayInput()
    {
        window_.resize(400, 400);
        // The window is the parent and deletes the overlay. window_ is declared after session_, so
        // the overlay is gone before the session it refers to.
        overlay_ = new ui::LiquifyOverlay(session_, QSize(200, 100), &window_);
        overlay_->setGeometry(0, 0, 400, 400);
        window_.show();
        drainEvents();
    }

    LiquifyController session_{somePhoto(), std::nullopt, 2};
    QWidget window_;
    ui::LiquifyOverlay *overlay_;
};

TEST_F(LiquifyOverlayInput, PointsMapToFractionsOfTheFittedPhotoClampedToItsEdges)
{
    // A 200 x 100 photo fitted into 400 x 400 is doubled to 400 x 200 and centred, which leaves
    // margins of 100 above and below.
    EXPECT_EQ(overlay_->photoRect(), QRectF(0, 100, 400, 200));
    struct Case {
        QPointF point;
        QPointF fraction;
    };
    // (100, 250) gives 100 / 400 = 0.25 and (250 - 100) / 200 = 0.75. Points in the margin or
    // outside the overlay are cut to the nearest edge on each axis separately, so (200, 10) keeps
    // its 0.5 and gets 0 for y.
    for (const Case &c : {Case{{0, 100}, {0, 0}}, Case{{400, 300}, {1, 1}}, Case{{100, 250}, {0.25, 0.75}},
                          Case{{-50, 20}, {0, 0}}, Case{{500, 350}, {1, 1}}, Case{{200, 10}, {0.5, 0}}}) {
        EXPECT_EQ(overlay_->norm(c.point), c.fraction) << c.point.x() << "," << c.point.y();
    }
    EXPECT_EQ(overlay_->cursor().shape(), Qt::CrossCursor);
}

TEST_F(LiquifyOverlayInput, AClickWithWarpDabsOnceAndWithPinchTwice)
{
    for (const auto &[tool, dabs] : {std::pair{LiquifyTool::warp, 1}, std::pair{LiquifyTool::pinch, 2}}) {
        SCOPED_TRACE(liquifyToolName(tool).toStdString());
        session_.set({.tool = tool});
        // Both tools run on the same session, whose revision keeps rising, so the dabs are counted
        // from here.
        const int before = session_.revision();
        QTest::mouseClick(overlay_, Qt::LeftButton, {}, QPoint(100, 250));
        EXPECT_EQ(session_.revision(), before + dabs);
        EXPECT_EQ(session_.lastPoint(), std::nullopt) << "the release ends the stroke";
    }
    // In the margin the stroke acts on the photo's edge.
    session_.set({.tool = LiquifyTool::pinch});
    QTest::mousePress(overlay_, Qt::LeftButton, {}, QPoint(200, 20));
    // The press alone has already started the stroke. The check has to come before the release,
    // which clears the last point.
    EXPECT_EQ(session_.lastPoint(), QPointF(0.5, 0));
    QTest::mouseRelease(overlay_, Qt::LeftButton, {}, QPoint(200, 20));
}

TEST_F(LiquifyOverlayInput, OnATouchScreenLiftingOneFingerOfAPinchStartsNoStroke)
{
    // The caller owns the device that QTest creates, so the unique_ptr deletes it at the end of
    // the test.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice *screen = device.get();
    // The event is sent when the temporary sequence is destroyed at the end of the statement. Both
    // presses are chained so that they arrive together; finger 0 alone would already paint a dab
    // and spoil the revision of 0 checked below.
    QTest::touchEvent(overlay_, screen).press(0, QPoint(150, 200)).press(1, QPoint(250, 200));
    QTest::touchEvent(overlay_, screen).move(0, QPoint(100, 200)).move(1, QPoint(300, 200));
    EXPECT_NEAR(overlay_->state().scale(), 2, 1e-3) << "the fingers spread to twice their distance";
    // The finger that stays down has to be listed as stationary, so that the event describes both
    // touch points.
    QTest::touchEvent(overlay_, screen).stationary(0).release(1, QPoint(300, 200));
    QTest::touchEvent(overlay_, screen).move(0, QPoint(120, 220));
    QTest::touchEvent(overlay_, screen).move(0, QPoint(140, 240));
    EXPECT_EQ(session_.revision(), 0);
    QTest::touchEvent(overlay_, screen).release(0, QPoint(140, 240));
    EXPECT_NEAR(overlay_->state().scale(), 2, 1e-3) << "released above 1.02: the view stays";
    EXPECT_EQ(overlay_->state().hover(), std::nullopt);

    QTest::touchEvent(overlay_, screen).press(0, QPoint(200, 200));
    QTest::touchEvent(overlay_, screen).move(0, QPoint(210, 200));
    QTest::touchEvent(overlay_, screen).release(0, QPoint(210, 200));
    EXPECT_EQ(session_.revision(), 2) << "one finger strokes again: one dab per update";
}

TEST_F(LiquifyOverlayInput, ATrackpadPinchScalesTheViewAndASmallOneSnapsBack)
{
    // sendEvent delivers synchronously, so an event on the stack is enough. The overlay sits at
    // the window's origin, which is why the same point serves as local and scene position.
    const auto send = [this](Qt::NativeGestureType type, double value) {
        const QPointF at(200, 200);
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at, overlay_->mapToGlobal(at),
                                  value, QPointF());
        QApplication::sendEvent(overlay_, &event);
    };
    // Each zoom value is a relative step, and the steps multiply: 1.2 x 1.25 = 1.5, where adding
    // them would give 1.45. A single step of 0.01 ends at 1.01, below the snap limit.
    for (const auto &[steps, kept] : {std::pair{QList<double>{0.2, 0.25}, 1.5}, std::pair{QList<double>{0.01}, 1.0}}) {
        SCOPED_TRACE(kept);
        session_.setView(QMatrix4x4());
        send(Qt::BeginNativeGesture, 0);
        for (const double step : steps)
            send(Qt::ZoomNativeGesture, step);
        send(Qt::EndNativeGesture, 0);
        EXPECT_NEAR(overlay_->state().scale(), kept, 1e-5);
        EXPECT_EQ(session_.revision(), 0) << "a pinch paints nothing";
    }
}

} // namespace
} // namespace lumivare::testing
