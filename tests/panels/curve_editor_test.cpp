// The tone curve editor inside the adjust tool, on the real library: what is stored for a drag,
// a press away from every point, a stored list of the wrong length, the per-channel reset, the
// drawing against the engine's curve and the plot's repaints.
#include "adjust_rig.h"

#include "engine/render/editor_engine.h"
#include "ui/panels/curve_editor.h"

#include <QImage>

using namespace std::chrono_literals;

namespace lumivare::testing {
namespace {

class CurveEditorTest : public AdjustRig {
protected:
    // Opens the adjust tool on the photo as it is now, so a test that needs stored curves calls
    // edit() first.
    ui::CurveEditor &showEditor()
    {
        showAdjust();
        return *find<ui::CurveEditor>(QStringLiteral("curve-editor"));
    }
    ui::CurvePlot *plot() const { return find<ui::CurvePlot>(QStringLiteral("curve-plot")); }
    // Turns curve coordinates, 0 to 1 with y upwards, into widget pixels, whose y grows downwards.
    // In a plot area 200 high, y = 0.75 lies 50 pixels below its top.
    QPointF at(double x, double y) const
    {
        const QRectF area = plot()->plotRect();
        return {area.left() + x * area.width(), area.top() + (1 - y) * area.height()};
    }
};

TEST_F(CurveEditorTest, OutputsWithinTheToleranceOfTheIdentityAreStoredAsNoCurve)
{
    ui::CurveEditor &editor = showEditor();
    struct Case {
        QList<double> outputs;
        QList<double> stored;
    };
    // The largest deviations from 0, 0.25, 0.5, 0.75, 1 are 0.003, 0.0039, 0.005 and 0.1, which
    // puts the limit between 0.0039 and 0.005. One output beyond it is enough to store the whole
    // list, unrounded.
    const Case cases[] = {
        {{0, 0.252, 0.5, 0.747, 1}, {}},
        {{0.0039, 0.25, 0.5, 0.75, 0.9961}, {}},
        {{0, 0.255, 0.5, 0.75, 1}, {0, 0.255, 0.5, 0.75, 1}},
        {{0.1, 0.3, 0.5, 0.7, 0.9}, {0.1, 0.3, 0.5, 0.7, 0.9}},
    };
    // with() writes to the selected channel, so this choice is what sends the outputs to curveG
    // and leaves the base's curveRgb alone.
    editor.selectChannel(ui::CurveChannel::g);
    const Adjustments base{.curveRgb = {0, 0.3, 0.5, 0.7, 1}};
    for (const Case &c : cases) {
        const Adjustments next = editor.with(base, c.outputs);
        // The second output differs in all four cases, so printing it identifies the failing one.
        EXPECT_EQ(next.curveG, c.stored) << c.outputs[1];
        EXPECT_EQ(next.curveRgb, base.curveRgb);
    }
    EXPECT_FALSE(editor.with(Adjustments{}, cases[0].outputs).hasCurves());
}

TEST_F(CurveEditorTest, APressFarFromEveryPointEditsNothing)
{
    showEditor();
    // Between the points of 0.25 and 0.5 and 30 pixels below the curve: 30 from the nearest centre.
    const QPointF away = at(0.25, 0.25) + QPointF(0, 30);
    const qsizetype before = history().size();
    // Moving 80 pixels up would clearly change an output if a point had been grabbed, so an empty
    // curve means that the press itself was refused.
    drag(plot(), away, away + QPointF(0, -80));
    EXPECT_TRUE(photo_->adjustments.curveRgb.isEmpty());
    EXPECT_EQ(history().size(), before);

    // 27 pixels away is close enough.
    const QPointF near = at(0.5, 0.5) + QPointF(0, 27);
    // The point goes to the pointer's height and does not keep the 27 pixels between press and
    // centre; with that offset kept, the output would end well above 0.6.
    drag(plot(), near, at(0.5, 0.6));
    ASSERT_EQ(photo_->adjustments.curveRgb.size(), 5);
    EXPECT_NEAR(photo_->adjustments.curveRgb[2], 0.6, 0.01);
}

TEST_F(CurveEditorTest, ADragMovesOnlyTheOutputClampedIntoThePlotAsOneStep)
{
    showEditor();
    click(QStringLiteral("curve-channel-b"));
    // The press picks the point at 0.75, and the pointer's move to x = 0.1 neither shifts it nor
    // switches to another point. Ending 40 pixels above the plot clamps the output to exactly 1,
    // hence the exact comparison.
    drag(plot(), at(0.75, 0.75), at(0.1, 1) + QPointF(0, -40), 30);
    EXPECT_EQ(photo_->adjustments.curveB, (QList<double>{0, 0.25, 0.5, 1, 1}));
    drag(plot(), at(0.25, 0.25), at(0.9, 0) + QPointF(0, 60), 30);
    EXPECT_EQ(photo_->adjustments.curveB, (QList<double>{0, 0, 0.5, 1, 1}));
    EXPECT_TRUE(photo_->adjustments.curveRgb.isEmpty());
    // Both drags on the channel share a single Adjust entry.
    EXPECT_EQ(labels(), (QStringList{QStringLiteral("Original"), QStringLiteral("Adjust")}));

    // The dragged point is drawn larger until the release.
    send(plot(), QEvent::MouseButtonPress, at(0.5, 0.5), Qt::LeftButton);
    send(plot(), QEvent::MouseMove, at(0.5, 0.4), Qt::LeftButton);
    EXPECT_EQ(plot()->drawing().dragged, 2);
    send(plot(), QEvent::MouseButtonRelease, at(0.5, 0.4), Qt::NoButton);
    EXPECT_EQ(plot()->drawing().dragged, std::nullopt);
}

TEST_F(CurveEditorTest, AStoredListOfAnotherLengthIsTheIdentityUntilTheFirstDrag)
{
    edit(Adjustments{.curveR = {0.2, 0.6, 0.9}});
    ui::CurveEditor &editor = showEditor();
    click(QStringLiteral("curve-channel-r"));
    EXPECT_EQ(editor.points(), (QList<double>{0, 0.25, 0.5, 0.75, 1}));
    EXPECT_EQ(plot()->drawing().outputs, (QList<double>{0, 0.25, 0.5, 0.75, 1}));
    // The press lands on the identity's last point. The stored list ends at 0.9, so this also
    // shows that the points offered for dragging are the ones drawn.
    drag(plot(), at(1, 1), at(1, 0.8));
    ASSERT_EQ(photo_->adjustments.curveR.size(), 5);
    // The four untouched outputs come from the identity; nothing of the stored 0.2, 0.6, 0.9 is
    // carried into the new list.
    EXPECT_EQ(photo_->adjustments.curveR.mid(0, 4), (QList<double>{0, 0.25, 0.5, 0.75}));
    EXPECT_NEAR(photo_->adjustments.curveR[4], 0.8, 0.01);
}

TEST_F(CurveEditorTest, ResetAndDoubleClickReturnOnlyTheSelectedChannel)
{
    const QList<double> rgb{0, 0.3, 0.55, 0.8, 1};
    // Three channels hold curves, so a reset that reached beyond the selected one would empty a
    // list checked below.
    edit(Adjustments{.curveRgb = rgb, .curveR = {0, 0.2, 0.4, 0.7, 1}, .curveG = {0, 0.2, 0.4, 0.7, 1}});
    showEditor();
    click(QStringLiteral("curve-channel-r"));
    click(QStringLiteral("curve-reset"));
    EXPECT_TRUE(photo_->adjustments.curveR.isEmpty());
    EXPECT_EQ(photo_->adjustments.curveRgb, rgb);
    EXPECT_EQ(photo_->adjustments.curveG.size(), 5);

    click(QStringLiteral("curve-channel-g"));
    // This spot is far from the curve's points, the nearest being near (0.25, 0.2), so the reset
    // does not depend on hitting one and the presses within the double click drag nothing.
    QTest::mouseDClick(plot(), Qt::LeftButton, Qt::NoModifier, at(0.1, 0.9).toPoint());
    drainEvents();
    EXPECT_TRUE(photo_->adjustments.curveG.isEmpty());
    EXPECT_EQ(photo_->adjustments.curveRgb, rgb);
}

TEST_F(CurveEditorTest, TheDrawnCurveIsTheEnginesAndTheSquarePlotRepaintsOnlyOnChange)
{
    // A curve that falls and rises: the middle point of G below the quarter point.
    const QList<double> curve{0.1, 0.5, 0.2, 0.8, 0.95};
    edit(Adjustments{.curveG = curve});
    ui::CurveEditor &editor = showEditor();
    editor.selectChannel(ui::CurveChannel::g);
    drainEvents();
    // The colour checks need room: 0.08 of a 200-pixel side is 16 pixels, well beyond the stroke
    // and the one-pixel search around a point.
    ASSERT_GT(plot()->width(), 200);
    EXPECT_EQ(plot()->height(), plot()->width());
    EXPECT_EQ(plot()->plotRect().height(), plot()->plotRect().width());

    const QImage image = plot()->grab().toImage();
    // The grabbed image is in device pixels while at() gives widget coordinates. On a display with
    // a ratio of 2, a plot 300 wide gives an image 600 wide and a scale of 2.
    const qreal scale = image.width() / double(plot()->width());
    const QColor green = QColor::fromRgba(0xFF66BB6A);
    // Within a pixel of the point: the stroke is 2 wide and smoothed.
    auto isGreen = [&](QPointF point) {
        const QPoint centre = (point * scale).toPoint();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor c = image.pixelColor(centre + QPoint(dx, dy));
                if (std::abs(c.red() - green.red()) < 40 && std::abs(c.green() - green.green()) < 40 &&
                    std::abs(c.blue() - green.blue()) < 40)
                    return true;
            }
        return false;
    };
    // None of these positions is a control point (0, 0.25, 0.5, 0.75, 1), so the check covers the
    // shape drawn between the points and not just the points themselves.
    for (const double x : {0.1, 0.18, 0.34, 0.42, 0.6, 0.66, 0.88}) {
        // The plot ends at 0 and 1, so an engine value beyond them is expected at the edge.
        const double y = std::clamp(EditorEngine::curveAt(curve, x), 0.0, 1.0);
        EXPECT_TRUE(isGreen(at(x, y))) << "curve at " << x;
        // Where the curve runs close to the diagonal, its own stroke could be found there, so the
        // diagonal is tested for not being green only where the two are clearly apart.
        if (std::abs(y - x) > 0.08) {
            EXPECT_FALSE(isGreen(at(x, x))) << "identity at " << x;
        }
    }

    // The library's notifications rebuild the editor with the same curve: nothing to repaint.
    const int painted = plot()->paintCount();
    for (int i = 0; i < 3; ++i) {
        editor.setAdjustments(photo_->adjustments);
        drainEvents();
    }
    EXPECT_EQ(plot()->paintCount(), painted);
    // Only the middle output changes, from 0.2 to 0.3. Without this step, a plot that had stopped
    // repainting altogether would pass the check before it.
    editor.setAdjustments(photo_->adjustments.copyWith({.curveG = QList<double>{0.1, 0.5, 0.3, 0.8, 0.95}}));
    drainEvents();
    EXPECT_GT(plot()->paintCount(), painted);
}

} // namespace
} // namespace lumivare::testing
