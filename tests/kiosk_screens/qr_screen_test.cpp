// The QR screen over the kiosk controller and the fake backend, and its upload line on its own:
// which parts show for which counts, the countdown's figure, the screen without an order, and
// where the QR code sits in each orientation.

#include "cloud/account/upload_report.h"
#include "kiosk/screens/kiosk_qr_screen.h"
#include "kiosk/screens/kiosk_upload_line.h"
#include "screen_rig.h"
#include "ui/widgets/qr_view.h"

#include <vector>

namespace lumivare::testing {
namespace {

TEST(KioskUploadLine, ShowsTheAllDoneLineOrTheCountsWithABarByTheCounts)
{
    // The four counts are, in order, photos taken, on Drive, uploading and failed, as the second
    // case's text shows.
    struct Case {
        const char *name;
        UploadCounts counts;
        bool allDone;
        QString text; // the all-done line, else the counts line
        // Empty means the bar must be hidden, as when nothing was taken and there is no share to
        // show. That differs from 0.0, where the bar is shown but empty.
        std::optional<qreal> bar;
    };
    // The line counts as done once at least as many photos are up as were taken, and at least one
    // was taken: 5 up of 3 is done and names 3, while 0 of 0 is not. Otherwise the bar is the
    // share that is up, such as 3 of 4 giving 0.75, and counts of zero uploading or failed are
    // left out of the text.
    const std::vector<Case> cases = {
        {"all twelve up", {12, 12, 0, 0}, true, "All 12 photos are on the page.", std::nullopt},
        {"some up, some going, one failed",
         {12, 7, 4, 1},
         false,
         "12 photos taken  ·  7 on Drive  ·  4 uploading  ·  1 failed, retrying",
         7.0 / 12},
        {"none taken", {0, 0, 0, 0}, false, "0 photos taken  ·  0 on Drive", std::nullopt},
        {"more up than taken", {3, 5, 0, 0}, true, "All 3 photos are on the page.", std::nullopt},
        {"only failures left", {4, 3, 0, 1}, false, "4 photos taken  ·  3 on Drive  ·  1 failed, retrying", 0.75},
        {"nothing up yet", {2, 0, 2, 0}, false, "2 photos taken  ·  0 on Drive  ·  2 uploading", 0.0},
    };
    // The language is shared by the whole program, and this test has no fixture to set it, so it
    // is set before the English texts are compared.
    l10n::Language::instance().set(l10n::AppLanguage::en);
    KioskCanvas canvas;
    canvas.setLook(screens(KioskTheme::builtIn().front()));
    auto *line = new KioskUploadLine;
    canvas.routes()->setRoot(line, {QStringLiteral("kiosk"), RouteKind::page});
    canvas.resize(1280, 800);
    canvas.show();
    // Visibility is judged relative to the line, and a part that does not exist reads as hidden.
    const auto visible = [&](const QString &key) {
        QWidget *part = line->findChild<QWidget *>(key);
        return part && part->isVisibleTo(line);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same line goes through all the cases, so each one also checks that the parts of the
        // case before are switched off again.
        line->setCounts(c.counts);
        drainEvents();
        EXPECT_EQ(visible(QStringLiteral("kiosk-qr-uploads-done")), c.allDone);
        EXPECT_EQ(visible(QStringLiteral("kiosk-qr-uploads-progress")), !c.allDone);
        if (c.allDone) {
            // Labels without text are skipped, so the done part may hold others, but exactly one
            // may carry words.
            const QStringList texts = [&] {
                QStringList found;
                for (QLabel *label :
                     line->findChild<QWidget *>(QStringLiteral("kiosk-qr-uploads-done"))->findChildren<QLabel *>())
                    if (!label->text().isEmpty())
                        found.append(label->text());
                return found;
            }();
            EXPECT_EQ(texts, QStringList{c.text});
            continue;
        }
        // The counts label holds rich text. The document strips the markup, and non-breaking
        // spaces become plain ones to match the texts in the table.
        QTextDocument counts;
        counts.setHtml(line->findChild<QLabel *>(QStringLiteral("kiosk-qr-uploads-counts"))->text());
        EXPECT_EQ(counts.toPlainText().replace(QChar(0xA0), u' '), c.text);
        EXPECT_TRUE(visible(QStringLiteral("kiosk-qr-uploads-later")));
        auto *bar = line->findChild<KioskUploadBar *>();
        EXPECT_EQ(bar->isVisibleTo(line), c.bar.has_value());
        if (c.bar) {
            EXPECT_DOUBLE_EQ(bar->fraction(), *c.bar);
        }
    }
}

// Adds the way to the QR step and the measuring of controls to the shared rig.
class QrScreenTest : public ScreenRig {
protected:
    // A booking whose booked time is over by the time it is redeemed, so that it goes straight
    // to the QR step with a minute to go.
    OnlineOrder toQr()
    {
        FakeStudioBackend::Order &order = addOrder(QStringLiteral("4321"), QStringLiteral("LV-4321"));
        order.endsAt = clock_.now().addSecs(-60);
        order.qrSeconds = 60;
        // EXPECT is used because an ASSERT cannot stand in a method that returns a value.
        EXPECT_EQ(await(kiosk().enterPin(QStringLiteral("4321"))), std::nullopt);
        await(kiosk().startOnlineSession());
        EXPECT_EQ(kiosk().step(), KioskStep::qr);
        // Without an order an empty one comes back, so a caller that needs the order has to check
        // it, as the first test does with its URL.
        return kiosk().onlineOrder().value_or(OnlineOrder{});
    }

    OnlineQrScreen *showScreen(QSize window = {1280, 800})
    {
        auto *screen = new OnlineQrScreen(kiosk(), [this] { ++staffCalls_; });
        show(screen, window);
        return screen;
    }

    QString countdown() const { return textOf(QStringLiteral("kiosk-qr-countdown")); }

    // The control's box in the content's units.
    QRect placed(const QString &key) const
    {
        QWidget *control = keyedInCanvas(*canvas_, key);
        // Positions are in the content's own units, so the expected sizes hold however the canvas
        // scales it. A missing control gives a null box, which no box contains, so the containment
        // checks fail for it.
        return control ? QRect(control->mapTo(canvas_->content(), QPoint(0, 0)), control->size()) : QRect();
    }

    int staffCalls_ = 0;
};

TEST_F(QrScreenTest, ShowsTheOrderItsUploadsAndTheCountdownThatNeverReadsZero)
{
    const OnlineOrder order = toQr();
    ASSERT_FALSE(order.orderUrl.isEmpty());
    OnlineQrScreen *screen = showScreen();
    EXPECT_EQ(textOf(QStringLiteral("kiosk-online-code")), "Order LV-4321");
    ASSERT_TRUE(shown(QStringLiteral("kiosk-online-qr")));
    // The lookup gives a plain widget; the cast also proves that the control with this key really
    // is a QR view.
    auto *qr = dynamic_cast<ui::QrView *>(keyed(QStringLiteral("kiosk-online-qr")));
    ASSERT_TRUE(qr);
    EXPECT_EQ(qr->text(), order.orderUrl);
    EXPECT_TRUE(qr->hasCode());
    ASSERT_TRUE(shown(QStringLiteral("kiosk-qr-uploads")));
    // Before anything is tracked the order's counts are all zero, which makes the single shot
    // below a real change.
    EXPECT_EQ(keyed<KioskUploadLine>(QStringLiteral("kiosk-qr-uploads"))->counts(), UploadCounts{});

    // A shot tracked for the order shows at once, from the report alone.
    app_->uploads().track(order.id, home_.filePath(QStringLiteral("DSC_0001.jpg")));
    drainEvents();
    EXPECT_EQ(keyed<KioskUploadLine>(QStringLiteral("kiosk-qr-uploads"))->counts().shots, 1);

    // Each wait is added to those before it, so the readings are taken 0, 0.1 and 59.8 seconds in.
    // The figure is the whole seconds left plus one: 60 s left reads 61, 59.9 reads 60 and 0.2
    // reads 1.
    struct Moment {
        Milliseconds after;
        const char *reads;
    };
    const Moment moments[] = {
        {Milliseconds(0), "Back to the start in 61 s"},
        {Milliseconds(100), "Back to the start in 60 s"},
        {Milliseconds(59700), "Back to the start in 1 s"},
    };
    for (const Moment &moment : moments) {
        SCOPED_TRACE(moment.reads);
        advance(moment.after);
        // The controller notifies on its ticks; a rebuild between two reads the time afresh.
        screen->refresh();
        drainEvents();
        // The last reading is just before the time runs out; had the controller already gone back
        // to the start, the countdown would prove nothing.
        ASSERT_EQ(kiosk().step(), KioskStep::qr);
        EXPECT_EQ(countdown(), moment.reads);
    }
}

TEST_F(QrScreenTest, WithoutAnOrderOnlyTheTitleTheHintAndTheCountdownRemain)
{
    // No PIN was entered, so the controller is still at the welcome step and the screen is built
    // with no order behind it.
    showScreen();
    ASSERT_EQ(kiosk().step(), KioskStep::welcome);
    EXPECT_FALSE(shown(QStringLiteral("kiosk-online-code")));
    EXPECT_FALSE(shown(QStringLiteral("kiosk-qr-uploads")));
    EXPECT_FALSE(shown(QStringLiteral("kiosk-online-qr")));
    // With no time left to count, the figure still reads 1, not 0.
    EXPECT_EQ(countdown(), "Back to the start in 1 s");
    bool hint = false, title = false;
    for (QLabel *label : canvas_->content()->findChildren<QLabel *>()) {
        // Hidden labels are skipped, so a text that exists but is not shown does not count as
        // found.
        if (!label->isVisibleTo(canvas_->content()))
            continue;
        hint = hint || label->text() == "Scan the code with your phone camera";
        title = title || label->text() == "Scan to download your photos and choose a print frame";
    }
    EXPECT_TRUE(hint);
    EXPECT_TRUE(title);
}

TEST_F(QrScreenTest, TheCodeIs420BesideTheTextsInLandscapeAnd640UnderTheTitleInPortrait)
{
    toQr();
    for (const QSize window : {QSize(1280, 800), QSize(1080, 1920)}) {
        SCOPED_TRACE(window.height());
        // A new screen is built for each window, so each layout is checked from its first showing
        // and not after a resize.
        showScreen(window);
        const QRect code = placed(QStringLiteral("kiosk-online-qr"));
        const QRect countdownBox = placed(QStringLiteral("kiosk-qr-countdown"));
        const QRect content = canvas_->content()->rect();
        EXPECT_TRUE(content.contains(code));
        EXPECT_TRUE(content.contains(countdownBox));
        // 1280 x 800 takes this branch, where the code lies wholly to the right of the countdown;
        // 1080 x 1920 takes the other, where it sits between the logo and the order's code.
        if (window.height() < window.width()) {
            EXPECT_EQ(code.size(), QSize(420, 420));
            EXPECT_GT(code.left(), countdownBox.right());
        } else {
            EXPECT_EQ(code.size(), QSize(640, 640));
            EXPECT_GT(code.top(), placed(QStringLiteral("kiosk-logo")).bottom());
            EXPECT_LT(code.bottom(), placed(QStringLiteral("kiosk-online-code")).top());
        }
    }
}

TEST_F(QrScreenTest, ALongPressOnTheLogoOpensStaffAccessAndATapDoesNot)
{
    toQr();
    showScreen();
    // The tap comes first, while the count is still zero, so a call it caused could not be
    // mistaken for the long press's.
    QTest::mouseClick(canvas_->viewport(), Qt::LeftButton, {},
                      onScreenCentre(*canvas_, *keyed(QStringLiteral("kiosk-logo"))));
    drainEvents();
    EXPECT_EQ(staffCalls_, 0);
    longPress(QStringLiteral("kiosk-logo"));
    EXPECT_EQ(staffCalls_, 1);
}

} // namespace
} // namespace lumivare::testing
