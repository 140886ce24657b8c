// The Christmas look's snow: the fixed-seed generator, the snowfall's frames as a pure function of
// the loop value and the size, its loop on the clock, and the snow caps' outlines by seed.

#include "base/manual_clock.h"
#include "kiosk/skins/christmas_backdrop.h"
#include "kiosk/skins/snow_cap.h"
#include "kiosk/skins/snow_fall.h"
#include "kiosk/skins/xmas_random.h"
#include "support/event_loop.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>

namespace lumivare::testing {
namespace {

QImage frame(QSize size, qreal t)
{
    QImage image(size.isEmpty() ? QSize(4, 4) : size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    SnowFall::paint(painter, size, t);
    return image;
}

TEST(XmasRandom, FromSeedElevenGivesTheFirstFlakeAndAfter910DrawsTheFirstSparkle)
{
    XmasRandom random(11);
    const std::array<double, 7> flake{0.6525, 0.3816, 0.3470, 0.1303, 0.3562, 0.7234, 0.8279};
    for (const double expected : flake)
        EXPECT_NEAR(random.next(), expected, 5e-5);
    for (int i = 7; i < SnowFall::kFlakes * 7; ++i)
        random.next();
    for (const double expected : {0.7988, 0.7182, 0.0346})
        EXPECT_NEAR(random.next(), expected, 5e-5);
    // Every value stays in [0, 1), whatever the state wraps to.
    XmasRandom wide(0x7fffffff);
    for (int i = 0; i < 10000; ++i) {
        const double q = wide.next();
        ASSERT_GE(q, 0);
        ASSERT_LT(q, 1.0 + 1e-12);
    }
}

TEST(SnowFall, AFrameDependsOnlyOnTheLoopValueAndTheSize)
{
    const QSize size(640, 400);
    EXPECT_EQ(frame(size, 0.37), frame(size, 0.37));
    EXPECT_NE(frame(size, 0), frame(size, 0.25));
    // Snow falls: some flake has moved between two close values.
    EXPECT_NE(frame(size, 0.5), frame(size, 0.51));
    // An empty area draws nothing and does not fail.
    for (const QSize empty : {QSize(0, 0), QSize(0, 300), QSize(300, 0)}) {
        const QImage image = frame(empty, 0.4);
        QImage clear(image.size(), image.format());
        clear.fill(Qt::transparent);
        EXPECT_EQ(image, clear);
    }
}

TEST(SnowFall, ItsLoopRunsOnTheClockWhileShownAndStopsWhenHidden)
{
    ManualClock clock;
    QWidget host;
    host.resize(320, 200);
    auto *snow = new SnowFall(clock, &host);
    snow->setGeometry(host.rect());
    EXPECT_FALSE(snow->running());
    EXPECT_EQ(clock.pendingCount(), 0);
    host.show();
    drainEvents();
    EXPECT_TRUE(snow->running());
    EXPECT_DOUBLE_EQ(snow->value(), 0);
    const QImage first = snow->grab().toImage();
    clock.advance(Milliseconds(7500));
    EXPECT_DOUBLE_EQ(snow->value(), 0.25);
    EXPECT_NE(snow->grab().toImage(), first);
    // Every cycle starts where the first one did.
    for (int cycle = 1; cycle <= 2; ++cycle) {
        clock.advance(Milliseconds(cycle == 1 ? 22500 : 30000));
        EXPECT_DOUBLE_EQ(snow->value(), 0);
        EXPECT_EQ(snow->grab().toImage(), first);
    }
    EXPECT_TRUE(snow->testAttribute(Qt::WA_TransparentForMouseEvents));
    host.hide();
    EXPECT_FALSE(snow->running());
    EXPECT_EQ(clock.pendingCount(), 0);
    host.show();
    EXPECT_TRUE(snow->running());
    delete snow;
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(ChristmasBackdrop, TheSnowFallsUnderTheContentAndNeverTakesATap)
{
    ManualClock clock;
    auto *content = new QWidget;
    auto *button = new QPushButton(QStringLiteral("tap"), content);
    button->setGeometry(10, 10, 80, 40);
    ChristmasBackdrop backdrop(content, true, clock);
    backdrop.resize(400, 300);
    backdrop.show();
    drainEvents();
    EXPECT_TRUE(backdrop.snow()->running());
    EXPECT_EQ(backdrop.childAt(QPoint(30, 20)), button);
    // Over the drift, where the content draws nothing, the tap is still the content's.
    EXPECT_EQ(backdrop.childAt(QPoint(300, 290)), content);
    ChristmasBackdrop bare(nullptr, true, clock);
    bare.resize(400, 300);
    bare.show();
    EXPECT_EQ(bare.childAt(QPoint(300, 290)), nullptr);
    backdrop.hide();
    bare.hide();
    EXPECT_FALSE(backdrop.snow()->running());
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(SnowCap, OneSeedAlwaysGivesOneOutlineAndAnotherSeedAnother)
{
    const SnowCapShape pill{.radius = 30, .seed = 4, .drip = 10, .thickness = 7};
    const QPainterPath outline = pill.outline(300);
    EXPECT_EQ(outline, pill.outline(300));
    SnowCapShape other = pill;
    other.seed = 9;
    EXPECT_NE(outline, other.outline(300));
    // The outline stays within the cap's area: kSide on either side, the drips below the edge.
    const QRectF bounds = outline.boundingRect();
    const QSizeF area = pill.area(300);
    EXPECT_GE(bounds.left(), 0);
    EXPECT_LE(bounds.right(), area.width());
    EXPECT_GE(bounds.top(), -1);
    EXPECT_LE(bounds.bottom(), area.height());
    EXPECT_GT(bounds.bottom(), pill.thickness + 2 + 3); // it hangs over the content's top edge
    // The cap lies over the content's top edge but a tap there reaches the content.
    auto *button = new QPushButton(QStringLiteral("under"));
    SnowCapped capped(button, pill);
    capped.resize(300 + 2 * int(SnowCapShape::kSide), 60 + int(pill.thickness));
    capped.show();
    EXPECT_EQ(button->geometry(), QRect(int(SnowCapShape::kSide), int(pill.thickness), 300, 60));
    EXPECT_EQ(capped.childAt(QPoint(150, int(pill.thickness) + 4)), button);
    // Too narrow a content still gives a closed outline, and none at all gives none.
    EXPECT_FALSE(pill.outline(8).isEmpty());
    EXPECT_TRUE(pill.outline(-6).isEmpty());
}

} // namespace
} // namespace lumivare::testing
