#pragma once
// A kiosk session in its shooting step, with the shooting screen shown through the canvas under
// the classic look's shooting theme.

#include "camera/shutter.h"
#include "engine/thumbnails/thumbnail_cache.h"
#include "kiosk/screens/kiosk_shooting_screen.h"
#include "screen_rig.h"

#include <memory>

namespace lumivare::testing {

class ShootingRig : public ScreenRig {
protected:
    void SetUp() override
    {
        ScreenRig::SetUp();
        app_->kiosk().update({.recordVideo = false, .remoteShutter = false, .themeId = QStringLiteral("classic")});
        app_->tether().setCountdown(3);
    }

    void TearDown() override
    {
        canvas_.reset();
        drainEvents();
        small_.reset();
        large_.reset();
        ScreenRig::TearDown();
    }

    void startShooting(const QString &pin = QStringLiteral("5150"))
    {
        addOrder(pin, "LV-" + pin);
        ASSERT_EQ(await(kiosk().enterPin(pin)), std::nullopt);
        if (kiosk().orderPreview())
            await(kiosk().startOnlineSession());
        if (kiosk().step() == KioskStep::style) {
            // The style step shoots a sample first; it must not take the session's shots.
            ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") >= 1; }));
            host_.sendShot(writeJpeg(QDir(*kiosk().sessionFolder()).filePath("DSC_9000.jpg")));
            ASSERT_TRUE(processEventsUntil([&] { return kiosk().sample() != nullptr && !kiosk().sampling(); }));
            await(kiosk().beginShooting());
        }
        ASSERT_EQ(kiosk().step(), KioskStep::shooting);
    }

    ShootingScreen *showShooting(QSize window = {1280, 800}, const QString &lookId = QStringLiteral("classic"))
    {
        auto *screen = new ShootingScreen(kiosk(), *small_, *large_);
        canvas_ = std::make_unique<KioskCanvas>();
        const KioskTheme *look = &KioskTheme::builtIn().front();
        for (const KioskTheme &each : KioskTheme::builtIn())
            if (each.id == lookId)
                look = &each;
        canvas_->setLook(shooting(*look));
        canvas_->routes()->setRoot(screen, {QStringLiteral("kiosk"), RouteKind::page});
        canvas_->resize(window);
        canvas_->show();
        drainEvents();
        return screen;
    }

    void click(const QString &key)
    {
        clickInCanvas(*canvas_, key);
        drainEvents();
    }

    // A tap on the shutter with no countdown whose capture the camera holds, so that the shutter
    // stays busy until releaseCapture.
    void holdCapture()
    {
        app_->tether().setCountdown(0);
        host_.script("capture", CameraAnswer::held());
        click(QStringLiteral("kiosk-shutter"));
        ASSERT_TRUE(processEventsUntil([&] { return host_.heldCount("capture") == 1; }));
        drainEvents();
    }

    void releaseCapture()
    {
        ASSERT_TRUE(host_.release("capture"));
        ASSERT_TRUE(processEventsUntil([&] { return !app_->shutter().busy(); }));
        drainEvents();
    }

    std::unique_ptr<ThumbnailCache> small_ = std::make_unique<ThumbnailCache>();
    std::unique_ptr<ThumbnailCache> large_ = std::make_unique<ThumbnailCache>();
};

} // namespace lumivare::testing
