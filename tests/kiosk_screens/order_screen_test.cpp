// The order screen over the kiosk controller and the fake backend: the booking card's rows, the
// greeting, and the start and back buttons while a start runs and after one fails.

#include "kiosk/controls/kiosk_buttons.h"
#include "kiosk/screens/kiosk_clamped_text.h"
#include "kiosk/screens/kiosk_order_screen.h"
#include "screen_rig.h"

#include <QFontMetricsF>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace lumivare::testing {
namespace {

using Rows = std::vector<std::pair<QString, QString>>;

class OrderScreenTest : public ScreenRig {
protected:
    // The booking of the PIN, coded "LV-" and the PIN, on the order screen.
    void toOrder(const QString &pin, const std::function<void(FakeStudioBackend::Order &)> &shape = {})
    {
        // The booking is a reference into the fake backend, so shaping it has to happen before the
        // PIN is entered; the controller then looks up the finished booking.
        FakeStudioBackend::Order &order = addOrder(pin, QStringLiteral("LV-") + pin);
        if (shape)
            shape(order);
        // An assertion that fails here leaves only this helper, and the calling test runs on.
        ASSERT_EQ(await(kiosk().enterPin(pin)), std::nullopt);
        ASSERT_EQ(kiosk().step(), KioskStep::order);
        drainEvents();
    }

    OnlineOrderScreen *showScreen(QSize window = {1280, 800})
    {
        auto *screen = new OnlineOrderScreen(kiosk(), [this] { ++staffCalls_; });
        show(screen, window);
        return screen;
    }

    // The booking card's shown rows, top to bottom.
    Rows rows() const
    {
        Rows shown;
        // Rows come in the order the widget tree yields them and are not sorted by position.
        // Hidden facts are left out, so a row the booking has no value for must be missing from
        // the result.
        for (KioskFact *fact : canvas_->content()->findChildren<KioskFact *>())
            if (fact->isVisibleTo(canvas_->content()))
                shown.emplace_back(fact->label(), fact->value());
        return shown;
    }

    KioskButton *button(const QString &key) const { return keyed<KioskButton>(key); }

    // Counts how often the screen's staff callback ran. Each test gets a new fixture, so it starts
    // at zero.
    int staffCalls_ = 0;
};

TEST(KioskClampedText, WrapsToAtMostItsLinesAndEndsTheLastInAnEllipsisWhenMoreIsLeft)
{
    KioskClampedText text(2);
    ui::TextStyle style;
    style.size = 20;
    text.setTextStyle(style);
    const QFontMetricsF metrics(style.font());
    // The width is measured from the font in use, so the breaks hold on any machine: "Nguyen Thi"
    // fits with 2 pixels to spare, and the next word has to wrap.
    const qreal width = metrics.horizontalAdvance(QStringLiteral("Nguyen Thi")) + 2;
    struct Case {
        const char *text;
        QStringList lines;
    };
    // One line, exactly two lines, then too much for two. In the last case the whole remainder
    // "Minh Anh Tran!" is cut to the width, not only the words that would have fitted on line two.
    const Case cases[] = {
        {"Lan!", {"Lan!"}},
        {"Nguyen Thi Lan!", {"Nguyen Thi", "Lan!"}},
        {"Nguyen Thi Minh Anh Tran!", {"Nguyen Thi", metrics.elidedText("Minh Anh Tran!", Qt::ElideRight, width)}},
    };
    std::vector<int> heights;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        text.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(text.linesFor(width), c.lines);
        // The cast drops the fraction, and the 2 spare pixels above make sure the first line still
        // fits at the whole-number width.
        heights.push_back(text.heightForWidth(int(width)));
    }
    // Two lines need more room than one, and a cut text no more than two.
    EXPECT_GT(heights[1], heights[0]);
    EXPECT_EQ(heights[2], heights[1]);
    EXPECT_TRUE(text.linesFor(width).last().endsWith(QChar(0x2026)));
}

TEST_F(OrderScreenTest, TheCardShowsTheBookingsRowsAndTheGreetingFitsTheBooking)
{
    // A shape sets only the fields its case is about; the others keep what addOrder gave them,
    // which is where greetings such as "Lan Nguyen!" come from.
    struct Case {
        const char *name;
        std::function<void(FakeStudioBackend::Order &, const QDateTime &now)> shape;
        QString greeting;
        QString intro;
        QString start;
        Rows rows;
    };
    const QString running = QStringLiteral("Your session is still running. Continue where you left off.");
    const QString fresh =
        QStringLiteral("Check your booking on the right. The clock starts when you tap Start shooting.");
    const std::vector<Case> cases = {
        {"a running session with 4:05 left",
         [](FakeStudioBackend::Order &order, const QDateTime &now) {
             order.status = QStringLiteral("shooting");
             // 245 seconds are 4 minutes and 5 seconds, which the card shows as "04:05 left".
             order.endsAt = now.addSecs(245);
             order.packageName = QStringLiteral("Couple 30");
             order.camera = QStringLiteral("Sony A7 IV");
             order.picks = 10;
             order.prints = 4;
             order.people = 2;
             // The amount is grouped in threes with dots, so 1234567 reads "1.234.567 ₫"; 999 in
             // the last case needs no dot.
             order.total = 1234567;
         },
         "Lan Nguyen!", running, "Continue shooting",
         Rows{{"Package", "Couple 30"},
              {"Camera", "Sony A7 IV"},
              {"Shooting time", "04:05 left"},
              {"Photos to pick", "10 photos"},
              {"Prints", "4 photos"},
              {"People", "2"},
              {"Paid", "1.234.567 ₫"}}},
        {"a running session whose end has passed",
         [](FakeStudioBackend::Order &order, const QDateTime &now) {
             order.status = QStringLiteral("shooting");
             // One second past the end there is no time left to show, so the row falls back to the
             // booked 30 minutes. The status is still "shooting", so the intro and the button stay
             // those of a running session.
             order.endsAt = now.addSecs(-1);
             order.minutes = 30;
         },
         "Lan Nguyen!", running, "Continue shooting",
         Rows{{"Shooting time", "30 minutes"}, {"Prints", "0 photos"}, {"People", "1"}}},
        {"a new booking with no picks, no total, no package and no camera, for a name of spaces",
         [](FakeStudioBackend::Order &order, const QDateTime &) {
             // A name of spaces counts as no name and gives the general greeting.
             order.customerName = QStringLiteral("   ");
             order.minutes = 10;
             order.prints = 2;
             // A total of zero drops the "Paid" row, whereas a count of zero prints is still shown
             // as "0 photos" in other cases.
             order.total = 0;
         },
         "Welcome!", fresh, "Start shooting",
         Rows{{"Shooting time", "10 minutes"}, {"Prints", "2 photos"}, {"People", "1"}}},
        {"a new booking with a package but no camera, trimmed name",
         [](FakeStudioBackend::Order &order, const QDateTime &) {
             // The spaces around the name must not reach the greeting, which reads "Minh!".
             order.customerName = QStringLiteral("  Minh ");
             order.packageName = QStringLiteral("Solo 15");
             order.minutes = 15;
             order.total = 999;
         },
         "Minh!", fresh, "Start shooting",
         Rows{{"Package", "Solo 15"},
              {"Shooting time", "15 minutes"},
              {"Prints", "0 photos"},
              {"People", "1"},
              {"Paid", "999 ₫"}}},
    };
    int pin = 2000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the booking the previous round left open, so that the next PIN is entered from a
        // clean start.
        kiosk().cancelPreview();
        // The increment happens here, so the first round uses 2001 for both the code "LV-2001" and
        // the PIN passed to toOrder below.
        const QString code = QStringLiteral("LV-%1").arg(++pin);
        // Read once, so that the end times a shape sets are counted from the moment just before
        // the PIN is entered.
        const QDateTime now = clock_.now();
        toOrder(QString::number(pin), [&](FakeStudioBackend::Order &order) { c.shape(order, now); });
        showScreen();
        auto *name = keyed<KioskClampedText>(QStringLiteral("kiosk-order-name"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), c.greeting);
        // The intro is looked up by its text among the visible labels, so the wrong intro or a
        // hidden one fails.
        bool introFound = false;
        for (QLabel *label : canvas_->content()->findChildren<QLabel *>())
            introFound = introFound || (label->text() == c.intro && label->isVisibleTo(canvas_->content()));
        EXPECT_TRUE(introFound) << c.intro.toStdString();
        EXPECT_TRUE(shown(QStringLiteral("kiosk-remote-hint")));
        Rows expected{{"Order", code}};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        // Comparing whole lists checks the order of the rows too, and fails on a row that should
        // have been left out.
        EXPECT_EQ(rows(), expected);
        EXPECT_EQ(textOf(QStringLiteral("kiosk-order-code")), code);
        EXPECT_EQ(button(QStringLiteral("kiosk-order-start"))->text(), c.start);
        EXPECT_FALSE(shown(QStringLiteral("kiosk-order-error")));
    }
}

TEST_F(OrderScreenTest, WhileTheStartRunsBothButtonsRestAndAFailedStartShowsWhyAndFreesThem)
{
    toOrder(QStringLiteral("1357"));
    showScreen();
    const QString refusal = QStringLiteral("This booking has been used already.");
    // The refusal is scripted before the tap and its head is held back, which keeps the start in
    // progress until releaseHeads() and gives the test time to look at the buttons.
    backend_.script("POST", "/kiosk/redeem", HttpReply::error(409, refusal).heldHead());

    clickInCanvas(*canvas_, QStringLiteral("kiosk-order-start"));
    // Waiting for busy alone could look too early; the held head shows that the request has
    // reached the backend.
    ASSERT_TRUE(processEventsUntil([this] { return kiosk().busy() && backend_.heldHeads() == 1; }));
    drainEvents();
    KioskButton *start = button(QStringLiteral("kiosk-order-start"));
    KioskButton *back = button(QStringLiteral("kiosk-order-back"));
    EXPECT_EQ(start->text(), "Starting…");
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(back->isEnabled());
    // A tap on the resting back button must do nothing, or the guest would leave the order while
    // its start is still running.
    clickInCanvas(*canvas_, QStringLiteral("kiosk-order-back"));
    EXPECT_EQ(kiosk().step(), KioskStep::order);

    backend_.releaseHeads();
    ASSERT_TRUE(processEventsUntil([this] { return !kiosk().busy(); }));
    drainEvents();
    EXPECT_EQ(kiosk().step(), KioskStep::order);
    // The same buttons, refreshed in place.
    EXPECT_EQ(button(QStringLiteral("kiosk-order-start")), start);
    EXPECT_TRUE(shown(QStringLiteral("kiosk-order-error")));
    EXPECT_EQ(textOf(QStringLiteral("kiosk-order-error")), refusal);
    // The pointers taken during the start are used again here, which is valid because the check
    // above showed that the button was not replaced.
    EXPECT_EQ(start->text(), "Start shooting");
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(back->isEnabled());

    clickInCanvas(*canvas_, QStringLiteral("kiosk-order-back"));
    drainEvents();
    EXPECT_EQ(kiosk().step(), KioskStep::welcome);
    // Without a booking the screen shows nothing.
    EXPECT_FALSE(shown(QStringLiteral("kiosk-order-name")));
    EXPECT_FALSE(shown(QStringLiteral("kiosk-order-start")));
}

TEST_F(OrderScreenTest, AGoodStartLeavesTheOrderStep)
{
    toOrder(QStringLiteral("8642"));
    showScreen();
    clickInCanvas(*canvas_, QStringLiteral("kiosk-order-start"));
    // Only leaving the order step is awaited; which step follows is left open.
    ASSERT_TRUE(processEventsUntil([this] { return kiosk().step() != KioskStep::order; }, 20000));
    EXPECT_TRUE(kiosk().onlineOrder());
    // One tap must redeem the booking exactly once.
    EXPECT_EQ(backend_.countOf("POST", "/kiosk/redeem"), 1);
}

TEST_F(OrderScreenTest, TheLanguageAndTheOrientationAreFollowedAndTheLogosLongPressOpensStaffAccess)
{
    toOrder(QStringLiteral("9753"));
    OnlineOrderScreen *screen = showScreen({1080, 1920});
    KioskButton *start = button(QStringLiteral("kiosk-order-start"));
    ASSERT_TRUE(start);
    // A button narrower than its size hint would have its text cut in the portrait window.
    EXPECT_GE(start->width(), start->sizeHint().width());

    l10n::Language::instance().set(l10n::AppLanguage::vi);
    drainEvents();
    // The language change must put new text on the existing button. The rows below are read afresh
    // and show that the card follows too.
    EXPECT_EQ(button(QStringLiteral("kiosk-order-start")), start);
    EXPECT_EQ(start->text(), "Bắt đầu chụp");
    EXPECT_EQ(rows().front().first, "Đơn");

    longPress(QStringLiteral("kiosk-logo"));
    EXPECT_EQ(staffCalls_, 1);
    // A plain tap on the same spot after the long press: the count stays at 1, so only the long
    // press has called staff.
    QTest::mouseClick(canvas_->viewport(), Qt::LeftButton, {},
                      onScreenCentre(*canvas_, *keyed(QStringLiteral("kiosk-logo"))));
    drainEvents();
    EXPECT_EQ(staffCalls_, 1);
    EXPECT_EQ(screen->objectName(), "kiosk-order-screen");
}

} // namespace
} // namespace lumivare::testing
