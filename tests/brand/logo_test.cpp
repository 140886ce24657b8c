// The painted logo: the mark's fitting and shapes, the dot's easing and the lockup's layout.
#include "ui/brand/lumivare_lockup.h"
#include "ui/brand/lumivare_mark.h"
#include "ui/brand/lumivare_wordmark.h"
#include "ui/brand/mark_painter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace lumivare::ui;

namespace {

// Fully opaque, so the premultiplied image format gives the colour back unchanged and pixels can
// be compared exactly.
constexpr QRgb kInk = 0xFF111214;

QImage paintMark(QSize size, qreal dot)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; the checks for alpha 0 need a cleared background.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    LumivareMarkPainter(QColor::fromRgba(kInk), dot).paint(painter, QSizeF(size));
    return image;
}

// A box with the scale and the position, in box coordinates, that the artwork's top left corner
// should get.
struct FitCase {
    QSizeF box;
    qreal scale;
    QPointF artworkTopLeft;
};

// The artwork spans 250 to 780 across and 170 to 850 down, so 530 by 680 units. In a 100 by 100
// box the height decides: the scale is 100 / 680, about 0.147, the width about 77.9, and about
// 11.0 is left free on either side.
TEST(LumivareMark, FitsTheArtworkIntoTheMiddleOfTheBox)
{
    const qreal s = 100.0 / 680;
    const FitCase cases[] = {
        {{530, 680}, 1.0, {0, 0}},
        {{100, 100}, s, {(100 - 530 * s) / 2, 0}},
    };
    for (const FitCase &c : cases) {
        const QTransform t = LumivareMarkPainter::artworkTransform(c.box);
        EXPECT_DOUBLE_EQ(t.m11(), c.scale);
        EXPECT_DOUBLE_EQ(t.m22(), c.scale);
        const QPointF topLeft = t.map(QPointF(250, 170));
        const QPointF bottomRight = t.map(QPointF(780, 850));
        EXPECT_NEAR(topLeft.x(), c.artworkTopLeft.x(), 1e-9) << c.box.width();
        EXPECT_NEAR(topLeft.y(), c.artworkTopLeft.y(), 1e-9);
        EXPECT_NEAR(c.box.width() - bottomRight.x(), topLeft.x(), 1e-9) << "centred";
        EXPECT_NEAR(bottomRight.y(), c.box.height(), 1e-9);
    }
}

TEST(LumivareMark, CrownCornersAreShortClockwiseArcs)
{
    // The chord is about 22.1 long with its middle at y 201.5. With radius 12 the centre lies
    // about 4.4 lower, near 205.9, so the top is near 193.9. An arc turning the other way would
    // sag below the chord and miss this.
    QPainterPath path(QPointF(383, 205));
    arcToPoint(path, QPointF(404, 198), 12);
    EXPECT_NEAR(path.currentPosition().x(), 404, 1e-6);
    EXPECT_NEAR(path.currentPosition().y(), 198, 1e-6);
    // The corner bulges outwards (upwards here) by the radius from its centre below the chord.
    EXPECT_NEAR(path.boundingRect().top(), 205.87 - 12, 0.05);

    const QRectF crown = LumivareMarkPainter::crownPath().boundingRect();
    EXPECT_NEAR(crown.left(), 380, 1e-6);
    EXPECT_NEAR(crown.bottom(), 458, 1e-6);
    EXPECT_LT(crown.top(), 188);
}

// Pixels at design points of a mark painted at design size (one pixel per unit).
TEST(LumivareMark, PaintsRingCrownAndDotAtTheirPlaces)
{
    // Takes a design point to a pixel by removing the artwork's origin, so (512, 590) is read at
    // (262, 420). This holds only for images of 530 by 680, where the scale is 1.
    const auto at = [](const QImage &image, QPointF design) {
        return image.pixelColor((design - QPointF(250, 170)).toPoint()).rgba();
    };
    const QImage bare = paintMark({530, 680}, 0);
    const QImage full = paintMark({530, 680}, 1);
    for (const QImage *image : {&bare, &full}) {
        // The probes sit away from the edges of the shapes, where antialiasing would blend the ink
        // and break the exact comparison.
        EXPECT_EQ(at(*image, {512 + 209.5, 590}), kInk) << "ring";
        EXPECT_EQ(at(*image, {512, 590 + 209.5}), kInk) << "ring";
        EXPECT_EQ(at(*image, {400, 300}), kInk) << "crown";
        EXPECT_EQ(qAlpha(at(*image, {545, 420.5})), 0) << "the crown stops at the ring's inner edge";
        EXPECT_EQ(qAlpha(at(*image, {512, 590 + 120})), 0) << "inside the ring";
    }
    EXPECT_EQ(qAlpha(at(bare, {512, 590})), 0) << "no dot at 0";
    EXPECT_EQ(at(full, {512, 590}), kInk);
    // Probing at 68 and 73 brackets the radius of 70 and leaves a margin for the soft edge.
    EXPECT_EQ(at(full, {512 + 68, 590}), kInk) << "dot radius 70";
    EXPECT_EQ(qAlpha(at(full, {512 + 73, 590})), 0);
}

// The progress is held at 1, so 2 gives the same radius as 1. The end value is slightly above 70,
// hence the tolerance, and the loop looks for the overshoot strictly between the two ends.
TEST(LumivareMark, DotOvershootsThenSettles)
{
    EXPECT_DOUBLE_EQ(LumivareMarkPainter::dotRadius(0), 0);
    EXPECT_NEAR(LumivareMarkPainter::dotRadius(1), 70.068, 0.001);
    EXPECT_DOUBLE_EQ(LumivareMarkPainter::dotRadius(2), LumivareMarkPainter::dotRadius(1));
    qreal largest = 0;
    for (int i = 1; i < 100; ++i)
        largest = std::max(largest, LumivareMarkPainter::dotRadius(i / 100.0));
    EXPECT_GT(largest, 80);
}

TEST(LumivareMark, RepaintsOnlyWhenColourOrDotChange)
{
    // Colour and dot are varied one at a time, so a comparison that forgot either of them would
    // fail here.
    const LumivareMarkPainter old(Qt::black, 0.5);
    EXPECT_FALSE(LumivareMarkPainter(Qt::black, 0.5).shouldRepaint(old));
    EXPECT_TRUE(LumivareMarkPainter(Qt::black, 0.6).shouldRepaint(old));
    EXPECT_TRUE(LumivareMarkPainter(Qt::red, 0.5).shouldRepaint(old));

    LumivareMark mark(48);
    EXPECT_EQ(mark.size(), QSize(48, 48));
    // Until a colour is set, the widget paints with its palette's text colour; setColor() then
    // takes precedence.
    EXPECT_EQ(mark.painter().color(), mark.palette().color(QPalette::WindowText));
    mark.setColor(QColor::fromRgba(kInk));
    EXPECT_EQ(mark.painter().color(), QColor::fromRgba(kInk));
}

// The gap is 0.22 and the word size 0.72 of the mark's size: 40 gives 8.8 and 28.8, 100 gives 22
// and 72.
struct LockupCase {
    qreal size, gap, wordSize;
};

TEST(LumivareLockup, PlacesMarkAndWordSideBySide)
{
    for (const LockupCase &c : {LockupCase{40, 8.8, 28.8}, LockupCase{100, 22, 72}}) {
        const LockupGeometry g = LumivareLockup::geometryFor(c.size);
        EXPECT_EQ(g.mark, QRectF(0, 0, c.size, c.size)) << c.size;
        EXPECT_DOUBLE_EQ(g.gap, c.gap);
        EXPECT_DOUBLE_EQ(g.wordSize, c.wordSize);
        // For size 40 the word starts at 40 + 8.8 = 48.8 and is centred at y 20, although it is
        // only 28.8 high.
        EXPECT_DOUBLE_EQ(g.word.left(), c.size + c.gap);
        EXPECT_DOUBLE_EQ(g.word.height(), c.wordSize) << "line height 1.0";
        EXPECT_DOUBLE_EQ(g.word.center().y(), c.size / 2) << "centred on the mark";
        EXPECT_DOUBLE_EQ(g.total.width(), g.word.right());
        EXPECT_DOUBLE_EQ(g.total.height(), c.size);
    }
    // The word mark scales in proportion to its size.
    EXPECT_NEAR(LumivareWordmark::measure(28.8).width() / LumivareWordmark::measure(72).width(), 0.4, 1e-9);
    // A lower bound only, as the exact width is not fixed here: at size 44 the word must be wider
    // than 132.
    EXPECT_GT(LumivareWordmark::measure(44).width(), 3 * 44);
}

} // namespace
