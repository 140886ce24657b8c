// The window's routes: which route is on top and takes input, the screen views that every push
// and pop reports, and a page that back navigation cannot leave.
#include "platform/usage.h"
#include "support/event_loop.h"
#include "support/scoped_environment.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// Exercises the route stack with real widgets, checking which route is on top, where clicks and
// focus go, and which views reach the usage queue. Each test starts from a shown stack holding
// only a root widget, then pushes routes made by route(), all with the same button and text field.
// Pushed routes belong to the stack: popping takes one off at once but deletes it later through
// the event loop, and a route deleted directly drops out by itself. Tests that check deletion
// deliver the deferred deletions by hand.
class RouteStackTest : public ::testing::Test {
protected:
    RouteStackTest()
    {
        // Automated runs record nothing; this queue records for the test and sends nowhere.
        ScopedEnvironment automated("LUMIVARE_AUTOMATED", std::nullopt);
        // Built while the environment override is in scope, that is, before the constructor ends.
        // The stack below keeps a plain pointer to this queue.
        usage_ = std::make_unique<Usage>(clock_, QUrl());
        usage_->setRootScreenName(QStringLiteral("selfbooth_start"));
        routes_ = std::make_unique<RouteStack>(nullptr, usage_.get());
        root_ = new QWidget;
        routes_->setRoot(root_);
        routes_->resize(640, 400);
        routes_->show();
        drainEvents();
    }

    // The stack is destroyed first and the events this leaves are handled while the usage queue it
    // points to is still there.
    ~RouteStackTest() override
    {
        routes_.reset();
        drainEvents();
    }

    // The pages of the "view" events still waiting, oldest first, so a test can compare the whole
    // sequence of screens.
    QStringList views() const
    {
        QStringList names;
        for (const UsageEvent &event : usage_->waiting())
            if (event.type == "view")
                names << event.page;
        return names;
    }

    // A route with a button and a text field, so that focus and clicks can be followed.
    static QWidget *route(const QString &name)
    {
        // Made without a parent, since push() hands it to the stack.
        auto *widget = new QWidget;
        widget->setObjectName(name);
        auto *button = new QPushButton(QStringLiteral("Go"), widget);
        button->setObjectName(name + "-button");
        // Fixed places instead of a layout: every route has its button centred at (60, 30), so the
        // button of an overlay lies exactly over that of the page below.
        button->setGeometry(10, 10, 100, 40);
        auto *field = new QLineEdit(widget);
        field->setObjectName(name + "-field");
        field->setGeometry(10, 60, 200, 30);
        return widget;
    }

    ManualClock clock_;
    // Must stay above routes_, which points to it: members are destroyed in reverse order.
    std::unique_ptr<Usage> usage_;
    std::unique_ptr<RouteStack> routes_;
    QWidget *root_ = nullptr;
};

// isTop() answers for widgets deep inside a route as well as for the route itself, so a control
// can ask whether it may act.
TEST_F(RouteStackTest, AnOverlayIsTopAndTakesTheInputWhileThePageBelowStaysInSight)
{
    QWidget *kiosk = route(QStringLiteral("kiosk"));
    routes_->push(kiosk, {QStringLiteral("kiosk"), RouteKind::page});
    QWidget *pin = route(QStringLiteral("pin"));
    routes_->push(pin, {QString(), RouteKind::popup}, {.overlay = true});
    drainEvents();

    EXPECT_FALSE(routes_->isTop(kiosk));
    EXPECT_FALSE(routes_->isTop(kiosk->findChild<QWidget *>("kiosk-button")));
    EXPECT_TRUE(routes_->isTop(pin->findChild<QWidget *>("pin-field")));
    EXPECT_FALSE(routes_->isTop(root_));
    EXPECT_TRUE(kiosk->isVisible()) << "an overlay keeps the page below on screen";
    EXPECT_FALSE(root_->isVisible()) << "a page covers what lies below it";
    EXPECT_EQ(RouteStack::of(pin->findChild<QWidget *>("pin-field")), routes_.get());

    // A click where the page's button lies reaches the overlay, never the page below.
    auto *below = kiosk->findChild<QPushButton *>("kiosk-button");
    int clicks = 0;
    QObject::connect(below, &QPushButton::clicked, [&] { ++clicks; });
    // QTest sends a click to the widget it is given, whatever covers it. childAt() therefore picks
    // the widget really lying at that point, as a user's press would. The button's place in the
    // page serves as a place in the stack because the page starts at the stack's corner.
    QTest::mouseClick(routes_->childAt(below->geometry().center()), Qt::LeftButton, {},
                      QPoint(below->width() / 2, below->height() / 2));
    EXPECT_EQ(clicks, 0);

    // The focus goes to the overlay and comes back to where it was on the page.
    routes_->pop();
    auto *field = kiosk->findChild<QLineEdit *>("kiosk-field");
    // The overlay pushed next must take this focus away, and popping it must give it back to the
    // same field, not just to the page.
    field->setFocus();
    routes_->push(route(QStringLiteral("menu")), {QString(), RouteKind::popup}, {.overlay = true});
    EXPECT_FALSE(field->hasFocus());
    routes_->pop();
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(routes_->isTop(field));
}

// Five views come from this sequence: the kiosk, the nameless overlay as "popup", the kiosk again
// after the pop, the settings, and the root under the name given in the fixture. Neither remove()
// nor the refused last pop adds one.
TEST_F(RouteStackTest, PushAndPopReportTheScreenShownRemovalNothing)
{
    routes_->push(route(QStringLiteral("kiosk")), {QStringLiteral("kiosk"), RouteKind::page});
    routes_->push(route(QStringLiteral("pin")), {QString(), RouteKind::popup}, {.overlay = true});
    ASSERT_TRUE(routes_->pop()); // the kiosk is shown again
    QWidget *settings = route(QStringLiteral("settings"));
    routes_->push(settings, {QStringLiteral("settings"), RouteKind::page});
    // Takes the route off without reporting the kiosk that appears again, and leaves the kiosk for
    // the next pop() to close.
    routes_->remove(settings);
    ASSERT_TRUE(routes_->pop()); // back at the root
    EXPECT_FALSE(routes_->pop()) << "the root is never popped";

    EXPECT_EQ(views(), (QStringList{"kiosk", "popup", "kiosk", "settings", "selfbooth_start"}));
    EXPECT_EQ(routes_->depth(), 1);
    EXPECT_TRUE(routes_->isTop(root_));
}

// Runs the same round for four ways of going back: an overlay above a refusing page closes, then
// the page itself stays.
TEST_F(RouteStackTest, BackLeavesARouteUnlessItRefuses)
{
    struct Case {
        const char *how;
        // Receives the route to act on. The key and mouse cases send their event to a child of it,
        // so going back has to work from inside a route's controls; the back() case ignores the
        // argument.
        std::function<void(QWidget *)> goBack;
    };
    const Case cases[] = {
        {"back()", [this](QWidget *) { routes_->back(); }},
        {"Back key", [](QWidget *top) { QTest::keyClick(top->findChild<QLineEdit *>(), Qt::Key_Back); }},
        {"Alt+Left",
         [](QWidget *top) { QTest::keyClick(top->findChild<QLineEdit *>(), Qt::Key_Left, Qt::AltModifier); }},
        {"mouse back button",
         [](QWidget *top) { QTest::mouseClick(top->findChild<QPushButton *>(), Qt::BackButton, {}, QPoint(5, 5)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        QWidget *kiosk = route(QStringLiteral("kiosk"));
        // The refusal belongs to this page alone, so the overlay pushed above it can still be
        // left.
        routes_->push(kiosk, {QStringLiteral("kiosk"), RouteKind::page}, {.refusesBack = true});
        QWidget *prompt = route(QStringLiteral("prompt"));
        routes_->push(prompt, {QString(), RouteKind::popup}, {.overlay = true});
        prompt->findChild<QLineEdit *>()->setFocus();

        c.goBack(prompt);
        EXPECT_TRUE(routes_->isTop(kiosk)) << "the overlay gives way";
        kiosk->findChild<QLineEdit *>()->setFocus();
        // The same gesture again, now on the page. Depth 2 afterwards means the root and the kiosk
        // are both still there.
        c.goBack(kiosk);
        EXPECT_TRUE(routes_->isTop(kiosk)) << "the kiosk page refuses";
        EXPECT_EQ(routes_->depth(), 2);

        // pop() is not bound by refusesBack, which governs back navigation only. It also clears
        // the stack for the next case.
        ASSERT_TRUE(routes_->pop()); // only its own exit closes it
        EXPECT_TRUE(routes_->isTop(root_));
    }
}

TEST_F(RouteStackTest, ARouteDeletedByItsOwnerLeavesTheStack)
{
    QPointer<QWidget> page = route(QStringLiteral("page"));
    routes_->push(page, {QStringLiteral("page"), RouteKind::page});
    // Deleted behind the stack's back, without pop() or remove(). The checks follow with no event
    // processing, so the stack must notice during the deletion itself and show the root again.
    delete page.data();
    EXPECT_EQ(routes_->depth(), 1);
    EXPECT_TRUE(routes_->isTop(root_));
    EXPECT_TRUE(root_->isVisible());
    // A popped route goes once the event loop is back.
    page = route(QStringLiteral("page"));
    routes_->push(page, {QStringLiteral("page"), RouteKind::page});
    routes_->pop();
    EXPECT_FALSE(page.isNull()) << "not while its own handler may still run";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
}

} // namespace

namespace {

TEST_F(RouteStackTest, PopToRootLeavesOnlyTheRootWithOneViewOfIt)
{
    // With only the root there is nothing to close: the result is 0, and no view is queued, as the
    // list checked at the end begins with "editor".
    EXPECT_EQ(routes_->popToRoot(), 0);
    QPointer<QWidget> page = route(QStringLiteral("editor"));
    QPointer<QWidget> sheet = route(QStringLiteral("sheet"));
    routes_->push(page, {QStringLiteral("editor"), RouteKind::page});
    routes_->push(sheet, {QStringLiteral("shortcuts"), RouteKind::popup}, {.overlay = true});
    int changes = 0;
    // Connected after the pushes, so that only changes made by popToRoot() are counted.
    QObject::connect(routes_.get(), &RouteStack::changed, [&] { ++changes; });

    // Returns how many routes were closed. Both go in one step with one signal; popping them
    // singly would also have reported "editor" a second time between "shortcuts" and the root.
    EXPECT_EQ(routes_->popToRoot(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(routes_->depth(), 1);
    EXPECT_TRUE(routes_->isTop(root_));
    EXPECT_TRUE(root_->isVisible());
    EXPECT_EQ(views(), (QStringList{"editor", "shortcuts", "selfbooth_start"}));
    // The closed routes wait for deferred deletion, as after pop(), so the pointers become null
    // only once this has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(sheet.isNull());
}

} // namespace
