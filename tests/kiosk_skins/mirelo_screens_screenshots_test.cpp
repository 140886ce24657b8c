// The Mirelo welcome and QR screens for a person to look at, in each state that changes what they
// show, at three window sizes in English and Vietnamese, written as PNG files under the build
// folder's "screenshots".

#include "cloud/account/kiosk_account.h"
#include "cloud/account/upload_report.h"
#include "cloud/drive/drive_uploader.h"
#include "cloud/online_orders.h"
#include "kiosk/skins/kiosk_code_entry.h"
#include "kiosk/skins/mirelo_qr_screen.h"
#include "kiosk/skins/mirelo_welcome_screen.h"
#include "mirelo_screen_rig.h"

#include <QDir>

namespace lumivare::testing {
namespace {

class MireloScreenshots : public MireloScreenRig {
protected:
    // Writes the canvas at every size in both languages.
    void shoot(const QString &name)
    {
        shootAtSizes(LUMIVARE_SCREENSHOTS_DIR, name, {{1280, 800}, {1920, 1080}, {1024, 768}});
    }

    void typeCode(const QString &digits)
    {
        for (const QChar digit : digits)
            press(Qt::Key_0 + digit.digitValue(), Qt::NoModifier, QString(digit));
        // The boxes' change is over.
        clock_.advance(Milliseconds(200));
        drainEvents();
    }

    OnlineOrder toQr()
    {
        FakeStudioBackend::Order &order = addOrder(QStringLiteral("4321"), QStringLiteral("LV-4321"));
        order.endsAt = clock_.now().addSecs(-60);
        // Time enough for the uploads; the countdown reads the same in every picture.
        order.qrSeconds = 600;
        EXPECT_EQ(await(kiosk().enterPin(QStringLiteral("4321"))), std::nullopt);
        await(kiosk().startOnlineSession());
        EXPECT_EQ(kiosk().step(), KioskStep::qr);
        return kiosk().onlineOrder().value_or(OnlineOrder{});
    }

    // Twelve photos of the booking, the first `sent` of them up on Drive.
    void photos(const OnlineOrder &order, int sent)
    {
        ASSERT_TRUE(kiosk().sessionFolder());
        // The finished session has given its folder back already; these photos come after it.
        app_->drive().setRoute(*kiosk().sessionFolder(), OnlineOrders::driveTarget(order));
        for (int i = 1; i <= 12; ++i) {
            const QString path = writeJpeg(
                QDir(*kiosk().sessionFolder()).filePath(QStringLiteral("DSC_%1.jpg").arg(i, 4, 10, QChar(u'0'))));
            app_->uploads().track(order.id, path);
            if (i <= sent)
                app_->drive().enqueue(path);
        }
        ASSERT_TRUE(advanceUntil(clock_, [&] { return app_->uploads().countsOf(order.id).uploaded == sent; }));
        drainEvents();
    }
};

TEST_F(MireloScreenshots, Welcome)
{
    auto *screen = new MireloWelcomeScreen(kiosk(), [] {});
    showMirelo(screen);
    clock_.advance(Milliseconds(200));
    drainEvents();
    shoot(QStringLiteral("mirelo-welcome-empty"));
    typeCode(QStringLiteral("407"));
    shoot(QStringLiteral("mirelo-welcome-three-digits"));

    backend_.script("POST", "/kiosk/lookup", HttpReply::error(404, "No booking has this code.").heldHead());
    typeCode(QStringLiteral("123"));
    press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    ASSERT_TRUE(processEventsUntil([this] { return backend_.heldHeads() == 1; }));
    clock_.advance(Milliseconds(200));
    drainEvents();
    shoot(QStringLiteral("mirelo-welcome-busy"));
    backend_.releaseHeads();
    ASSERT_TRUE(processEventsUntil([screen] { return screen->entry().error().has_value(); }));
    clock_.advance(KioskCodeEntry::kShake);
    drainEvents();
    shoot(QStringLiteral("mirelo-welcome-error"));

    app_->account().keyRejected();
    drainEvents();
    shoot(QStringLiteral("mirelo-welcome-account-problem"));
}

TEST_F(MireloScreenshots, Qr)
{
    showMirelo(new MireloQrScreen(kiosk(), [] {}));
    shoot(QStringLiteral("mirelo-qr-no-order"));
    canvas_.reset();
    drainEvents();

    const OnlineOrder order = toQr();
    ASSERT_NO_FATAL_FAILURE(photos(order, 7));
    showMirelo(new MireloQrScreen(kiosk(), [] {}));
    shoot(QStringLiteral("mirelo-qr-some-uploaded"));
    for (int i = 8; i <= 12; ++i)
        app_->drive().enqueue(
            QDir(*kiosk().sessionFolder()).filePath(QStringLiteral("DSC_%1.jpg").arg(i, 4, 10, QChar(u'0'))));
    ASSERT_TRUE(advanceUntil(clock_, [&] { return app_->uploads().countsOf(order.id).uploaded == 12; }));
    drainEvents();
    shoot(QStringLiteral("mirelo-qr-all-uploaded"));
}

} // namespace
} // namespace lumivare::testing
