// The kiosk's design canvas: the scale and layout box for each window, controls found by key and
// clicked at their place on screen, what the content's root gives the screens, and dialogs that
// lie inside the canvas.
#include "kiosk/controls/kiosk_canvas.h"
#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/controls/kiosk_studio.h"
#include "kiosk/looks/kiosk_theme.h"
#include "support/canvas_clicks.h"
#include "support/event_loop.h"
#include "ui/widgets/route_stack.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// A screen with a keyed button in each corner region and one in the middle.
QWidget *screenWithButtons()
{
    auto *screen = new QWidget;
    screen->setObjectName(QStringLiteral("kiosk-test-screen"));
    const struct {
        const char *key;
        Qt::Alignment where;
    } buttons[] = {{"kiosk-test-start", Qt::AlignBottom | Qt::AlignRight},
                   {"kiosk-test-back", Qt::AlignTop | Qt::AlignLeft},
                   {"kiosk-test-middle", Qt::AlignCenter}};
    auto *layout = new QGridLayout(screen);
    layout->setContentsMargins(10, 10, 10, 10);
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(b.key), screen);
        button->setObjectName(QString::fromLatin1(b.key));
        button->setFixedSize(160, 64);
        // All three buttons share the one grid cell, and the alignment alone keeps them apart.
        // With the margin of 10, the start button's right and bottom edges lie 10 units from the
        // screen's edges, which the scale test relies on.
        layout->addWidget(button, 0, 0, b.where);
    }
    return screen;
}

// The expected scale is the smaller of width / 1280 and height / 800, and the box is the window
// divided by it. For 1920 x 1080 that is min(1.5, 1.35) = 1.35, so the height limits and the box
// grows wider than 1280. For 800 x 1280 it is min(0.625, 1.6) = 0.625, so the width limits and the
// box grows to 1280 / 0.625 = 2048 high.
TEST(KioskCanvas, ScaleAndLayoutBoxFollowTheLimitingSide)
{
    struct Case {
        QSize window;
        qreal scale;
        QSizeF box;
    };
    const Case cases[] = {
        {{1280, 800}, 1, {1280, 800}},      {{1920, 1080}, 1.35, {1920 / 1.35, 800}}, // about 1422 x 800
        {{800, 1280}, 0.625, {1280, 2048}}, {{2560, 1600}, 2, {1280, 800}},           {{1024, 768}, 0.8, {1280, 960}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width()) + "x" + std::to_string(c.window.height()));
        // The static functions are checked first, then a shown canvas of the same size must arrive
        // at the same numbers.
        EXPECT_DOUBLE_EQ(KioskCanvas::scaleFor(c.window), c.scale);
        EXPECT_NEAR(KioskCanvas::layoutSizeFor(c.window).width(), c.box.width(), 1e-9);
        EXPECT_NEAR(KioskCanvas::layoutSizeFor(c.window).height(), c.box.height(), 1e-9);

        KioskCanvas canvas;
        canvas.routes()->setRoot(screenWithButtons(), {QStringLiteral("kiosk"), RouteKind::page});
        canvas.resize(c.window);
        canvas.show();
        drainEvents();
        EXPECT_DOUBLE_EQ(canvas.scale(), c.scale);
        // Equal factors on both axes mean that the content is scaled without distortion.
        EXPECT_DOUBLE_EQ(canvas.transform().m11(), c.scale);
        EXPECT_DOUBLE_EQ(canvas.transform().m22(), c.scale);
        // The content is laid out in whole units that cover the box, and drawn scaled it fills the window.
        EXPECT_EQ(canvas.content()->size(), QSize(std::ceil(c.box.width() - 1e-6), std::ceil(c.box.height() - 1e-6)));
        EXPECT_EQ(canvas.routes()->size(), canvas.content()->size());
        QWidget *start = canvas.content()->findChild<QWidget *>("kiosk-test-start");
        ASSERT_TRUE(start);
        // Goes from the button's centre to its bottom right corner by half its 160 x 64 size,
        // scaled. At 1.35 the corner should lie 13.5 pixels inside the window, near (1906.5,
        // 1066.5); the tolerance of 2 takes up the cut to whole pixels and the content's rounding
        // up to whole units.
        const QPoint corner = onScreenCentre(canvas, *start) + QPoint(80 * c.scale, 32 * c.scale);
        EXPECT_NEAR(corner.x(), c.window.width() - 10 * c.scale, 2) << "the corner button keeps its place on screen";
        EXPECT_NEAR(corner.y(), c.window.height() - 10 * c.scale, 2);
    }
}

TEST(KioskCanvas, ClicksThroughTheCanvasReachTheKeyedControlAfterThePressIsSeen)
{
    // One window wider and one narrower than the design shape, so the mapping of clicks is tried
    // at a scale above 1 and at one below.
    for (const QSize window : {QSize(1920, 1080), QSize(800, 1280)}) {
        SCOPED_TRACE(std::to_string(window.width()));
        KioskCanvas canvas;
        canvas.routes()->setRoot(screenWithButtons(), {QStringLiteral("kiosk"), RouteKind::page});
        canvas.resize(window);
        canvas.show();
        drainEvents();

        QStringList seen;
        // Both signals append to the same list, so the comparison below checks their order as well
        // as their number: a press must come before the click it leads to, and no other button may
        // answer.
        QObject::connect(&canvas, &KioskCanvas::pressed, [&] { seen << "press"; });
        for (const char *key : {"kiosk-test-start", "kiosk-test-back", "kiosk-test-middle"})
            QObject::connect(canvas.content()->findChild<QPushButton *>(key), &QPushButton::clicked,
                             [&seen, key] { seen << key; });
        // The buttons are clicked in another order than they were connected, so a click that lands
        // on the wrong one shows up in the list.
        clickInCanvas(canvas, QStringLiteral("kiosk-test-start"));
        clickInCanvas(canvas, QStringLiteral("kiosk-test-middle"));
        clickInCanvas(canvas, QStringLiteral("kiosk-test-back"));
        EXPECT_EQ(seen,
                  (QStringList{"press", "kiosk-test-start", "press", "kiosk-test-middle", "press", "kiosk-test-back"}));
    }
}

TEST(KioskCanvas, KeyedControlsAreFoundFromTheWindowThatHoldsTheCanvas)
{
    QWidget window;
    auto *canvas = new KioskCanvas(&window);
    // The canvas is neither sized nor shown here: finding a control by its key must not depend on
    // that.
    canvas->routes()->setRoot(screenWithButtons(), {QStringLiteral("kiosk"), RouteKind::page});
    EXPECT_EQ(window.findChild<QWidget *>("kiosk-test-start"), nullptr) << "proxied widgets are no children";
    QWidget *start = findKeyed(window, QStringLiteral("kiosk-test-start"));
    ASSERT_TRUE(start);
    EXPECT_EQ(start, canvas->content()->findChild<QWidget *>("kiosk-test-start"));
    // The search must also work when it starts at the canvas itself, not just at a window around
    // it.
    EXPECT_EQ(findKeyed(*canvas, QStringLiteral("kiosk-test-back")),
              canvas->content()->findChild<QWidget *>("kiosk-test-back"));
    EXPECT_EQ(findKeyed(window, QStringLiteral("kiosk-test-none")), nullptr);
}

// The look and the studio are set after the screen was added, so they must reach screens that are
// already there. They are read back from a button inside the screen, which was given neither and
// so has to get them from above.
TEST(KioskCanvas, TheContentRootGivesEveryScreenTheLookAndTheStudio)
{
    KioskCanvas canvas;
    QWidget *screen = screenWithButtons();
    canvas.routes()->setRoot(screen, {QStringLiteral("kiosk"), RouteKind::page});
    const KioskTheme &mirelo = KioskTheme::current(QStringLiteral("mirelo"), std::nullopt);
    canvas.setLook(screens(mirelo));
    // The spaces around the name are deliberate: reading it back below must give it trimmed.
    canvas.setStudio(KioskStudio{QStringLiteral(" Hoa ")});
    canvas.resize(1280, 800);
    canvas.show();
    drainEvents();

    QWidget *button = canvas.content()->findChild<QWidget *>("kiosk-test-middle");
    EXPECT_EQ(ui::StudioTheme::colors(button), studioColorsOf(*mirelo.colors));
    EXPECT_EQ(KioskSkinContext::skin(button).family, KioskScreens::mirelo);
    EXPECT_EQ(KioskStudio::of(button), "Hoa");
    EXPECT_EQ(button->font().family(), "MireloSans");
    // The window around the scaled box is in the page colour too.
    const QImage shot = canvas.grab().toImage();
    // At 1280 x 800 the scale is 1, so pixel (2, 2) falls within the screen's margin of 10, where
    // no button covers the background.
    EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(0xFFF0C3CB));
}

TEST(KioskCanvas, DialogsAreOverlaysInsideTheCanvasThatScaleWithIt)
{
    KioskCanvas canvas;
    QWidget *screen = screenWithButtons();
    canvas.routes()->setRoot(screen, {QStringLiteral("kiosk"), RouteKind::page});
    canvas.resize(1920, 1080);
    canvas.show();
    drainEvents();

    auto *dialog = new QWidget;
    auto *ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("kiosk-test-ok"));
    // In design units, with the centre at (200, 140), which is (270, 189) on screen at scale 1.35.
    // The dialog has no layout, so the button stays put when the dialog is stretched over the
    // content. It is also well away from the screen's middle button, so the two clicks below
    // cannot be confused.
    ok->setGeometry(100, 100, 200, 80);
    canvas.routes()->push(dialog, {QString(), RouteKind::popup}, {.overlay = true});
    drainEvents();
    EXPECT_EQ(dialog->size(), canvas.content()->size()) << "the dialog covers the layout box, in design units";
    EXPECT_TRUE(screen->isVisible());
    // The screen stays visible under the overlay but no longer counts as top, while a control
    // nested in the dialog does.
    EXPECT_FALSE(canvas.routes()->isTop(screen));
    EXPECT_TRUE(canvas.routes()->isTop(ok));
    EXPECT_EQ(ui::RouteStack::of(ok), canvas.routes());

    int okClicks = 0;
    int below = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
    QObject::connect(canvas.content()->findChild<QPushButton *>("kiosk-test-middle"), &QPushButton::clicked,
                     [&] { ++below; });
    clickInCanvas(canvas, QStringLiteral("kiosk-test-ok"));
    // A tap where the screen's button lies beneath the dialog does not reach the screen.
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {},
                      onScreenCentre(canvas, *canvas.content()->findChild<QWidget *>("kiosk-test-middle")));
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(below, 0);
    EXPECT_NEAR(onScreenCentre(canvas, *ok).x(), 200 * 1.35, 2);

    // With the dialog gone the same button must answer again, which shows that the dialog, and not
    // a wrong position, kept the earlier tap away.
    canvas.routes()->pop();
    clickInCanvas(canvas, QStringLiteral("kiosk-test-middle"));
    EXPECT_EQ(below, 1);
}

} // namespace
