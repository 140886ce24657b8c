// A dialog as a modal overlay route: reported as a popup, dismissed by a press on the scrim or by
// Escape but not by a press on its card, its task ending when it goes, and no dialog at all for a
// screen outside a route stack.
#include "platform/usage.h"
#include "support/event_loop.h"
#include "support/scoped_environment.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace lumivare;
using namespace lumivare::testing;
using namespace lumivare::ui;

namespace {

// Drives modal overlays on a real route stack and follows three things: the depth of the stack,
// the views waiting in the usage queue, and a flag set when the dialog's task ends. The fixture
// shows an 800 by 600 stack with one root widget, and show() puts a small dialog on it from a
// detached coroutine. Tests then close the dialog by mouse, key, back navigation or destruction of
// the stack. Since the task may end only after the event loop has run, those tests poll the flag
// instead of reading it at once.
class ModalOverlayTest : public ::testing::Test {
protected:
    ModalOverlayTest()
    {
        applyTheme(*qApp, buildTheme(Brightness::light, false));
        // Automated runs record nothing; this queue records for the test and sends nowhere.
        ScopedEnvironment automated("LUMIVARE_AUTOMATED", std::nullopt);
        // Has to be built while the environment override above is in scope, which lasts only until
        // the constructor ends. The route stack gets a plain pointer to this queue, so the queue
        // comes first.
        usage_ = std::make_unique<Usage>(clock_, QUrl());
        usage_->setRootScreenName(QStringLiteral("home"));
        routes_ = std::make_unique<RouteStack>(nullptr, usage_.get());
        root_ = new QWidget;
        routes_->setRoot(root_);
        routes_->resize(800, 600);
        routes_->show();
        drainEvents();
    }
    // The stack goes first, and draining then lets tasks and deletions it set off finish while the
    // usage queue and the clock still exist. Style sheet and palette belong to the whole
    // application, so they are cleared to keep this theme out of later tests.
    ~ModalOverlayTest() override
    {
        routes_.reset();
        drainEvents();
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }

    // Names of the waiting "view" events in the order they were queued; events of other types are
    // left out.
    QStringList views() const
    {
        QStringList names;
        for (const UsageEvent &event : usage_->waiting())
            if (event.type == "view")
                names << event.page;
        return names;
    }

    // A dialog of one line, shown on the root; the flag says when its task has ended.
    ModalOverlay *show(bool &ended)
    {
        auto *overlay = new ModalOverlay(QSize(560, 720));
        overlay->column()->addWidget(new QLabel(QStringLiteral("A short dialog"), overlay->card()));
        // The coroutine takes its values as parameters, not captures: parameters are kept in the
        // coroutine frame, while the lambda object itself is gone after this statement. The flag
        // is held by reference, so the caller's bool must outlive the task. The returned task is
        // dropped and the coroutine runs on by itself.
        [](QWidget *screen, ModalOverlay *shown, bool &done) -> QCoro::Task<> {
            co_await showModal(screen, shown);
            done = true;
        }(root_, overlay, ended);
        drainEvents();
        return overlay;
    }

    ManualClock clock_;
    // Declared before routes_, which points to it, so that members destroyed in reverse order take
    // the stack down first.
    std::unique_ptr<Usage> usage_;
    std::unique_ptr<RouteStack> routes_;
    QWidget *root_ = nullptr;
};

} // namespace

// The root alone queues no view, so the dialog's "popup" is the first name. Closing the dialog
// then adds "home", the root's name.
TEST_F(ModalOverlayTest, APopupOverTheScreenThatOnlyThePressOutsideItsCardCloses)
{
    bool ended = false;
    ModalOverlay *overlay = show(ended);
    ASSERT_EQ(routes_->top(), overlay);
    EXPECT_TRUE(root_->isVisible());
    EXPECT_EQ(views(), QStringList{"popup"});
    const QRect card = overlay->card()->geometry();
    EXPECT_EQ(card.width(), 560);
    EXPECT_EQ(card.center().x(), overlay->rect().center().x());
    // Of the 560 by 720 given to the overlay the width is used in full, while the height shrinks
    // to the single line of text.
    EXPECT_LT(card.height(), 200) << "as high as its content";

    // Both clicks are sent to the overlay itself, so it is the position that decides. With a
    // 560-wide card centred on 800 pixels the side margins are 120, which puts (5, 5) well outside
    // the card.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, card.center());
    EXPECT_EQ(routes_->depth(), 2);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(routes_->depth(), 1);
    EXPECT_EQ(views(), (QStringList{"popup", "home"}));
    ASSERT_TRUE(processEventsUntil([&] { return ended; }));
}

TEST_F(ModalOverlayTest, EscapeOrTheStackGoingEndsTheTask)
{
    bool ended = false;
    ModalOverlay *overlay = show(ended);
    QTest::keyClick(overlay, Qt::Key_Escape);
    EXPECT_EQ(routes_->depth(), 1);
    ASSERT_TRUE(processEventsUntil([&] { return ended; }));

    ended = false;
    // The returned pointer is not kept, because this overlay goes with the stack on the next line.
    // The waiting task must still come to its end then, or its caller would hang.
    show(ended);
    routes_.reset();
    ASSERT_TRUE(processEventsUntil([&] { return ended; }));
}

// While held, the dialog turns down all three ways out, and back() says so by returning false.
// Releasing it does not close it; a new back() is needed.
TEST_F(ModalOverlayTest, AHeldDialogStaysThroughEscapeTheScrimAndBackUntilReleased)
{
    bool ended = false;
    ModalOverlay *overlay = show(ended);
    overlay->setHeld(true);
    QTest::keyClick(overlay, Qt::Key_Escape);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(routes_->back());
    drainEvents();
    EXPECT_EQ(routes_->depth(), 2);
    EXPECT_FALSE(ended);

    overlay->setHeld(false);
    EXPECT_TRUE(routes_->back());
    EXPECT_EQ(routes_->depth(), 1);
    // Delivers pending deferred deletions right now instead of waiting for control to return to an
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(processEventsUntil([&] { return ended; }));
}

// With no stack to be found, showModal deletes the overlay it was given and finishes without
// suspending. That is why the flag is checked with no event processing in between, and why a
// QPointer watches the overlay.
TEST_F(ModalOverlayTest, AScreenOutsideARouteStackGetsNoDialog)
{
    QWidget loose;
    QPointer<ModalOverlay> overlay = new ModalOverlay(QSize(560, 720));
    bool ended = false;
    [](QWidget *screen, ModalOverlay *shown, bool &done) -> QCoro::Task<> {
        co_await showModal(screen, shown);
        done = true;
    }(&loose, overlay, ended);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(overlay.isNull());
}

namespace {

// A name passed to showModal is reported in place of "popup".
TEST_F(ModalOverlayTest, ANamedSheetReportsItsNameAndStandsOnTheBottomEdge)
{
    auto *overlay = new ModalOverlay(QSize(480, 300));
    overlay->setBottomSheet(true);
    overlay->column()->addWidget(new QLabel(QStringLiteral("A sheet"), overlay->card()));
    bool ended = false;
    [](QWidget *screen, ModalOverlay *shown, bool &done) -> QCoro::Task<> {
        co_await showModal(screen, shown, QStringLiteral("held_reasons"));
        done = true;
    }(root_, overlay, ended);
    drainEvents();

    EXPECT_EQ(views(), QStringList{"held_reasons"});
    const QRect card = overlay->card()->geometry();
    // QRect::bottom() is the last row inside the rectangle, so an overlay 600 high expects 599.
    // The left edge for 480 on 800 pixels is 160.
    EXPECT_EQ(card.bottom(), overlay->height() - 1);
    EXPECT_EQ(card.width(), 480);
    EXPECT_EQ(card.left(), (overlay->width() - 480) / 2);
    overlay->dismiss();
    ASSERT_TRUE(processEventsUntil([&] { return ended; }));
}

} // namespace
