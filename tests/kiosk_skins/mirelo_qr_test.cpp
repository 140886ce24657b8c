// The Mirelo QR screen through the design canvas on the kiosk controller over the fake backend
// and Drive: the booking's code and QR code, how many photos are on the page as the uploads
// arrive, the countdown and its bar, the screen without a booking, the done button, the staff's
// long press and the texts left untranslated.

#include "cloud/account/upload_report.h"
#include "cloud/drive/drive_uploader.h"
#include "cloud/online_orders.h"
#include "kiosk/skins/kiosk_code_entry.h"
#include "kiosk/skins/mirelo_pill.h"
#include "kiosk/skins/mirelo_qr_parts.h"
#include "kiosk/skins/mirelo_qr_screen.h"
#include "mirelo_screen_rig.h"
#include "support/untranslated_texts.h"
#include "ui/widgets/qr_view.h"

#include <QDir>

namespace lumivare::testing {
namespace {

TEST(MireloCountdown, ReadsTheTimeLeftRoundedUpAndTheBarOfTheWholeQrTimeNeverDividingByZero)
{
    struct Case {
        Milliseconds left;
        qint64 qrSeconds;
        const char *reads;
        qreal share;
    };
    const Case cases[] = {
        {Milliseconds(200), 60, "00:01", 0.2 / 60}, {Milliseconds(0), 60, "00:00", 0},
        {Milliseconds(30000), 60, "00:30", 0.5},    {Milliseconds(60000), 60, "01:00", 1},
        {Milliseconds(90000), 60, "01:30", 1},      {Milliseconds(500), 0, "00:01", 0.5},
        {Milliseconds(250), -5, "00:01", 0.25},     {Milliseconds(4000), 0, "00:04", 1},
    };
    for (const Case c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left.count() << " ms of " << c.qrSeconds << " s");
        EXPECT_EQ(kioskCountdownText(c.left), QString::fromLatin1(c.reads));
        EXPECT_DOUBLE_EQ(mireloTimeShare(c.left, c.qrSeconds), c.share);
    }
}

class MireloQr : public MireloScreenRig {
protected:
    // A booking whose time is over when it is redeemed, so that it goes straight to the QR step.
    OnlineOrder toQr(qint64 qrSeconds = 60)
    {
        FakeStudioBackend::Order &order = addOrder(QStringLiteral("4321"), QStringLiteral("LV-4321"));
        order.endsAt = clock_.now().addSecs(-60);
        order.qrSeconds = qrSeconds;
        EXPECT_EQ(await(kiosk().enterPin(QStringLiteral("4321"))), std::nullopt);
        await(kiosk().startOnlineSession());
        EXPECT_EQ(kiosk().step(), KioskStep::qr);
        return kiosk().onlineOrder().value_or(OnlineOrder{});
    }

    // Photos of the session tracked for the booking, the first `sent` of them given to Drive;
    // waits until those are up.
    void photos(const OnlineOrder &order, int taken, int sent)
    {
        ASSERT_TRUE(kiosk().sessionFolder());
        // The finished session has given its folder back already; these photos come after it.
        app_->drive().setRoute(*kiosk().sessionFolder(), OnlineOrders::driveTarget(order));
        for (int i = 1; i <= taken; ++i) {
            const QString path = writeJpeg(
                QDir(*kiosk().sessionFolder()).filePath(QStringLiteral("DSC_%1.jpg").arg(i, 4, 10, QChar(u'0'))));
            app_->uploads().track(order.id, path);
            if (i <= sent)
                app_->drive().enqueue(path);
        }
        // The uploads' waits run on the manual clock.
        ASSERT_TRUE(advanceUntil(clock_, [&] { return app_->uploads().countsOf(order.id).uploaded == sent; }));
        drainEvents();
    }

    MireloQrScreen *open(QSize window = {1280, 800})
    {
        screen_ = new MireloQrScreen(kiosk(), [this] { ++staffCalls_; });
        showMirelo(screen_, window);
        return screen_;
    }

    QString pillText(const QString &key) const
    {
        auto *pill = keyed<MireloPill>(key);
        return pill ? pill->text() : QStringLiteral("<no pill %1>").arg(key);
    }

    MireloQrScreen *screen_ = nullptr;
    int staffCalls_ = 0;
};

TEST_F(MireloQr, ShowsTheBookingsCodeAndQrAndHowManyPhotosAreOnThePage)
{
    // Time enough for the uploads.
    const OnlineOrder order = toQr(3600);
    ASSERT_FALSE(order.orderUrl.isEmpty());
    open();
    EXPECT_EQ(pillText("kiosk-online-code"), QStringLiteral("SESSION CODE: #LV-4321"));
    ASSERT_TRUE(shown("kiosk-online-qr"));
    auto *qr = dynamic_cast<ui::QrView *>(keyed(QStringLiteral("kiosk-online-qr")));
    ASSERT_TRUE(qr);
    EXPECT_EQ(qr->text(), order.orderUrl);
    EXPECT_TRUE(qr->hasCode());
    EXPECT_EQ(textOf("kiosk-qr-uploads"), QStringLiteral("0 / 0")) << "never All 0";
    EXPECT_EQ(textOf("kiosk-qr-taken"), QStringLiteral("0 photos"));

    // The screen follows the upload report without being made again.
    struct Step {
        const char *name;
        int taken;
        int sent;
        const char *figure;
        const char *note;
    };
    const Step steps[] = {
        {"seven of twelve up", 12, 7, "7 / 12", "The rest keep uploading after you leave."},
        {"all twelve up", 12, 12, "All 12", "Every photo is on your page."},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_NO_FATAL_FAILURE(photos(order, step.taken, step.sent));
        EXPECT_EQ(textOf("kiosk-qr-uploads"), QString::fromLatin1(step.figure));
        EXPECT_EQ(textOf("kiosk-qr-taken"), QStringLiteral("12 photos"));
        EXPECT_EQ(textOf("kiosk-qr-uploads-note"), QString::fromLatin1(step.note));
    }
}

TEST_F(MireloQr, CountsDownToTheStartWithTheBarOfTheTimeLeft)
{
    toQr();
    open();
    auto *bar = screen_->findChild<MireloTimeBar *>();
    ASSERT_TRUE(bar);
    struct Moment {
        int at;
        const char *reads;
        qreal share;
    };
    int done = 0;
    for (const Moment moment :
         {Moment{0, "01:00", 1}, Moment{30000, "00:30", 0.5}, Moment{59750, "00:01", 0.25 / 60}}) {
        advance(Milliseconds(moment.at - done));
        done = moment.at;
        drainEvents();
        SCOPED_TRACE(moment.at);
        ASSERT_EQ(kiosk().step(), KioskStep::qr);
        EXPECT_EQ(pillText("kiosk-qr-countdown"), QString::fromLatin1(moment.reads));
        EXPECT_NEAR(bar->share(), moment.share, 1e-6);
    }
}

TEST_F(MireloQr, WithoutABookingThereIsNoCodeAndNoQrAndNothingOnThePage)
{
    open();
    ASSERT_FALSE(kiosk().onlineOrder());
    EXPECT_FALSE(shown("kiosk-online-code"));
    EXPECT_FALSE(shown("kiosk-online-qr"));
    EXPECT_EQ(textOf("kiosk-qr-uploads"), QStringLiteral("0 / 0"));
    EXPECT_EQ(textOf("kiosk-qr-uploads-note"), QStringLiteral("The rest keep uploading after you leave."));
    EXPECT_EQ(pillText("kiosk-qr-countdown"), QStringLiteral("00:00"));
    EXPECT_EQ(screen_->findChild<MireloTimeBar *>()->share(), 0);
    EXPECT_EQ(textOf("kiosk-qr-closing"), QStringLiteral("THANK YOU FOR SHOOTING WITH MIRELO"));
}

TEST_F(MireloQr, HoldingTheWordmarkCallsStaffAndDoneStartsOver)
{
    toQr();
    open();
    longPress(QStringLiteral("kiosk-logo"));
    drainEvents();
    EXPECT_EQ(staffCalls_, 1);
    ASSERT_EQ(kiosk().step(), KioskStep::qr);
    click("kiosk-qr-done");
    EXPECT_EQ(kiosk().step(), KioskStep::welcome);
    EXPECT_FALSE(kiosk().onlineOrder());
}

TEST_F(MireloQr, EveryTextIsTranslatedButTheCreditTheWordmarkAndTheLanguages)
{
    toQr();
    const QStringList left = untranslatedTexts([this] { return std::make_unique<MireloQrScreen>(kiosk(), [] {}); },
                                               {QStringLiteral("POWERED BY"), QStringLiteral("LUMIVARE"),
                                                QStringLiteral("VI"), QStringLiteral("EN"), QStringLiteral("Lumivare")},
                                               QSize(1280, 800));
    EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();
}

} // namespace
} // namespace lumivare::testing
