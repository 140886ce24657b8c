// The framed landscape layout of the shooting screen and its end question, through the canvas
// under the Mirelo look over the kiosk controller, the scripted camera and the real shutter: the
// two preview cards and their steps, the remote shutter, the controls a busy shutter holds back,
// the enlarged shot and the end question.

#include "kiosk/screens/kiosk_framed_end_question.h"
#include "kiosk/screens/kiosk_framed_shooting.h"
#include "kiosk/screens/kiosk_shooting_live.h"
#include "kiosk/skins/mirelo_pill.h"
#include "shooting_rig.h"

#include <QRegularExpression>

namespace lumivare::testing {
namespace {

// Most tests show the screen over the controller with showFramed. The helpers below read it back
// by key: the label of a pill, whether a card is empty, and where a widget lies.
class FramedShootingTest : public ShootingRig {
protected:
    void SetUp() override
    {
        ShootingRig::SetUp();
        app_->kiosk().update({.themeId = QStringLiteral("mirelo")});
    }

    void showFramed() { showShooting({1280, 800}, QStringLiteral("mirelo")); }

    // The label of the pill keyed so, or of the first pill inside the keyed widget.
    QString pillLabel(const QString &key) const
    {
        // A missing widget or pill comes back as a text naming the key, so the comparison fails
        // with its reason instead of following a null pointer.
        QWidget *widget = keyed(key);
        if (!widget)
            return QStringLiteral("<no %1>").arg(key);
        // The keyed widget may itself be the pill, as with "kiosk-taken", or hold it, as with
        // "kiosk-cell-0".
        auto *pill = qobject_cast<MireloPill *>(widget);
        if (!pill)
            pill = widget->findChild<MireloPill *>();
        return pill ? pill->text() : QStringLiteral("<no pill in %1>").arg(key);
    }

    // True while the card's "no-shot" placeholder is visible. A missing card also gives false, so
    // false alone does not prove that a shot is shown.
    bool cellWaits(int cell) const
    {
        QWidget *shown = keyed(QStringLiteral("kiosk-cell-%1").arg(cell));
        QWidget *empty = shown ? shown->findChild<QWidget *>(QStringLiteral("no-shot")) : nullptr;
        return empty && empty->isVisibleTo(canvas_->content());
    }

    // The widget's rectangle in the canvas content's coordinates, or an empty one when the key is
    // not found.
    QRect placed(const QString &key) const
    {
        QWidget *widget = keyed(key);
        return widget ? QRect(widget->mapTo(canvas_->content(), QPoint(0, 0)), widget->size()) : QRect();
    }
};

TEST_F(FramedShootingTest, TheCardsShowTheShownShotAndTheOneBeforeAndStepOnlyWhereThereIsAShot)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0001.jpg"));
    showFramed();
    ASSERT_TRUE(shown(QStringLiteral("kiosk-shooting-framed")));
    EXPECT_EQ(pillLabel(QStringLiteral("kiosk-cell-0")), QStringLiteral("NEWEST"));
    EXPECT_FALSE(cellWaits(0));
    EXPECT_TRUE(cellWaits(1));
    EXPECT_EQ(pillLabel(QStringLiteral("kiosk-cell-1")), QStringLiteral("BEFORE"));
    // With a single shot there is nowhere to step, so the step button is not shown at all.
    EXPECT_FALSE(shown(QStringLiteral("kiosk-preview-prev")));

    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0002.jpg"));
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0003.jpg"));
    drainEvents();
    ASSERT_TRUE(shown(QStringLiteral("kiosk-preview-prev")));
    // From the newest, one step back picks the oldest but one: only next is left.
    click(QStringLiteral("kiosk-preview-prev"));
    // The first card now holds a picked shot that is not the newest, and its label says so.
    EXPECT_EQ(pillLabel(QStringLiteral("kiosk-cell-0")), QStringLiteral("SHOWN"));
    // At 2 of 3 the second card already shows the first shot. Another step back would leave it
    // empty, so the way back ends here.
    EXPECT_FALSE(keyed(QStringLiteral("kiosk-preview-prev"))->isEnabled());
    EXPECT_TRUE(keyed(QStringLiteral("kiosk-preview-next"))->isEnabled());
    EXPECT_EQ(textOf(QStringLiteral("kiosk-preview-position")), QStringLiteral("2 / 3"));
    // The picture's widget is named after the shot's path; list index 1 is the position "2 / 3".
    auto *big = keyed(QStringLiteral("kiosk-cell-0"))
                    ->findChild<QWidget *>(QStringLiteral("shot-") + kiosk().shots().at(1)->path);
    EXPECT_TRUE(big && big->isVisibleTo(canvas_->content()));
    click(QStringLiteral("kiosk-preview-next"));
    EXPECT_EQ(pillLabel(QStringLiteral("kiosk-cell-0")), QStringLiteral("NEWEST"));
    // Back at the newest shot there is nothing further on.
    EXPECT_FALSE(keyed(QStringLiteral("kiosk-preview-next"))->isEnabled());
}

TEST_F(FramedShootingTest, TheRemoteShowsItsPillInPlaceOfTheShutterAndTheLiveAreaKeepsNoGap)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    // No countdown, so the scripted answer comes at once and leaves the error whose note is
    // measured below.
    app_->tether().setCountdown(0);
    host_.script("capture", CameraAnswer::success(QStringLiteral("Out of focus")));
    kiosk().shoot();
    ASSERT_TRUE(processEventsUntil([&] { return app_->shutter().error().has_value(); }));
    struct Case {
        bool remote;
        int noteAboveBottom; // the bottom gap kept for the shutter, plus 20
    };
    // With the shutter the note stands 92 + 20 = 112 above the bottom; with the remote the gap for
    // the shutter goes and 20 remain.
    for (const Case c : {Case{false, 92 + 20}, Case{true, 20}}) {
        SCOPED_TRACE(c.remote);
        app_->kiosk().update({.remoteShutter = c.remote});
        showFramed();
        EXPECT_EQ(shown(QStringLiteral("kiosk-shutter")), !c.remote);
        EXPECT_EQ(shown(QStringLiteral("kiosk-remote-shutter")), c.remote);
        if (c.remote) {
            EXPECT_EQ(pillLabel(QStringLiteral("kiosk-remote-shutter")), QStringLiteral("REMOTE SHUTTER"));
        }
        ASSERT_TRUE(shown(QStringLiteral("kiosk-shoot-error")));
        QWidget *live = keyed(QStringLiteral("kiosk-landscape-live"))->findChild<ShootingLive *>();
        ASSERT_TRUE(live);
        const QRect area(live->mapTo(canvas_->content(), QPoint(0, 0)), live->size());
        // QRect::bottom() is top + height - 1 for both rectangles, so the ones cancel and the
        // difference is the true gap.
        EXPECT_EQ(area.bottom() - placed(QStringLiteral("kiosk-shoot-error")).bottom(), c.noteAboveBottom);
    }
}

TEST_F(FramedShootingTest, BeautyShowsWithoutCustomerStyleAndABusyShutterHoldsBackEndAndBeauty)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    // The precondition of this test: this layout shows its style pill even when customer style is
    // off.
    ASSERT_FALSE(kiosk().customerStyle());
    showFramed();
    ASSERT_TRUE(shown(QStringLiteral("kiosk-style-open")));
    EXPECT_EQ(pillLabel(QStringLiteral("kiosk-style-open")), QStringLiteral("BEAUTY"));
    EXPECT_EQ(pillLabel(QStringLiteral("kiosk-taken")), QStringLiteral("TAKEN: 0"));

    // Keeps the shutter busy until releaseCapture, so that both taps have to be ignored.
    ASSERT_NO_FATAL_FAILURE(holdCapture());
    click(QStringLiteral("kiosk-shoot-done"));
    EXPECT_FALSE(kiosk().askingEnd());
    click(QStringLiteral("kiosk-style-open"));
    EXPECT_FALSE(kiosk().styleOpen());
    ASSERT_NO_FATAL_FAILURE(releaseCapture());
    // The same tap now works, which shows that the busy shutter was what held it back.
    click(QStringLiteral("kiosk-style-open"));
    EXPECT_TRUE(kiosk().styleOpen());
}

TEST_F(FramedShootingTest, ATapOnACardEnlargesItsShotUntilClosedAnyWay)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0001.jpg"));
    showFramed();
    click(QStringLiteral("kiosk-cell-1-zoom")); // no shot there: nothing to enlarge
    EXPECT_FALSE(shown(QStringLiteral("kiosk-zoom")));

    // The shot's local time with seconds, with which the enlarged view's caption has to end.
    const QString clock = kiosk().shots().first()->modified.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
    // One round: enlarge the shot, check label and caption, close it by the given way. An ASSERT
    // in here leaves only the lambda, so the other ways are still tried.
    const auto close = [&](const std::function<void()> &how) {
        click(QStringLiteral("kiosk-cell-0-zoom"));
        ASSERT_TRUE(shown(QStringLiteral("kiosk-zoom")));
        EXPECT_EQ(pillLabel(QStringLiteral("kiosk-zoom")), QStringLiteral("NEWEST"));
        EXPECT_TRUE(QRegularExpression(QStringLiteral(" · \\d\\d:\\d\\d:\\d\\d$"))
                        .match(textOf(QStringLiteral("kiosk-zoom-caption")))
                        .hasMatch())
            << textOf(QStringLiteral("kiosk-zoom-caption")).toStdString();
        EXPECT_TRUE(textOf(QStringLiteral("kiosk-zoom-caption")).endsWith(clock));
        how();
        drainEvents();
        EXPECT_FALSE(shown(QStringLiteral("kiosk-zoom")));
    };
    close([&] { click(QStringLiteral("kiosk-zoom-close")); });
    close([&] { click(QStringLiteral("kiosk-zoom-x")); });
    // A point near the window's corner, outside the enlarged card.
    close([&] { QTest::mouseClick(canvas_->viewport(), Qt::LeftButton, {}, QPoint(6, 6)); });
}

TEST_F(FramedShootingTest, AZoomedShotThatLeavesTheSessionClosesTheView)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0001.jpg"));
    // The panel records its enlarged shot here, where the test can read it after the refresh.
    SplitShootingState state;
    ShotCaches caches{*small_, *large_};
    // The panel alone, without the controller's screen around it, so that the test decides what
    // each snapshot holds.
    auto *panel = new FramedShooting({clock_, app_->camera(), caches, {}, state});
    canvas_ = std::make_unique<KioskCanvas>();
    for (const KioskTheme &look : KioskTheme::builtIn())
        if (look.id == QStringLiteral("mirelo"))
            canvas_->setLook(shooting(look));
    canvas_->routes()->setRoot(panel, {QStringLiteral("kiosk"), RouteKind::page});
    canvas_->resize(1280, 800);
    canvas_->show();
    ShootingSnapshot snapshot;
    snapshot.shots = kiosk().shots();
    snapshot.progress = ShotProgress::of(kiosk());
    panel->refresh(snapshot);
    drainEvents();
    click(QStringLiteral("kiosk-cell-0-zoom"));
    ASSERT_TRUE(shown(QStringLiteral("kiosk-zoom")));
    // The controller keeps its shot; only the snapshot loses it.
    snapshot.shots.clear();
    panel->refresh(snapshot);
    // Checked without running the event loop first: the view has to be hidden by the time refresh
    // returns.
    EXPECT_FALSE(shown(QStringLiteral("kiosk-zoom")));
    EXPECT_FALSE(state.zoomed.has_value());
    EXPECT_TRUE(cellWaits(0));
}

TEST_F(FramedShootingTest, AQualityNoteWiderThanItsCardWrapsItsTextInsideTheCard)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    ASSERT_NO_FATAL_FAILURE(shotArrives("DSC_0001.jpg")); // one flat colour: it looks blurry
    showFramed();
    // The note is not there at once after the shot arrives, so the event loop runs until it is
    // visible in the first card.
    ASSERT_TRUE(processEventsUntil([&] {
        drainEvents();
        auto *note = keyed(QStringLiteral("kiosk-cell-0"))->findChild<QWidget *>(QStringLiteral("kiosk-review-issue"));
        return note && note->isVisibleTo(canvas_->content());
    }));
    drainEvents();
    QWidget *cell = keyed(QStringLiteral("kiosk-cell-0-zoom"));
    auto *note = cell->findChild<QWidget *>(QStringLiteral("kiosk-review-issue"));
    auto *text = note->findChild<QLabel *>(QStringLiteral("kiosk-review-issue-text"));
    ASSERT_TRUE(text);
    // The note's rectangle in the cell's coordinates, so the check below fails if any side sticks
    // out of the card.
    const QRect inCell(note->mapTo(cell, QPoint(0, 0)), note->size());
    EXPECT_TRUE(cell->rect().contains(inCell));
    EXPECT_TRUE(text->wordWrap());
    // heightForWidth is the height that the wrapped text needs at its present width; a lower label
    // would cut off lines.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    // Wrapping breaks between words, so one long word could still be wider than the label. The
    // text is measured at the label's width with ample height, and 1 is allowed for rounding.
    EXPECT_GE(
        text->width() + 1,
        text->fontMetrics().boundingRect(QRect(0, 0, text->width(), 1000), Qt::TextWordWrap, text->text()).width());
}

TEST_F(FramedShootingTest, TheFramedEndQuestionCancelsOnTheDimAndFinishesOnConfirm)
{
    // No shot is taken: the end question can be asked in an empty session too.
    ASSERT_NO_FATAL_FAILURE(startShooting());
    showFramed();
    click(QStringLiteral("kiosk-shoot-done"));
    ASSERT_TRUE(kiosk().askingEnd());
    ASSERT_TRUE(shown(QStringLiteral("kiosk-end-confirm")));
    EXPECT_TRUE(keyed<KioskFramedEndQuestion>(QStringLiteral("kiosk-end-question")));
    click(QStringLiteral("kiosk-end-confirm"));
    // A tap on the card itself keeps the question; only the dim around it, tapped next, drops it.
    EXPECT_TRUE(kiosk().askingEnd());
    QTest::mouseClick(canvas_->viewport(), Qt::LeftButton, {}, QPoint(6, 6));
    drainEvents();
    EXPECT_FALSE(kiosk().askingEnd());

    // The dim dropped the question, so it is asked again before the confirm button is tried.
    kiosk().askEnd();
    drainEvents();
    click(QStringLiteral("kiosk-end-ok"));
    // Checks only that shooting is over, and leaves open which step comes next.
    EXPECT_NE(kiosk().step(), KioskStep::shooting);
}

} // namespace
} // namespace lumivare::testing
