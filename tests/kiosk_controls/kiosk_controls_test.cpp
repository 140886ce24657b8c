// The shared controls of the kiosk's customer screens: the portrait rule and the layout that
// follows it, the buttons and their lift, the step header, the PIN pad and dots, the countdown
// and the logo's long press, each on the design canvas of a look.
#include "base/manual_clock.h"
#include "control_page.h"
#include "kiosk/controls/kiosk_buttons.h"
#include "kiosk/controls/kiosk_countdown.h"
#include "kiosk/controls/kiosk_header.h"
#include "kiosk/controls/kiosk_layout.h"
#include "kiosk/controls/kiosk_lift.h"
#include "kiosk/controls/kiosk_logo.h"
#include "kiosk/controls/kiosk_side_panel.h"
#include "kiosk/controls/pin_pad.h"
#include "kiosk/session/kiosk_step.h"
#include "l10n/language.h"
#include "platform_ui/tap_tracker.h"
#include "support/canvas_clicks.h"
#include "ui/theme/studio_theme.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <limits>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// Drives the shared kiosk widgets on a ControlPage and checks them through their getters, the
// pixels of page.picture() and mouse events sent to the canvas. A test builds the page, sizes and
// shows its widget and, where layout or clicks matter, drains the event loop before it measures.
// Expected sizes and colours come from the look's skin, so several tests repeat over a framed look
// and a flat one. The UI language is process-wide state: the environment sets English before the
// tests, which the header's step texts rely on, and resets it afterwards.
class English : public ::testing::Environment {
public:
    void SetUp() override { l10n::Language::instance().set(l10n::AppLanguage::en); }
    void TearDown() override { l10n::Language::instance().resetForTesting(); }
};
// The variable makes the registration run during static initialisation, before the tests start.
// GoogleTest takes ownership of the environment and deletes it, so it must not be deleted here.
const auto *const kEnglish = ::testing::AddGlobalTestEnvironment(new English);

TEST(KioskPortrait, HeightAboveOnePointOneTimesTheWidthIsPortrait)
{
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    // For a width of 1000 the limit is 1.1 x 1000 = 1100: a height of exactly 1100 is still
    // landscape and 1101 is portrait. A side that is not a number makes the comparison false,
    // which gives landscape.
    const struct {
        QSizeF size;
        bool portrait;
    } cases[] = {
        {{1000, 1100}, false}, {{1000, 1101}, true}, {{1080, 1920}, true},
        {{1280, 800}, false},  {{nan, 1500}, false}, {{1000, nan}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kioskPortrait(c.size), c.portrait) << c.size.width() << " x " << c.size.height();
}

TEST(KioskLayout, BuildsTheArrangementOfItsSpaceAndRebuildsOnlyWhenItCrossesTheRule)
{
    ControlPage page;
    int landscapes = 0;
    int portraits = 0;
    // The landscape builder comes first, the portrait builder second. Both return a new widget, so
    // the counters tell a rebuild from a plain resize.
    auto *layout = new KioskLayout(
        [&](QWidget *) {
            ++landscapes;
            return new QWidget;
        },
        [&](QWidget *) {
            ++portraits;
            return new QWidget;
        },
        page.page);
    layout->resize(1000, 800);
    layout->show();
    // Events are drained after a resize so that any work left to the event loop is done before the
    // counters are read.
    drainEvents();
    EXPECT_FALSE(layout->portrait());
    layout->resize(1000, 1100); // still landscape: nothing is rebuilt
    drainEvents();
    EXPECT_EQ(landscapes, 1);
    layout->resize(1000, 1101);
    drainEvents();
    EXPECT_TRUE(layout->portrait());
    EXPECT_EQ(portraits, 1);
    // Crossing back builds the landscape arrangement afresh instead of reusing the first one, so
    // its count goes to 2 while portraits stays at 1.
    layout->resize(1000, 800);
    drainEvents();
    EXPECT_EQ(landscapes, 2);
    EXPECT_EQ(portraits, 1);
}

TEST(KioskButtons, PrimaryLabelSizeFollowsTheHeightAndDisabledUsesTheSoftAccent)
{
    ControlPage page(lookById(QStringLiteral("mirelo")));
    // The label is 28 from a height of 88 upwards and 24 below it: 87.9 already drops to 24, and
    // 120 grows no further than 28.
    const struct {
        qreal height;
        qreal textSize;
    } cases[] = {{88, 28}, {87.9, 24}, {120, 28}, {64, 24}};
    for (const auto &c : cases) {
        // The button lives on the stack although page.page is its parent. It is destroyed before
        // the page and leaves the parent's child list then, so it is not deleted twice.
        KioskPrimaryButton button({.label = QStringLiteral("Start"), .onPressed = [] {}, .height = c.height},
                                  page.page);
        EXPECT_EQ(button.labelStyle().size, c.textSize) << c.height;
        EXPECT_EQ(button.labelStyle().weight, 700);
        // At least the height, not exactly: under this framed look the widget also keeps room for
        // the shadow below the face.
        EXPECT_GE(button.sizeHint().height(), c.height);
    }

    const KioskSkin skin = lookById(QStringLiteral("mirelo")).skin;
    const ui::StudioColors &colors = ui::StudioTheme::colors(page.page);
    // No onPressed is passed, and that alone leaves the button disabled, as the isEnabled() check
    // shows.
    auto *off = new KioskPrimaryButton({.label = QStringLiteral("Start"), .height = 88}, page.page);
    off->resize(off->sizeHint());
    off->show();
    EXPECT_FALSE(off->isEnabled());
    const QImage image = page.picture(*off);
    // The face's fill just inside its left edge, clear of the label and the rounded corner.
    EXPECT_EQ(QColor(image.pixel(8, image.height() / 2)), *skin.softAccent);
    EXPECT_EQ(off->labelStyle().color, colors.textMuted);
}

TEST(KioskButtons, AFramedSkinLiftsBothButtonsOnAHardInkShadowAndOnlyTheFaceTakesClicks)
{
    // The first look has a framed skin and the second a flat one, so both branches on skin.framed
    // below are taken.
    for (const QString &id : {QStringLiteral("mirelo"), QStringLiteral("classic")}) {
        SCOPED_TRACE(id.toStdString());
        ControlPage page(lookById(id));
        const KioskSkin skin = lookById(id).skin;
        int presses = 0;
        auto *column = new QVBoxLayout(page.page);
        auto *primary = new KioskPrimaryButton({.label = QStringLiteral("Go"), .onPressed = [&] { ++presses; }});
        auto *secondary = new KioskSecondaryButton({.label = QStringLiteral("Back"), .onPressed = [&] { ++presses; }});
        // The object names are the keys by which clickInCanvas() finds the buttons further down.
        primary->setObjectName(QStringLiteral("primary"));
        secondary->setObjectName(QStringLiteral("secondary"));
        // With an alignment the layout gives a button its size hint instead of stretching it, so
        // the picture holds just the face and any room for the shadow.
        column->addWidget(primary, 0, Qt::AlignCenter);
        column->addWidget(secondary, 0, Qt::AlignCenter);
        drainEvents();
        // The casts give the list a single element type; the two pointer types differ and could
        // not be deduced together.
        for (KioskButton *button : {static_cast<KioskButton *>(primary), static_cast<KioskButton *>(secondary)}) {
            const QImage image = page.picture(*button);
            const qreal lift = 0.8 * skin.shadowOffset.x();
            // A point in the strip that the face leaves free on the right, halfway down the
            // shadow. With an offset of 5 the lift is 4, so a picture 92 high is probed at y = 4 +
            // 88 / 2 = 48.
            const QPoint corner(image.width() - 2, int(lift + (image.height() - lift) / 2));
            if (skin.framed) {
                // The shadow, 0.8 x the skin's offset, shows right of the face in ink.
                EXPECT_EQ(QColor(image.pixel(corner)), *skin.ink);
                // Picture and widget share their coordinates, so the click lands on the very pixel
                // whose ink was just checked.
                QTest::mouseClick(button, Qt::LeftButton, {}, corner);
                EXPECT_EQ(presses, 0) << "a click on the shadow pressed the button";
            } else if (button == primary) {
                // No room is kept for a shadow: the face reaches the right edge.
                EXPECT_EQ(QColor(image.pixel(image.width() - 3, image.height() / 2)),
                          ui::StudioTheme::colors(page.page).accent);
            }
        }
        // The faces are clicked after the loop, because presses must still be 0 when the second
        // button's shadow is tried.
        clickInCanvas(page.canvas, QStringLiteral("primary"));
        clickInCanvas(page.canvas, QStringLiteral("secondary"));
        EXPECT_EQ(presses, 2);

        // The secondary outline: ink under a framed skin, else the line colour.
        const QImage outlined = page.picture(*secondary);
        // The shadow falls to the lower right and the face starts at y = 0, so the middle of the
        // top row lies on the outline in both looks.
        const QColor edge(outlined.pixel(outlined.width() / 2, 0));
        EXPECT_EQ(edge, skin.framed ? *skin.ink : ui::StudioTheme::colors(page.page).line);
    }
}

TEST(KioskLift, LaysItsHardShadowUnderTheChildOnlyUnderAFramedSkin)
{
    for (const QString &id : {QStringLiteral("mirelo"), QStringLiteral("classic")}) {
        SCOPED_TRACE(id.toStdString());
        ControlPage page(lookById(id));
        const KioskSkin skin = lookById(id).skin;
        auto *child = new QWidget;
        child->setFixedSize(100, 40);
        // The 0 is the corner radius of the shadow. With a rounded one the far corner pixel tested
        // below would not be ink.
        auto *lift = new KioskLift(child, 0, page.page);
        lift->move(50, 50);
        lift->resize(lift->sizeHint());
        lift->show();
        // An offset of (5, 5) becomes (4, 4), which makes the lift 104 x 44; a zero offset leaves
        // it at the child's 100 x 40.
        const QPoint offset = (skin.shadowOffset * 0.8).toPoint();
        EXPECT_EQ(lift->size(), QSize(100, 40) + QSize(offset.x(), offset.y()));
        const QImage image = page.picture(*lift);
        if (skin.framed) {
            // Radius 0 was given: the shadow's far corner is square and in ink.
            EXPECT_EQ(QColor(image.pixel(lift->width() - 1, lift->height() - 1)), *skin.ink);
            // The shadow is moved down as well as right, so the strip beside the child's top edge
            // stays bare and shows the page.
            EXPECT_EQ(QColor(image.pixel(lift->width() - 1, 0)), ui::StudioTheme::of(page.page).pageBackground);
        }
    }
}

TEST(KioskSidePanel, CentresItsChildOnThePanelColourWithinItsPadding)
{
    ControlPage page;
    auto *child = new QWidget;
    child->setFixedSize(200, 100);
    auto *panel = new KioskSidePanel(500, child, page.page);
    panel->setGeometry(0, 0, 500, 700);
    panel->show();
    drainEvents();
    EXPECT_EQ(panel->width(), 500);
    // Centred both ways: (500 - 200) / 2 = 150 and (700 - 100) / 2 = 300.
    EXPECT_EQ(child->geometry(), QRect(150, 300, 200, 100));
    EXPECT_EQ(QColor(page.picture(*panel).pixel(2, 2)), ui::StudioTheme::colors(page.page).panel);

    // A child wider than the room inside the padding keeps the padding clear.
    auto *wide = new QWidget;
    wide->setMinimumWidth(10);
    // An expanding width takes all the room offered, so this child's edges show where the padding
    // begins.
    wide->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *second = new KioskSidePanel(500, wide, page.page);
    second->setGeometry(0, 0, 500, 700);
    second->show();
    drainEvents();
    EXPECT_GE(wide->geometry().left(), KioskSidePanel::kPadding);
    // QRect::right() is left + width - 1, so a child that fills the room exactly ends one pixel
    // inside this limit.
    EXPECT_LE(wide->geometry().right(), 500 - KioskSidePanel::kPadding);
}

TEST(KioskHeader, MarksTheStepOfTheStageAndWritesTheClock)
{
    ControlPage page;
    auto *header = new KioskHeader(KioskHeaderState{}, page.page);
    header->resize(1280, KioskHeader::kHeight);
    header->show();
    // One header goes through the cases in order, so marks must also be cleared: shooting has to
    // unmark the step that style marked, and qr has to unmark both.
    const struct {
        KioskStep step;
        bool first;
        bool second;
    } cases[] = {
        {KioskStep::welcome, false, false}, {KioskStep::order, false, false}, {KioskStep::style, true, false},
        {KioskStep::shooting, false, true}, {KioskStep::qr, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(kioskStepName(c.step).toStdString());
        header->setState({kioskStepStage(c.step), 65s});
        drainEvents();
        EXPECT_EQ(header->step(0)->isMarked(), c.first);
        EXPECT_EQ(header->step(1)->isMarked(), c.second);
        EXPECT_EQ(header->step(0)->textFont().weight(), c.first ? QFont::Bold : QFont::Normal);
        EXPECT_EQ(header->step(1)->textFont().weight(), c.second ? QFont::Bold : QFont::Normal);
    }
    EXPECT_EQ(header->step(0)->text(), QStringLiteral("1 Choose a style"));
    EXPECT_EQ(header->step(1)->text(), QStringLiteral("2 Shoot"));
    // The 65 seconds of the last case, as minutes and seconds padded to two digits.
    EXPECT_EQ(header->clockLabel()->text(), QStringLiteral("01:05"));
    // Minutes are not carried into hours, so two hours and five minutes read 125:00.
    EXPECT_EQ(KioskHeader::clock(125min), QStringLiteral("125:00"));
    EXPECT_EQ(header->height(), KioskHeader::kHeight);
}

TEST(PinPad, DisabledCallsNothingAndEveryTapReportsDigit)
{
    ControlPage page;
    // One list records all three callbacks, so it shows their order as well as which of them ran.
    QStringList calls;
    auto *pad = new PinPad([&](const QString &digit) { calls << digit; }, [&] { calls << QStringLiteral("clear"); },
                           [&] { calls << QStringLiteral("back"); }, 88, true, page.page);
    pad->resize(pad->sizeHint());
    pad->show();
    drainEvents();

    QStringList taps;
    // The tracker has to exist before the clicks it is to record.
    TapTracker tracker([&](const QString &label) { taps << label; });
    for (const char *key : {"pin-3", "pin-0", "pin-clear", "pin-back"})
        clickInCanvas(page.canvas, QString::fromLatin1(key));
    EXPECT_EQ(calls, (QStringList{"3", "0", "clear", "back"}));
    // Clear and back report the same label as the digits, so the recorded taps do not tell which
    // key was pressed.
    EXPECT_EQ(taps, (QStringList{"digit", "digit", "digit", "digit"}));

    // The log is emptied first, so anything in it afterwards came from the disabled keys.
    calls.clear();
    pad->setKeysEnabled(false);
    for (const char *key : {"pin-1", "pin-9", "pin-clear", "pin-back"})
        clickInCanvas(page.canvas, QString::fromLatin1(key));
    EXPECT_TRUE(calls.isEmpty()) << calls.join(',').toStdString();
}

TEST(PinPad, KeysKeepTheirShapeAtAnyWidth)
{
    ControlPage page;
    auto *pad = new PinPad({}, {}, {}, 90, true, page.page);
    pad->show();
    for (const int width : {384, 600}) {
        // The pad sits in no layout here, so its height for the new width has to be asked for and
        // set by hand.
        pad->resize(width, pad->heightForWidth(width));
        // Three keys and two gaps share the width. The key height grows in proportion: a cell as
        // wide as kKeyWidth is 90 high, one twice as wide 180. The tolerance of 1 allows for
        // rounding to whole pixels.
        const qreal cell = (width - 2 * PinPad::kGap) / 3.0;
        for (PinKey *key : pad->keys())
            EXPECT_NEAR(key->height(), cell * 90 / PinPad::kKeyWidth, 1) << key->objectName().toStdString();
        EXPECT_LE(pad->keys().back()->geometry().bottom(), pad->height());
    }
    // Read after the resize to 600, the text is still 0.4 x 90 = 36: it follows the key height
    // passed in, not the width of the last layout.
    EXPECT_EQ(pad->keys().front()->textSize(), 0.4 * 90);
}

TEST(PinDots, ShowsLengthDotsWithTheFilledOnesInTheAccent)
{
    ControlPage page;
    const QColor accent = ui::StudioTheme::colors(page.page).accent;
    // Dots are 22 wide with gaps of 14, so four take 88 + 42 = 130 and six take 132 + 70 = 202. A
    // filled count above the length is cut to it (9 of 4 shows 4), and a length of 0 shows
    // nothing.
    const struct {
        int length;
        int filled;
        int shownFilled;
        int width;
    } cases[] = {{4, 2, 2, 4 * 22 + 3 * 14}, {4, 9, 4, 4 * 22 + 3 * 14}, {0, 3, 0, 0}, {6, 0, 0, 6 * 22 + 5 * 14}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " " + std::to_string(c.filled));
        PinDots dots(c.length, c.filled, page.page);
        EXPECT_EQ(dots.sizeHint().width(), c.width);
        EXPECT_EQ(dots.filledShown(), c.shownFilled);
        // A row without dots has no width, so there is no picture to sample.
        if (c.length == 0)
            continue;
        dots.resize(dots.sizeHint());
        dots.show();
        const QImage image = page.picture(dots);
        for (int i = 0; i < c.length; ++i) {
            // A dot and its gap take 22 + 14 = 36, and the centre is 11 into the dot: dot 2 is
            // sampled at x = 83.
            const QColor centre(image.pixel(i * 36 + 11, 11));
            // Comparing the two truths checks both directions: a filled dot must have the accent,
            // an empty one must not.
            EXPECT_EQ(centre == accent, i < c.shownFilled) << "dot " << i;
        }
    }
}

TEST(KioskCountdown, TheSkinChoosesTheCircle)
{
    // The bauble's circle is 0.8 x 128 = 102.4 across, while the number is a share of the full 128
    // in all three looks: 56.32, 71.68 and 74.24.
    const struct {
        const char *look;
        KioskCountdown::Look shown;
        qreal across;
        qreal numberSize;
    } cases[] = {
        {"christmas", KioskCountdown::Look::bauble, 102.4, 0.44 * 128},
        {"mirelo", KioskCountdown::Look::framed, 128, 0.56 * 128},
        {"classic", KioskCountdown::Look::plain, 128, 0.58 * 128},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.look);
        ControlPage page(lookById(QString::fromLatin1(c.look)));
        auto *countdown = new KioskCountdown(3, KioskCountdown::kSize, page.page);
        countdown->resize(countdown->sizeHint());
        countdown->show();
        EXPECT_EQ(countdown->look(), c.shown);
        EXPECT_DOUBLE_EQ(countdown->circle().width(), c.across);
        EXPECT_DOUBLE_EQ(countdown->numberSize(), c.numberSize);
        // In the corner of the circle's box the page shows; just inside its edge the circle does.
        const QImage image = page.picture(*countdown);
        const QRectF circle = countdown->circle();
        const QRgb background = ui::StudioTheme::of(page.page).pageBackground.rgb();
        // For a circle 128 across, this point lies about 61 x 1.41 = 86 from the centre, well
        // outside the radius of 64; the next two lie 62 away, just inside it.
        EXPECT_EQ(image.pixel(int(circle.left()) + 3, int(circle.top()) + 3), background);
        EXPECT_NE(image.pixel(int(circle.left()) + 2, int(circle.center().y())), background);
        EXPECT_NE(image.pixel(int(circle.center().x()), int(circle.top()) + 2), background);
    }
}

TEST(KioskLogo, ALongPressThroughTheCanvasCallsTheActionATapDoesNot)
{
    ControlPage page;
    // Time moves on this clock by advance() alone, so the hold is tested to the millisecond
    // without waiting.
    ManualClock clock;
    int calls = 0;
    auto *logo = new KioskLogo([&] { ++calls; }, KioskLogo::kSize, page.page, clock);
    logo->move(40, 40);
    logo->resize(logo->sizeHint());
    logo->show();
    drainEvents();
    // The interval is read from the platform's style hints, so the test holds whatever the setting
    // is.
    const Milliseconds hold(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    QWidget *found = keyedInCanvas(page.canvas, QStringLiteral("kiosk-logo"));
    ASSERT_EQ(found, logo);
    // A point of the canvas viewport, not of the logo: the presses take the way through the canvas
    // that a customer's touch takes.
    const QPoint at = onScreenCentre(page.canvas, *logo);

    // A tap, then the hold time passing: nothing.
    QTest::mousePress(page.canvas.viewport(), Qt::LeftButton, {}, at);
    // Released at half the hold time. The longer wait that follows would expose a hold that the
    // release did not cancel.
    clock.advance(hold / 2);
    QTest::mouseRelease(page.canvas.viewport(), Qt::LeftButton, {}, at);
    clock.advance(hold * 2);
    drainEvents();
    EXPECT_EQ(calls, 0);

    // Held: the action once the hold time has passed, not before.
    QTest::mousePress(page.canvas.viewport(), Qt::LeftButton, {}, at);
    clock.advance(hold - 1ms);
    drainEvents();
    EXPECT_EQ(calls, 0);
    // This brings the press to exactly the hold time, which already counts as held.
    clock.advance(1ms);
    drainEvents();
    EXPECT_EQ(calls, 1);
    QTest::mouseRelease(page.canvas.viewport(), Qt::LeftButton, {}, at);
    // More time and the release add no second call: one press gives one action.
    clock.advance(hold * 2);
    drainEvents();
    EXPECT_EQ(calls, 1);

    // A press that moves farther than the drag distance is no long press.
    QTest::mousePress(page.canvas.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseMove(page.canvas.viewport(), at + QPoint(QApplication::startDragDistance() + 4, 0));
    clock.advance(hold * 2);
    drainEvents();
    QTest::mouseRelease(page.canvas.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(calls, 1);

    // The action may take the logo away (the screen changes under it).
    QPointer<KioskLogo> gone = logo;
    // The lambda reads gone when the hold ends, not now, so it deletes whichever logo the pointer
    // names by then: the new one, set two lines below.
    auto *replaced = new KioskLogo([&] { delete gone.data(); }, KioskLogo::kSize, page.page, clock);
    // The first logo must go before the press, since both would lie at the same place. Its
    // deletion clears gone, which is then pointed at the replacement.
    delete logo;
    gone = replaced;
    replaced->move(40, 40);
    replaced->resize(replaced->sizeHint());
    replaced->show();
    drainEvents();
    QTest::mousePress(page.canvas.viewport(), Qt::LeftButton, {}, at);
    clock.advance(hold);
    drainEvents();
    // The pointer is null because the logo was destroyed inside its own action; whatever the logo
    // does after calling the action must not touch its members.
    EXPECT_FALSE(gone);
}

} // namespace
