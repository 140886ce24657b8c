// The Christmas landscape layout of the shooting screen through the canvas under the Christmas
// look, over the kiosk controller, the scripted camera and the real shutter: the polaroid wall,
// the captions and the enlarged shot, the remote shutter, the controls a busy shutter holds back,
// the ribbon's shape and the untranslated-text check.

#include "kiosk/controls/kiosk_header.h"
#include "kiosk/screens/kiosk_christmas_parts.h"
#include "kiosk/screens/kiosk_christmas_polaroid.h"
#include "kiosk/screens/kiosk_christmas_shooting.h"
#include "kiosk/screens/kiosk_shooting_live.h"
#include "kiosk/skins/christmas_zoom.h"
#include "kiosk/skins/polaroid.h"
#include "kiosk/skins/xmas_ornaments.h"
#include "shooting_rig.h"
#include "support/untranslated_texts.h"

#include <QRegularExpression>

namespace lumivare::testing {
namespace {

const QString kChristmas = QStringLiteral("christmas");

// Finds the look by its id and falls back to the first built-in one. The reference points into the
// list that builtIn() gives, so it is good only as long as that list lives.
const KioskTheme &christmasLook()
{
    for (const KioskTheme &look : KioskTheme::builtIn())
        if (look.id == kChristmas)
            return look;
    return KioskTheme::builtIn().front();
}

// Tests show the layout in one of two ways: showChristmas puts up the screen over the controller,
// while showPanel puts up the panel alone, fed by snapshots, for states that the controller would
// not easily give.
class ChristmasShootingTest : public ShootingRig {
protected:
    void SetUp() override
    {
        ShootingRig::SetUp();
        app_->kiosk().update({.themeId = kChristmas});
    }

    void showChristmas() { showShooting({1280, 800}, kChristmas); }

    ChristmasPolaroidCard *card(int i) const
    {
        return keyed<ChristmasPolaroidCard>(QStringLiteral("kiosk-cell-%1").arg(i));
    }

    // A missing card gives a text such as "<no card 1>", so a comparison fails with a readable
    // message instead of following a null pointer.
    QString caption(int i) const
    {
        ChristmasPolaroidCard *c = card(i);
        return c && c->polaroid() ? c->polaroid()->caption() : QStringLiteral("<no card %1>").arg(i);
    }

    // The Christmas panel alone in the canvas, refreshed from a snapshot the test writes.
    ChristmasShooting *showPanel(SplitShootingState &state, ShootingActions actions = {})
    {
        ShotCaches caches{*small_, *large_};
        // The panel records its enlarged shot in the caller's state, which is how a test can read
        // state.zoomed afterwards.
        auto *panel = new ChristmasShooting({clock_, app_->camera(), caches, std::move(actions), state});
        canvas_ = std::make_unique<KioskCanvas>();
        canvas_->setLook(shooting(christmasLook()));
        canvas_->routes()->setRoot(panel, {QStringLiteral("kiosk"), RouteKind::page});
        canvas_->resize(1280, 800);
        canvas_->show();
        drainEvents();
        return panel;
    }

    // Local time to the minute, as on the wall's cards; the enlarged view adds the seconds.
    static QString hoursAndMinutes(const Photo &shot)
    {
        return shot.modified.toLocalTime().toString(QStringLiteral("HH:mm"));
    }
};

// Runs one growing session through 1, 3 and 4 shots and checks the wall after each step. With one
// shot two cards are shown, the second of them empty.
TEST_F(ChristmasShootingTest, TheWallShowsTheNewestShotsByItsTableAndTheSecondGarlandFromThree)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0001.jpg"));
    showChristmas();
    ASSERT_TRUE(shown(QStringLiteral("kiosk-shooting-christmas")));
    struct Case {
        int shots;
        int cards; // shown
        bool lowerGarland;
    };
    // Top left corners of the cards' paper in the wall's coordinates, newest card first.
    const QPoint corners[] = {{30, 116}, {216, 126}, {50, 428}, {214, 434}};
    // Starts at 1 because the first shot arrived before the screen was shown.
    int taken = 1;
    for (const Case c : {Case{1, 2, false}, Case{3, 3, true}, Case{4, 4, true}}) {
        SCOPED_TRACE(c.shots);
        // taken lives outside the outer loop, so each case adds only what is lacking: from 1 to 3
        // come DSC_0002 and DSC_0003, from 3 to 4 only DSC_0004.
        for (; taken < c.shots; ++taken)
            ASSERT_NO_FATAL_FAILURE(shotArrives(QStringLiteral("DSC_%1.jpg").arg(taken + 1, 4, 10, QChar(u'0'))));
        drainEvents();
        const QList<PhotoPtr> shots = kiosk().shots();
        ASSERT_EQ(shots.size(), c.shots);
        EXPECT_EQ(shown(QStringLiteral("kiosk-garland-lower")), c.lowerGarland);
        EXPECT_TRUE(shown(QStringLiteral("kiosk-garland")));
        QWidget *wall = keyed(QStringLiteral("kiosk-landscape-preview"));
        for (int i = 0; i < ChristmasShooting::kCards; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(card(i));
            // All the cards exist whatever the number of shots; only their visibility changes.
            EXPECT_EQ(card(i)->isVisibleTo(canvas_->content()), i < c.cards);
            if (i >= c.cards)
                continue;
            // Cards count back from the newest shot. With 3 shots card 0 has index 2 and card 2
            // has index 0; with 1 shot card 1 would need index -1, so it must hold no shot.
            const PhotoPtr expected = c.shots - 1 - i >= 0 ? shots.at(c.shots - 1 - i) : nullptr;
            EXPECT_EQ(card(i)->shot(), expected);
            // Measures the corner of the card() rectangle inside the polaroid, not the corner of
            // the widget itself.
            const QPoint corner = card(i)->polaroid()->mapTo(wall, card(i)->polaroid()->card().topLeft().toPoint());
            EXPECT_EQ(corner, corners[i]);
        }
        EXPECT_TRUE(caption(0).startsWith(QStringLiteral("Newest · ")));
        if (c.shots == 1) {
            // The second card waits empty, without a caption, and takes no tap.
            QWidget *empty = card(1)->findChild<QWidget *>(QStringLiteral("no-shot"));
            EXPECT_TRUE(empty && empty->isVisibleTo(canvas_->content()));
            EXPECT_EQ(caption(1), QString());
            click(QStringLiteral("kiosk-cell-1-zoom"));
            EXPECT_FALSE(shown(QStringLiteral("kiosk-zoom")));
        } else {
            EXPECT_TRUE(caption(1).startsWith(QStringLiteral("Before · ")));
        }
    }
    EXPECT_EQ(keyed<QAbstractButton>(QStringLiteral("kiosk-taken"))->text(), QStringLiteral("TAKEN: 4"));
}

TEST_F(ChristmasShootingTest, ACardShowsHoursAndMinutesAndItsTapEnlargesWithSecondsUntilClosed)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0001.jpg"));
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0002.jpg"));
    showChristmas();
    const QList<PhotoPtr> shots = kiosk().shots();
    // Of two shots the newest is index 1, and card 0 shows it.
    EXPECT_EQ(caption(0), QStringLiteral("Newest · ") + hoursAndMinutes(*shots.at(1)));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Before · \\d\\d:\\d\\d$")).match(caption(1)).hasMatch())
        << caption(1).toStdString();

    struct Case {
        const char *cell;
        int shot;
        const char *title;
    };
    // The shot index runs against the cell index: cell 0 enlarges shot 1, cell 1 enlarges shot 0.
    for (const Case c : {Case{"kiosk-cell-0-zoom", 1, "Newest"}, Case{"kiosk-cell-1-zoom", 0, "Before"}}) {
        SCOPED_TRACE(c.cell);
        click(QString::fromLatin1(c.cell));
        ASSERT_TRUE(shown(QStringLiteral("kiosk-zoom")));
        auto *zoom = keyed<ChristmasZoom>(QStringLiteral("kiosk-zoom"));
        ASSERT_TRUE(zoom);
        const QString seconds = shots.at(c.shot)->modified.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
        EXPECT_EQ(zoom->polaroid()->caption(), QString::fromLatin1(c.title) + QStringLiteral(" · ") + seconds);
        // Closed before the next case, so that its tap lands on the wall again.
        click(QStringLiteral("kiosk-zoom-close"));
        EXPECT_FALSE(shown(QStringLiteral("kiosk-zoom")));
    }
    // The wall shows the newest shots whatever the customer picked before.
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0003.jpg"));
    drainEvents();
    EXPECT_EQ(card(0)->shot(), kiosk().shots().last());
}

TEST_F(ChristmasShootingTest, AZoomedShotThatLeavesTheSessionClosesTheViewAndNoStyleMeansNoStylePill)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0001.jpg"));
    // Kept outside the panel so that the test can see the enlarged shot being forgotten.
    SplitShootingState state;
    ChristmasShooting *panel = showPanel(state);
    ShootingSnapshot snapshot;
    snapshot.shots = kiosk().shots();
    snapshot.progress = ShotProgress::of(kiosk());
    // Without customer style this layout hides its style pill; the second snapshot turns it on and
    // the pill appears.
    snapshot.customerStyle = false;
    panel->refresh(snapshot);
    drainEvents();
    EXPECT_FALSE(shown(QStringLiteral("kiosk-style-open")));
    click(QStringLiteral("kiosk-cell-0-zoom"));
    ASSERT_TRUE(shown(QStringLiteral("kiosk-zoom")));
    // Only the snapshot loses the shot; the controller still has it. The panel must go by what
    // refresh gives it, close the view and reset the zoomed state.
    snapshot.shots.clear();
    snapshot.customerStyle = true;
    panel->refresh(snapshot);
    drainEvents();
    EXPECT_FALSE(shown(QStringLiteral("kiosk-zoom")));
    EXPECT_FALSE(state.zoomed.has_value());
    EXPECT_TRUE(shown(QStringLiteral("kiosk-style-open")));
    // The count follows the snapshot's shots: it reads 0 although progress is still the one taken
    // with a shot present.
    EXPECT_EQ(keyed<QAbstractButton>(QStringLiteral("kiosk-taken"))->text(), QStringLiteral("TAKEN: 0"));
    click(QStringLiteral("kiosk-cell-0-zoom"));
    EXPECT_FALSE(shown(QStringLiteral("kiosk-zoom")));
}

TEST_F(ChristmasShootingTest, TheRemoteTakesTheCountsPlaceAndTheWreathsButTheLiveAreaKeepsItsGap)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    // Without a countdown, shoot() turns to the camera at once.
    app_->tether().setCountdown(0);
    // The scripted answer leaves the shutter with an error, and the error puts up the note whose
    // position is measured below.
    host_.script("capture", CameraAnswer::success(QStringLiteral("Out of focus")));
    kiosk().shoot();
    ASSERT_TRUE(processEventsUntil([&] { return app_->shutter().error().has_value(); }));
    // The shutter keeps its error over both passes, so the note is there under either setting.
    for (const bool remote : {false, true}) {
        SCOPED_TRACE(remote);
        app_->kiosk().update({.remoteShutter = remote});
        showChristmas();
        EXPECT_EQ(shown(QStringLiteral("kiosk-shutter")), !remote);
        EXPECT_EQ(shown(QStringLiteral("kiosk-wreath")), !remote);
        EXPECT_EQ(shown(QStringLiteral("kiosk-remote-shutter")), remote);
        EXPECT_EQ(shown(QStringLiteral("kiosk-taken")), !remote);
        if (remote) {
            EXPECT_EQ(keyed<QAbstractButton>(QStringLiteral("kiosk-remote-shutter"))->text(),
                      QStringLiteral("REMOTE SHUTTER"));
        }
        ASSERT_TRUE(shown(QStringLiteral("kiosk-shoot-error")));
        auto *live = keyed(QStringLiteral("kiosk-landscape-live"))->findChild<ShootingLive *>();
        ASSERT_TRUE(live);
        QWidget *note = keyed(QStringLiteral("kiosk-shoot-error"));
        // The note's lower edge in the live area's coordinates.
        const int noteBottom = note->mapTo(live, QPoint(0, note->height())).y();
        // 96 kept for the shutter plus 20, so 116 in both passes: this layout keeps the gap even
        // when the remote has taken the shutter's place.
        EXPECT_EQ(live->height() - noteBottom, 96 + 20);
    }
    EXPECT_EQ(textOf(QStringLiteral("kiosk-time-left")), KioskHeader::clock(kiosk().timeLeft()));
}

TEST_F(ChristmasShootingTest, ABusyShutterHoldsBackEndSessionAndFiltersAndATapShootsOnlyWhenLive)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0001.jpg"));
    // The style pill needs customer style here; without it the taps on the pill below would prove
    // nothing.
    ASSERT_TRUE(kiosk().customerStyle());
    showChristmas();
    ASSERT_TRUE(shown(QStringLiteral("kiosk-style-open")));
    EXPECT_EQ(textOf(QStringLiteral("kiosk-shutter-caption")), QStringLiteral("TAP TO SHOOT"));
    kiosk().shoot(); // the countdown of 3
    drainEvents();
    EXPECT_EQ(textOf(QStringLiteral("kiosk-shutter-caption")), QStringLiteral("TAP TO CANCEL"));
    // While the countdown runs the same button cancels it.
    click(QStringLiteral("kiosk-shutter"));
    EXPECT_FALSE(app_->shutter().countdown().has_value());

    // Holds a capture open so that the shutter stays busy; the next two taps must then change
    // nothing in the controller.
    ASSERT_NO_FATAL_FAILURE(holdCapture());
    click(QStringLiteral("kiosk-shoot-done"));
    EXPECT_FALSE(kiosk().askingEnd());
    click(QStringLiteral("kiosk-style-open"));
    EXPECT_FALSE(kiosk().styleOpen());
    ASSERT_NO_FATAL_FAILURE(releaseCapture());

    // A camera that cannot shoot: parchment, and a tap does nothing.
    host_.sendStatus("ready", {{"supportsLiveView", true}, {"canCapture", false}});
    // The status travels over the channel, so the test waits until the camera object has taken it
    // in.
    ASSERT_TRUE(processEventsUntil([&] { return app_->camera().canCapture() == false; }));
    drainEvents();
    auto *shutter = keyed<ChristmasShutter>(QStringLiteral("kiosk-shutter"));
    ASSERT_TRUE(shutter);
    // The fill changes by a fade; the clock has to pass its end before the colour is read.
    advance(Milliseconds(ChristmasShutter::kFadeMs));
    EXPECT_FALSE(shutter->live());
    EXPECT_EQ(shutter->fill(), QColor(0xFFF6EBD6));
    // Earlier steps already asked for captures, so the tap is judged against this count and not
    // against zero.
    const int captures = host_.callCount("capture");
    click(QStringLiteral("kiosk-shutter"));
    EXPECT_EQ(host_.callCount("capture"), captures);
    EXPECT_FALSE(app_->shutter().countdown().has_value());

    click(QStringLiteral("kiosk-style-open"));
    // A camera that cannot shoot does not hold back the filters or the end of the session; only a
    // busy shutter does.
    EXPECT_TRUE(kiosk().styleOpen());
    kiosk().closeStyle();
    drainEvents();
    click(QStringLiteral("kiosk-shoot-done"));
    EXPECT_TRUE(kiosk().askingEnd());
}

TEST(HangingRibbon, TheNotchRisesToEightySixPercentAtTheMiddle)
{
    // The apex lies at half the width and 0.86 of the height: 150 / 2 = 75 and 120 * 0.86 = 103.2.
    const QPainterPath ribbon = hangingRibbon(QSizeF(150, 120));
    const QPolygonF outline = ribbon.toFillPolygon();
    EXPECT_TRUE(outline.contains(QPointF(75, 103.2)));
    // Element 3 is the apex, so this also fixes the order in which the path is drawn.
    EXPECT_EQ(ribbon.elementAt(3).x, 75);
    EXPECT_DOUBLE_EQ(ribbon.elementAt(3).y, 103.2);
    // With a straight edge from (0, 120) up to the apex, the ribbon at x = 10 ends at 120 - 16.8 *
    // 10 / 75 = 117.76, so y = 115 is still inside.
    EXPECT_TRUE(ribbon.contains(QPointF(10, 115)));  // the left tail
    EXPECT_TRUE(ribbon.contains(QPointF(140, 115))); // the right tail
    EXPECT_FALSE(ribbon.contains(QPointF(75, 110))); // cut out under the apex
    EXPECT_TRUE(ribbon.contains(QPointF(75, 100)));
}

TEST_F(ChristmasShootingTest, EveryTextIsTranslated)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0001.jpg"));
    // The check takes a function that builds the canvas, not a finished canvas, and returns the
    // texts it found untranslated.
    const QStringList left = untranslatedTexts(
        [&] {
            auto canvas = std::make_unique<KioskCanvas>();
            canvas->setLook(shooting(christmasLook()));
            // The whole ShootingScreen over the controller, so the texts are those of a session
            // with one shot.
            canvas->routes()->setRoot(new ShootingScreen(kiosk(), *small_, *large_),
                                      {QStringLiteral("kiosk"), RouteKind::page});
            return canvas;
        },
        {}, QSize(1280, 800));
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace lumivare::testing
