// The shooting screen's photo panel: the badges for each upload and style state, the cells and
// steps of the classic landscape layout, the portrait strip's pick, following the newest shot,
// and the pick kept across a switch between portrait and landscape.

#include "base/manual_clock.h"
#include "kiosk/controls/kiosk_photo.h"
#include "kiosk/controls/kiosk_rendered_photo.h"
#include "kiosk/screens/kiosk_shot_badges.h"
#include "kiosk/screens/kiosk_shot_strip.h"
#include "shooting_rig.h"

#include <QScrollBar>

#include <vector>

namespace lumivare::testing {
namespace {

// Checks which badge and ring fill a shot's upload and styling states lead to, and which shot the
// panel shows as shots arrive, steps are tapped and the window turns. The badge cases need no
// session: a ShotProgress made of lambdas answers from the case row. The panel cases go through
// ShootingRig, where startShooting brings the session to its shooting step, showShooting builds
// the canvas, and shotArrives, click and advance drive it. Results are read mostly from the object
// names of the widgets on show, so events are drained after a change before anything is looked up.
TEST(ShotBadges, TellHowFarTheCameraFileAndTheEditedCopyHaveCome)
{
    struct Case {
        const char *name;
        bool edited;
        UploadState camera;
        UploadState editedCopy;
        bool styling;
        double progress;
        QString thumb;                  // the thumbnail's badge
        QStringList row;                // the big view's badges
        // nullopt and 0.0 are different expectations: the styling badge has no fill value at all,
        // while a waiting upload has one of zero.
        std::optional<qreal> thumbFill; // the thumbnail's ring
    };
    // The thumbnail has room for one badge, so the camera file's state wins until that file is
    // done, and only then does the edited copy's state show. A copy being made hides its earlier
    // upload: done, done and styling gives kiosk-styling. The row has one badge for an unedited
    // shot and two for an edited one. Progress 0.0 is expected as a fill of 0.02, so a begun
    // upload can be told from a waiting one, while 0.5 stays 0.5.
    const std::vector<Case> cases = {
        {"upload just begun",
         false,
         UploadState::uploading,
         UploadState::none,
         false,
         0.0,
         "kiosk-upload-uploading",
         {"kiosk-upload-uploading"},
         0.02},
        {"upload half way",
         false,
         UploadState::uploading,
         UploadState::none,
         false,
         0.5,
         "kiosk-upload-uploading",
         {"kiosk-upload-uploading"},
         0.5},
        {"unedited and up",
         false,
         UploadState::done,
         UploadState::none,
         false,
         0.0,
         "kiosk-thumb-done",
         {"kiosk-upload-done"},
         1.0},
        {"failed",
         false,
         UploadState::failed,
         UploadState::none,
         false,
         0.0,
         "kiosk-upload-failed",
         {"kiosk-upload-failed"},
         1.0},
        {"edited copy waiting",
         true,
         UploadState::done,
         UploadState::waiting,
         false,
         0.0,
         "kiosk-upload-edited-waiting",
         {"kiosk-upload-done", "kiosk-upload-edited-waiting"},
         0.0},
        {"edited copy being made after an earlier upload",
         true,
         UploadState::done,
         UploadState::done,
         true,
         0.0,
         "kiosk-styling",
         {"kiosk-upload-done", "kiosk-styling"},
         std::nullopt},
        {"edited copy being made, camera file still going",
         true,
         UploadState::waiting,
         UploadState::none,
         true,
         0.0,
         "kiosk-upload-waiting",
         {"kiosk-upload-waiting", "kiosk-styling"},
         0.0},
        {"all up",
         true,
         UploadState::done,
         UploadState::done,
         false,
         0.0,
         "kiosk-thumb-done",
         {"kiosk-upload-done", "kiosk-upload-edited-done"},
         1.0},
    };
    ManualClock clock;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Photo shot{.path = QStringLiteral("/shots/DSC_0001.jpg")};
        // The changed exposure is the only thing that marks the shot as edited; the badge
        // functions get no flag for it.
        if (c.edited)
            shot.adjustments.exposure = 0.4;
        ShotProgress source{
            .stateOf = [&](const QString &) { return c.camera; },
            .editedStateOf =
                [&](const QString &, const QString &key) {
                    // The copy's state has to be asked for under the key that editedKey returns,
                    // so a look-up under any other key fails here.
                    EXPECT_EQ(key, QStringLiteral("edited-key"));
                    return c.editedCopy;
                },
            .progress = [&] { return c.progress; },
            .editedKey = [](const Photo &) { return QStringLiteral("edited-key"); },
            .styling = [&](const Photo &) { return c.styling; },
        };
        // Declared after source, so it is destroyed first, together with any child widgets, while
        // the lambdas they may call still exist.
        QWidget place;
        QWidget *thumb = thumbBadge(clock, source, shot, &place);
        EXPECT_EQ(thumb->objectName(), c.thumb);
        EXPECT_EQ(thumb->width(), 30);
        auto *dot = qobject_cast<ShotDot *>(thumb);
        ASSERT_TRUE(dot);
        EXPECT_EQ(dot->fill(), c.thumbFill);
        QWidget *row = badgeRow(clock, source, shot, 40, &place);
        QStringList names;
        // Children come back in the order they were added, so the comparison below also fixes the
        // order: the camera file's badge first, the edited copy's second.
        for (ShotDot *badge : row->findChildren<ShotDot *>(Qt::FindDirectChildrenOnly))
            names.append(badge->objectName());
        EXPECT_EQ(names, c.row);
    }
}

class ShootingPanelTest : public ShootingRig {
protected:
    QString shownIn(const QString &cell)
    {
        auto *swap = keyed(cell)->findChild<ShotSwap *>();
        return swap && swap->current() ? swap->current()->objectName() : QStringLiteral("<none>");
    }
    // Index 0 is the first shot that arrived, and the index must be within the shots taken so far.
    QString shotKey(int index) { return QStringLiteral("shot-") + kiosk().shots().at(index)->path; }
};

TEST_F(ShootingPanelTest, LandscapeCellsShowTheShownShotAndTheOneBeforeAndStepThroughTheShots)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    showShooting();
    EXPECT_EQ(shownIn(QStringLiteral("kiosk-cell-0")), QStringLiteral("no-shot"));
    EXPECT_EQ(shownIn(QStringLiteral("kiosk-cell-1")), QStringLiteral("no-shot"));

    shotArrives("DSC_0001.jpg");
    drainEvents();
    EXPECT_EQ(shownIn(QStringLiteral("kiosk-cell-0")), shotKey(0));
    EXPECT_EQ(shownIn(QStringLiteral("kiosk-cell-1")), QStringLiteral("no-shot"));
    EXPECT_FALSE(shown(QStringLiteral("kiosk-preview-prev")));
    shotArrives("DSC_0002.jpg");
    drainEvents();
    EXPECT_EQ(shownIn(QStringLiteral("kiosk-cell-0")), shotKey(1));
    EXPECT_EQ(shownIn(QStringLiteral("kiosk-cell-1")), shotKey(0));
    EXPECT_FALSE(shown(QStringLiteral("kiosk-preview-next")));
    shotArrives("DSC_0003.jpg");
    shotArrives("DSC_0004.jpg");
    drainEvents();

    // Pick the second shot on the portrait strip, then turn the window: the pick stays.
    canvas_->resize(1080, 1920);
    drainEvents(20);
    click(QStringLiteral("kiosk-strip-1"));
    EXPECT_EQ(shownIn(QStringLiteral("kiosk-portrait-preview")), shotKey(1));
    canvas_->resize(1280, 800);
    drainEvents(20);
    EXPECT_EQ(shownIn(QStringLiteral("kiosk-cell-0")), shotKey(1));
    // The position counts from one, so index 1 of four shots reads "2 / 4". Both cells are then
    // filled by the first two shots, and the step back is already disabled; it becomes enabled at
    // index 2.
    EXPECT_EQ(textOf(QStringLiteral("kiosk-preview-position")), QStringLiteral("2 / 4"));
    EXPECT_FALSE(keyed(QStringLiteral("kiosk-preview-prev"))->isEnabled());
    EXPECT_TRUE(keyed(QStringLiteral("kiosk-preview-next"))->isEnabled());

    click(QStringLiteral("kiosk-preview-next"));
    EXPECT_EQ(shownIn(QStringLiteral("kiosk-cell-0")), shotKey(2));
    EXPECT_TRUE(keyed(QStringLiteral("kiosk-preview-prev"))->isEnabled());
    click(QStringLiteral("kiosk-preview-next"));
    EXPECT_EQ(shownIn(QStringLiteral("kiosk-cell-0")), shotKey(3));
    EXPECT_FALSE(keyed(QStringLiteral("kiosk-preview-next"))->isEnabled());
    // Stepping onto the newest cleared the pick: the panel follows the next shot.
    shotArrives("DSC_0005.jpg");
    drainEvents();
    // Five shots have arrived, so the newest is index 4. Had the pick been kept, the cell would
    // still show index 3.
    EXPECT_EQ(shownIn(QStringLiteral("kiosk-cell-0")), shotKey(4));
}

TEST_F(ShootingPanelTest, ANewShotWhileOneIsPickedShowsTheNewestAndScrollsTheStripToItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(startShooting());
    // The number is padded to four digits, so 1 gives DSC_0001.jpg. The strip needs enough shots
    // to be wider than the window, since the checks on a half-way scroll position below need a
    // range to move through.
    for (int i = 1; i <= 7; ++i)
        shotArrives(QStringLiteral("DSC_%1.jpg").arg(i, 4, 10, QChar(u'0')));
    showShooting({1080, 1920});
    auto *strip = keyed<ShotStrip>(QStringLiteral("kiosk-portrait-strip"));
    ASSERT_TRUE(strip);
    // Gives any scroll begun by showing the strip the same 300 ms in which the later one ends, so
    // that it does not move the bar again after it is set to 0.
    advance(Milliseconds(300));
    drainEvents();
    // Brings the first thumbnail into view, so that the tap on it lands.
    strip->horizontalScrollBar()->setValue(0);
    drainEvents();
    click(QStringLiteral("kiosk-strip-0"));
    EXPECT_EQ(shownIn(QStringLiteral("kiosk-portrait-preview")), shotKey(0));

    shotArrives("DSC_0008.jpg");
    drainEvents();
    // The arrival drops the pick of index 0, and the eighth shot, index 7, takes its place.
    EXPECT_EQ(shownIn(QStringLiteral("kiosk-portrait-preview")), shotKey(7));
    ASSERT_TRUE(strip->scrolling());
    advance(Milliseconds(100));
    drainEvents();
    // After 100 ms the bar must be strictly between its ends, which a jump would fail; after 300
    // ms in all it must be at the end.
    const int part = strip->horizontalScrollBar()->value();
    EXPECT_GT(part, 0);
    EXPECT_LT(part, strip->horizontalScrollBar()->maximum());
    advance(Milliseconds(200));
    drainEvents();
    EXPECT_EQ(strip->horizontalScrollBar()->value(), strip->horizontalScrollBar()->maximum());
    EXPECT_TRUE(shown(QStringLiteral("kiosk-strip-7")));
}

TEST_F(ShootingPanelTest, AnUneditedShotNeverGoesThroughACacheAndOnceEditedRendersUnderANewKey)
{
    int renders = 0;
    // Both caches are replaced before showShooting, because the screen takes references to them
    // when it is built. They share one counter, so a render through either of them is noticed. The
    // empty result is enough, as only the calls and the key matter.
    small_ = std::make_unique<ThumbnailCache>(ThumbnailCacheOptions{},
                                              [&](QString, Adjustments, int) -> QCoro::Task<QByteArray> {
                                                  ++renders;
                                                  co_return QByteArray();
                                              });
    large_ = std::make_unique<ThumbnailCache>(ThumbnailCacheOptions{},
                                              [&](QString, Adjustments, int) -> QCoro::Task<QByteArray> {
                                                  ++renders;
                                                  co_return QByteArray();
                                              });
    // This changes the controller's theme only; showShooting below still gives the canvas the
    // classic look.
    app_->kiosk().update({.themeId = QStringLiteral("mirelo")});
    ASSERT_NO_FATAL_FAILURE(startShooting());
    shotArrives("DSC_0001.jpg");
    // The session's start style edits every shot; this one is taken back to the camera file.
    kiosk().shots().first()->adjustments = Adjustments{};
    showShooting({1080, 1920});
    drainEvents(20);
    EXPECT_EQ(renders, 0);
    // keyed casts to the type asked for, so this also fails if another kind of widget has the key.
    EXPECT_TRUE(keyed<KioskPhoto>(QStringLiteral("kiosk-portrait-big-") + kiosk().shots().first()->path));

    kiosk().shots().first()->adjustments.exposure = 0.5;
    // The adjustments were written straight into the shot, so this call is what tells the screen
    // about them.
    kiosk().notifyStyleChanged();
    drainEvents(20);
    // The key is the same as before, but the widget behind it must now be of the rendering type,
    // so it is looked up anew.
    auto *rendered = keyed<KioskRenderedPhoto>(QStringLiteral("kiosk-portrait-big-") + kiosk().shots().first()->path);
    ASSERT_TRUE(rendered);
    EXPECT_TRUE(rendered->renderKey().startsWith(QStringLiteral("kiosk:")));
    EXPECT_GT(renders, 0);
}

} // namespace
} // namespace lumivare::testing
