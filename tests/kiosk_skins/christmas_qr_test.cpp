// The Christmas QR screen through the design canvas on the kiosk controller over the fake
// backend, with the upload figure and the countdown text it shares with the other skins.

#include "cloud/account/upload_report.h"
#include "kiosk/skins/christmas_qr_screen.h"
#include "kiosk/skins/kiosk_code_entry.h"
#include "kiosk/skins/polaroid.h"
#include "support/untranslated_texts.h"
#include "ui/widgets/qr_view.h"
#include "xmas_screen_rig.h"

namespace lumivare::testing {
namespace {

// With a booking the figure comes from its upload counts, without one from the number of shots.
TEST(KioskUploadFigure, ReadsAllOnlyWhenEveryCountedFileIsUp)
{
    struct Case {
        const char *name;
        std::optional<UploadCounts> counts;
        qint64 shots;
        const char *figure;
        qint64 photos;
    };
    // The first count is the total and the second the files that are up: 8, 5, 2, 1 reads "5 / 8".
    // Three shots do not matter when the booking counts eight files. A total of zero reads "0 / 0"
    // and not "All 0", and without a booking two shots read "0 / 2".
    const Case cases[] = {
        {"all eight up", UploadCounts{8, 8, 0, 0}, 3, "All 8", 8},
        {"five of eight", UploadCounts{8, 5, 2, 1}, 8, "5 / 8", 8},
        {"twelve of twelve", UploadCounts{12, 12, 0, 0}, 12, "All 12", 12},
        {"failures are not up", UploadCounts{4, 3, 0, 1}, 4, "3 / 4", 4},
        {"a booking with no files yet", UploadCounts{}, 2, "0 / 0", 0},
        {"no booking, no shots", std::nullopt, 0, "0 / 0", 0},
        {"no booking, two shots", std::nullopt, 2, "0 / 2", 2},
    };
    // The word "All" is part of the figure, so the language has to be fixed.
    l10n::Language::instance().set(l10n::AppLanguage::en);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const KioskUploadFigure figure = KioskUploadFigure::of(c.counts, c.shots);
        EXPECT_EQ(figure.text(), QString::fromLatin1(c.figure));
        EXPECT_EQ(figure.photos, c.photos);
    }
}

TEST(KioskCountdownText, RoundsTheTimeLeftUpToWholeSeconds)
{
    struct Case {
        Milliseconds left;
        const char *text;
    };
    // Rounding up means that 00:00 appears when the time is really over: 1 ms still shows 00:01,
    // and 4200 ms shows 00:05.
    for (const Case c : {Case{Milliseconds(4200), "00:05"}, Case{Milliseconds(60000), "01:00"},
                         Case{Milliseconds(0), "00:00"}, Case{Milliseconds(1), "00:01"}}) {
        SCOPED_TRACE(c.left.count());
        EXPECT_EQ(kioskCountdownText(c.left), QString::fromLatin1(c.text));
    }
}

// Opens the screen either on a redeemed booking, by calling toQr first, or on a kiosk without one.
class ChristmasQr : public XmasScreenRig {
protected:
    // A booking whose time is over when it is redeemed, so that it goes straight to the QR step.
    OnlineOrder toQr()
    {
        // A reference to the backend's own order, so the changes below must be made before the PIN
        // is entered.
        FakeStudioBackend::Order &order = addOrder(QStringLiteral("4321"), QStringLiteral("lv-4321"));
        order.endsAt = clock_.now().addSecs(-60);
        // This is where the countdown's 01:00 in the test below comes from.
        order.qrSeconds = 60;
        EXPECT_EQ(await(kiosk().enterPin(QStringLiteral("4321"))), std::nullopt);
        await(kiosk().startOnlineSession());
        EXPECT_EQ(kiosk().step(), KioskStep::qr);
        // The checks above do not stop the helper, so a missing order becomes an empty one here
        // instead of an access to an empty optional. The caller notices it by the empty address.
        return kiosk().onlineOrder().value_or(OnlineOrder{});
    }

    ChristmasQrScreen *open(QSize window = {1280, 800}, const QString &studio = QStringLiteral("Maple Studio"))
    {
        // The staff callback just counts, so a test can tell one call from none or two.
        screen_ = new ChristmasQrScreen(kiosk(), [this] { ++staffCalls_; });
        showXmas(screen_, window, studio);
        return screen_;
    }

    ChristmasQrScreen *screen_ = nullptr;
    int staffCalls_ = 0;
};

TEST_F(ChristmasQr, ShowsTheBookingsCodeQrAndUploadsAndCountsDown)
{
    const OnlineOrder order = toQr();
    ASSERT_FALSE(order.orderUrl.isEmpty());
    open();
    EXPECT_EQ(textOf("kiosk-online-code"), QStringLiteral("SESSION CODE #lv-4321")) << "the code as given";
    ASSERT_TRUE(shown("kiosk-online-qr"));
    // The cast also proves that the widget under this key is a QR view and not some placeholder.
    auto *qr = dynamic_cast<ui::QrView *>(keyed(QStringLiteral("kiosk-online-qr")));
    ASSERT_TRUE(qr);
    EXPECT_EQ(qr->text(), order.orderUrl);
    EXPECT_TRUE(qr->hasCode());
    // The logo has no text of its own and the rig answers with a marker. The lettering sits in its
    // children, where the next line reads it, with the studio's name in capitals.
    EXPECT_EQ(textOf("kiosk-logo"), QStringLiteral("<no label kiosk-logo>"));
    EXPECT_EQ(textsUnder("kiosk-logo"), QStringLiteral("MAPLE STUDIO · SELFBOOTH"));

    // One tracked file that is not up yet makes the booking's counts one in total and none up,
    // which both figures below show.
    app_->uploads().track(order.id, home_.filePath(QStringLiteral("DSC_0001.jpg")));
    drainEvents();
    EXPECT_EQ(textOf("kiosk-qr-uploads"), QStringLiteral("0 / 1"));
    EXPECT_EQ(textOf("kiosk-qr-taken"), QStringLiteral("1 photos"));

    EXPECT_EQ(textOf("kiosk-qr-countdown"), QStringLiteral("01:00"));
    // 60 s less 30.5 s leaves 29.5 s, which is rounded up to 00:30.
    advance(Milliseconds(30500));
    drainEvents();
    ASSERT_EQ(kiosk().step(), KioskStep::qr);
    EXPECT_EQ(textOf("kiosk-qr-countdown"), QStringLiteral("00:30")) << "the ticks move it without a rebuild";

    // The staff entry hangs on a long press of the logo. It reports once and leaves the step
    // alone, so the done button can still be tested after it.
    longPress(QStringLiteral("kiosk-logo"));
    drainEvents();
    EXPECT_EQ(staffCalls_, 1);
    click("kiosk-qr-done");
    EXPECT_EQ(kiosk().step(), KioskStep::welcome);
}

TEST_F(ChristmasQr, WithoutABookingThereIsNoQrNoCodeAndNoPhotoCard)
{
    // A studio name of blanks counts as none, so the logo falls back to its standard lettering.
    open(QSize(1280, 800), QStringLiteral("  "));
    ASSERT_FALSE(kiosk().onlineOrder());
    EXPECT_FALSE(shown("kiosk-online-qr"));
    EXPECT_FALSE(shown("kiosk-online-code"));
    EXPECT_EQ(textOf("kiosk-qr-uploads"), QStringLiteral("0 / 0"));
    EXPECT_TRUE(canvas_->content()->findChildren<Polaroid *>().isEmpty());
    EXPECT_EQ(textsUnder("kiosk-logo"), QStringLiteral("LUMIVARE · SELFBOOTH"));
}

TEST_F(ChristmasQr, EveryTextIsTranslatedButTheLooksOwnLettering)
{
    // Redeems a booking first, so that the texts shown just with a booking are looked at too.
    toQr();
    // The helper gets a way to build the screen, not a finished one. The listed texts are the ones
    // allowed to stay the same in both languages.
    const QStringList left =
        untranslatedTexts([this] { return std::make_unique<ChristmasQrScreen>(kiosk(), [] {}); },
                          {QStringLiteral("Merry Christmas!"), QStringLiteral("LUMIVARE · SELFBOOTH"),
                           QStringLiteral("VI"), QStringLiteral("EN")},
                          QSize(1280, 800));
    EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString();
}

} // namespace
} // namespace lumivare::testing
