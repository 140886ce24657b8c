// The event's shooting screen over the real event controller on the fakes, clicked through the
// design canvas: the latest shots and their frame, the shutter, the prints left, the print status
// chips, the shot view's upload line, and the untranslated-text check.

#include "event_screen_rig.h"

#include "camera/shutter.h"
#include "event/screens/event_screen_parts.h"
#include "event/screens/event_shoot_screen.h"
#include "event/screens/event_shot_row.h"
#include "event/screens/event_shot_view.h"
#include "kiosk/screens/kiosk_shutter_button.h"
#include "support/untranslated_texts.h"

namespace lumivare::testing {
namespace {

class EventShootScreenTest : public EventScreenRig {
protected:
    EventShootScreen *showShoot(QSize window = {1280, 800})
    {
        auto *screen = new EventShootScreen(
            controller(), [this] { ++staffAsked_; }, *small_, *large_);
        showOnCanvas(screen, darkLook(), window);
        return screen;
    }

    int framedTiles(int count) const
    {
        int framed = -1;
        for (int i = 0; i < count; ++i) {
            auto *tile = keyed<EventTap>(QStringLiteral("event-shot-%1").arg(i));
            if (tile && tile->borderWidth() > 0)
                framed = framed == -1 ? i : 100; // more than one framed
        }
        return framed;
    }

    int staffAsked_ = 0;
};

TEST_F(EventShootScreenTest, TheRowShowsAsManyOfTheNewestShotsAsFit)
{
    ASSERT_NO_FATAL_FAILURE(startParty({}, 9));
    const struct {
        int width;
        int tiles;
    } cases[] = {{1000, 7}, {20, 1}, {253, 1}, {254, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(EventShotRow::tilesFor(c.width), c.tiles);
        EventShotRow row(controller(), *small_);
        row.resize(c.width, 150);
        row.refresh();
        EXPECT_TRUE(row.findChild<QWidget *>(QStringLiteral("event-shot-%1").arg(c.tiles - 1)));
        EXPECT_FALSE(row.findChild<QWidget *>(QStringLiteral("event-shot-%1").arg(c.tiles)));
    }
    EXPECT_EQ(EventShotRow::tilesFor(100000), 99);
}

TEST_F(EventShootScreenTest, TheNewestShotIsFramedUntilAnotherIsViewed)
{
    ASSERT_NO_FATAL_FAILURE(startParty({}, 3));
    showShoot();
    EXPECT_EQ(framedTiles(3), 2);
    EXPECT_FALSE(shown("event-shot-view"));
    EXPECT_TRUE(shown("event-shot-0-upload"));

    click("event-shot-0");
    EXPECT_EQ(controller().viewed(), controller().shots().first());
    EXPECT_TRUE(shown("event-shot-view"));
    EXPECT_EQ(framedTiles(3), 0);

    click("event-view-close");
    EXPECT_EQ(controller().viewed(), nullptr);
    EXPECT_FALSE(shown("event-shot-view"));
    EXPECT_TRUE(shown("event-live"));
}

TEST_F(EventShootScreenTest, ANewShotIsReviewedUntilATapContinues)
{
    ASSERT_NO_FATAL_FAILURE(startParty({}, 1));
    showShoot();
    EXPECT_TRUE(shown("event-live"));
    ASSERT_NO_FATAL_FAILURE(eventShot(QStringLiteral("DSC_0100.jpg")));
    drainEvents();
    ASSERT_EQ(controller().reviewed(), controller().shots().last());
    EXPECT_TRUE(shown("event-review"));
    EXPECT_FALSE(shown("event-live"));
    click("event-review");
    EXPECT_EQ(controller().reviewed(), nullptr);
    EXPECT_FALSE(shown("event-review"));
    EXPECT_TRUE(shown("event-live"));
}

TEST_F(EventShootScreenTest, TheShutterFollowsTheCameraAndCancelsACountdown)
{
    ASSERT_NO_FATAL_FAILURE(startParty());
    app_->tether().setCountdown(3);
    showShoot();
    auto *shutter = keyed<KioskShutterButton>(QStringLiteral("event-shutter"));
    ASSERT_TRUE(shutter);
    EXPECT_TRUE(shutter->isEnabled());
    EXPECT_EQ(shutter->accessibleName(), "Shoot");

    click("event-shutter");
    ASSERT_TRUE(app_->shutter().countdown());
    EXPECT_TRUE(shown("event-countdown"));
    EXPECT_TRUE(shutter->counting());

    // The camera goes away while counting down: a press still cancels.
    host_.sendStatus("waiting");
    ASSERT_TRUE(processEventsUntil([&] { return app_->camera().status() == CameraStatus::waiting; }));
    drainEvents();
    EXPECT_TRUE(shutter->isEnabled());
    EXPECT_TRUE(shown("event-live"));
    click("event-shutter");
    EXPECT_FALSE(app_->shutter().countdown());
    EXPECT_FALSE(shown("event-countdown"));

    // Without a countdown and without a camera there is nothing to press.
    EXPECT_FALSE(shutter->isEnabled());
    EXPECT_FALSE(shutter->live());
}

TEST_F(EventShootScreenTest, ThePrintsLeftFollowTheLimit)
{
    EventSetup limited;
    limited.printLimit = 5;
    ASSERT_NO_FATAL_FAILURE(startParty(limited, 2, 5));
    showShoot();
    EXPECT_EQ(textOf("event-prints-left"), "0 prints left");
    EXPECT_FALSE(keyed("event-open-print")->isEnabled());
    click("event-shot-1");
    EXPECT_EQ(textOf("event-view-print"), "No prints left");
    EXPECT_FALSE(keyed("event-view-print")->isEnabled());
}

TEST_F(EventShootScreenTest, WithoutALimitThePrintsMadeShowAndPrintPhotosOpensThePrintStep)
{
    ASSERT_NO_FATAL_FAILURE(startParty({}, 2, 3));
    showShoot();
    EXPECT_EQ(textOf("event-prints-left"), "3 printed");
    ASSERT_TRUE(keyed("event-open-print")->isEnabled());
    click("event-open-print");
    EXPECT_EQ(controller().step(), EventStep::print);
    ASSERT_EQ(controller().picks().size(), 1);
    EXPECT_EQ(controller().picks().first(), controller().shots().last());
}

TEST_F(EventShootScreenTest, ThePrintingChipWinsOverAnEarlierFailureWhichReturnsAfterwards)
{
    ASSERT_NO_FATAL_FAILURE(startParty({}, 1));
    showShoot();
    EXPECT_FALSE(shown("event-printing"));
    EXPECT_FALSE(shown("event-print-failed"));

    picker_->confirm = false;
    controller().openPrint();
    controller().printNow();
    ASSERT_TRUE(processEventsUntil([&] { return controller().printing() == 0; }, 60000));
    drainEvents();
    EXPECT_TRUE(shown("event-print-failed"));
    EXPECT_EQ(textOf("event-print-failed-text"), "Print failed. Ask the staff.");

    picker_->hold = true;
    controller().openPrint();
    controller().printNow();
    drainEvents();
    ASSERT_EQ(controller().printing(), 1);
    EXPECT_TRUE(shown("event-printing"));
    EXPECT_EQ(textOf("event-printing-text"), "Printing 1…");
    EXPECT_FALSE(shown("event-print-failed"));

    ASSERT_TRUE(processEventsUntil([&] { return picker_->printDialogs.size() == 2; }, 60000));
    EXPECT_TRUE(shown("event-printing"));
    EXPECT_FALSE(shown("event-print-failed"));
    picker_->hold = false;
    picker_->release();
    ASSERT_TRUE(processEventsUntil([&] { return controller().printing() == 0; }, 60000));
    drainEvents();
    EXPECT_FALSE(shown("event-printing"));
    EXPECT_TRUE(shown("event-print-failed"));
    controller().clearFailed();
    EXPECT_FALSE(shown("event-print-failed"));
}

TEST_F(EventShootScreenTest, TheShotViewTellsTheUploadStateThatCounts)
{
    struct Case {
        const char *name;
        bool styling;
        bool edited;
        UploadState file;
        UploadState copy;
        const char *text;
    };
    const Case cases[] = {
        {"file done", false, false, UploadState::done, UploadState::failed, "This photo is on Drive."},
        {"file uploading", false, false, UploadState::uploading, UploadState::done, "This photo is uploading…"},
        {"file failed", false, false, UploadState::failed, UploadState::done, "Upload failed, retrying soon."},
        {"file none", false, false, UploadState::none, UploadState::done, "This photo is waiting to upload."},
        {"edited: the copy counts", false, true, UploadState::done, UploadState::failed,
         "Upload failed, retrying soon."},
        {"styling waits", true, true, UploadState::done, UploadState::done, "This photo is waiting to upload."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Photo photo;
        photo.path = QStringLiteral("/party/DSC_0001.jpg");
        if (c.edited)
            photo.adjustments.exposure = 0.5;
        ASSERT_EQ(photo.isEdited(), c.edited);
        QString askedKey;
        ShotProgress progress{
            .stateOf = [&](const QString &) { return c.file; },
            .editedStateOf =
                [&](const QString &, const QString &key) {
                    askedKey = key;
                    return c.copy;
                },
            .progress = [] { return 0.0; },
            .editedKey = [](const Photo &) { return QStringLiteral("copy-key"); },
            .styling = [&](const Photo &) { return c.styling; },
        };
        EXPECT_EQ(viewedUploadText(viewedUploadState(progress, photo)), QString::fromUtf8(c.text));
        EXPECT_EQ(askedKey, c.edited && !c.styling ? "copy-key" : "");
    }
}

TEST_F(EventShootScreenTest, TheLogoLongPressRunsTheStaffActionAndTheStyleButtonOpensTheSheet)
{
    ASSERT_NO_FATAL_FAILURE(startParty({}, 1));
    showShoot();
    QWidget *logo = keyed("kiosk-logo");
    ASSERT_TRUE(logo);
    const QPoint at = onScreenCentre(*canvas_, *logo);
    QTest::mousePress(canvas_->viewport(), Qt::LeftButton, {}, at);
    clock_.advance(std::chrono::milliseconds(2000));
    drainEvents();
    QTest::mouseRelease(canvas_->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(staffAsked_, 1);

    EXPECT_EQ(keyed("event-style-open")->accessibleName(), "Filters & edits");
    click("event-style-open");
    EXPECT_TRUE(controller().styleOpen());
    EXPECT_TRUE(shown("kiosk-style-panel") || keyed("kiosk-style-apply"));
}

TEST_F(EventShootScreenTest, EveryTextIsTranslated)
{
    ASSERT_NO_FATAL_FAILURE(startParty({}, 2));
    for (const bool viewing : {false, true}) {
        SCOPED_TRACE(viewing);
        if (viewing)
            controller().view(controller().shots().first());
        const QStringList left = untranslatedTexts(
            [&] {
                auto screen = std::make_unique<EventShootScreen>(
                    controller(), [] {}, *small_, *large_);
                ui::applyTheme(*screen, darkLook().theme);
                return screen;
            },
            {QStringLiteral("Mai's 30th")});
        EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();
    }
}

} // namespace
} // namespace lumivare::testing
