// The order screen (a new booking; a running session whose start failed) and the QR screen (all
// uploaded; some failing; no order) through the design canvas at 1280 x 800 and 1080 x 1920, in
// English and Vietnamese, written as PNG files under the build folder's "screenshots" for a
// person to look at. Both screens exist in the classic look only.

#include "kiosk/controls/kiosk_buttons.h"
#include "kiosk/screens/kiosk_order_screen.h"
#include "kiosk/screens/kiosk_qr_screen.h"
#include "kiosk/screens/kiosk_upload_line.h"
#include "l10n/language.h"
#include "screen_rig.h"

#include <QDir>

#include <functional>

namespace lumivare::testing {
namespace {

class OrderAndQrScreenshots : public ScreenRig {
protected:
    // Shows the screen that make() builds in each language and window and saves its picture.
    void takeEach(const QString &name, const std::function<QWidget *()> &make,
                  const std::function<void()> &prepare = {})
    {
        ASSERT_TRUE(QDir().mkpath(LUMIVARE_SCREENSHOTS_DIR));
        for (const auto &[language, code] :
             {std::pair{l10n::AppLanguage::en, "en"}, std::pair{l10n::AppLanguage::vi, "vi"}}) {
            l10n::Language::instance().set(language);
            for (const QSize window : {QSize(1280, 800), QSize(1080, 1920)}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(name, code).arg(window.width()).toStdString());
                show(make(), window);
                if (prepare)
                    prepare();
                drainEvents(20);
                const QImage image = canvas_->grab().toImage().convertToFormat(QImage::Format_RGB32);
                ASSERT_EQ(image.size(), window);
                const QString file =
                    QStringLiteral("kiosk-%1-%2-%3x%4.png").arg(name, code).arg(window.width()).arg(window.height());
                EXPECT_TRUE(image.save(QDir(LUMIVARE_SCREENSHOTS_DIR).filePath(file))) << file.toStdString();

                // Nothing is squeezed below what it needs, and nothing sticks out of the screen.
                QWidget *content = canvas_->content();
                for (KioskButton *button : content->findChildren<KioskButton *>())
                    EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
                for (QLabel *label : content->findChildren<QLabel *>()) {
                    if (!label->isVisibleTo(content))
                        continue;
                    const QRect placed(label->mapTo(content, QPoint(0, 0)), label->size());
                    EXPECT_TRUE(content->rect().contains(placed)) << label->text().toStdString();
                    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
                }
            }
        }
        l10n::Language::instance().set(l10n::AppLanguage::en);
    }

    OnlineOrderScreen *orderScreen()
    {
        return new OnlineOrderScreen(kiosk(), [] {});
    }
    OnlineQrScreen *qrScreen()
    {
        return new OnlineQrScreen(kiosk(), [] {});
    }
};

TEST_F(OrderAndQrScreenshots, OrderScreen)
{
    FakeStudioBackend::Order &fresh = addOrder(QStringLiteral("1111"), QStringLiteral("LV-1111"), 30);
    fresh.customerName = QStringLiteral("Nguyễn Thị Minh Anh");
    fresh.packageName = QStringLiteral("Couple 30");
    fresh.camera = QStringLiteral("Sony A7 IV");
    fresh.picks = 10;
    fresh.prints = 4;
    fresh.people = 2;
    fresh.total = 1250000;
    ASSERT_EQ(await(kiosk().enterPin(QStringLiteral("1111"))), std::nullopt);
    takeEach(QStringLiteral("order-new"), [this] { return orderScreen(); });

    kiosk().cancelPreview();
    FakeStudioBackend::Order &running = addOrder(QStringLiteral("2222"), QStringLiteral("LV-2222"), 20);
    running.status = QStringLiteral("shooting");
    running.endsAt = clock_.now().addSecs(245);
    running.packageName = QStringLiteral("Solo 20");
    running.prints = 2;
    ASSERT_EQ(await(kiosk().enterPin(QStringLiteral("2222"))), std::nullopt);
    backend_.script("POST", "/kiosk/redeem",
                    HttpReply::error(409, QStringLiteral("This booking has been used already.")));
    await(kiosk().startOnlineSession());
    ASSERT_TRUE(kiosk().startError());
    takeEach(QStringLiteral("order-running-error"), [this] { return orderScreen(); });
}

TEST_F(OrderAndQrScreenshots, QrScreen)
{
    FakeStudioBackend::Order &order = addOrder(QStringLiteral("3333"), QStringLiteral("LV-3333"));
    order.endsAt = clock_.now().addSecs(-60);
    ASSERT_EQ(await(kiosk().enterPin(QStringLiteral("3333"))), std::nullopt);
    await(kiosk().startOnlineSession());
    ASSERT_EQ(kiosk().step(), KioskStep::qr);
    advance(Milliseconds(17500));

    // The counts as the report gives them once the queue has come that far.
    for (const auto &[name, counts] : {std::pair{QStringLiteral("qr-all-uploaded"), UploadCounts{12, 12, 0, 0}},
                                       std::pair{QStringLiteral("qr-some-failing"), UploadCounts{12, 7, 4, 1}}}) {
        const UploadCounts shown = counts;
        takeEach(
            name, [this] { return qrScreen(); },
            [this, shown] { keyed<KioskUploadLine>(QStringLiteral("kiosk-qr-uploads"))->setCounts(shown); });
    }

    kiosk().reset();
    takeEach(QStringLiteral("qr-no-order"), [this] { return qrScreen(); });
}

} // namespace
} // namespace lumivare::testing
