#include "host/main_window.h"
#include "support/event_loop.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace lumivare;

namespace {

bool quitAccepted()
{
    // The request that QCoreApplication::quit sends; refusing it keeps the program running.
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
    return quit.isAccepted();
}

class KioskLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.placeOn(QRect(0, 0, 1280, 775));
        window_.show();
        lumivare::testing::drainEvents();
        geometry_ = window_.geometry();
        flags_ = window_.windowFlags();
    }

    host::MainWindow window_;
    QRect geometry_;
    Qt::WindowFlags flags_;
};

TEST_F(KioskLockTest, LockLockUnlockBringsTheWindowBack)
{
    window_.setKiosk(true);
    lumivare::testing::drainEvents();
    EXPECT_TRUE(window_.isKioskLocked());
    EXPECT_TRUE(window_.isVisible());
    EXPECT_TRUE(window_.isFullScreen());
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window_.geometry(), window_.screen()->geometry());

    window_.setWindowTitle("changed while locked");
    window_.setKiosk(true); // again: nothing, and the first frame stays the one to restore
    window_.setKiosk(false);
    lumivare::testing::drainEvents();
    EXPECT_FALSE(window_.isKioskLocked());
    EXPECT_TRUE(window_.isVisible());
    EXPECT_FALSE(window_.isFullScreen());
    EXPECT_EQ(window_.windowFlags(), flags_);
    EXPECT_EQ(window_.geometry(), geometry_);
    EXPECT_EQ(window_.windowTitle(), "Lumivare");

    window_.setKiosk(false); // unlocking an unlocked window: nothing
    EXPECT_EQ(window_.geometry(), geometry_);
}

TEST_F(KioskLockTest, CloseAndQuitAreRefusedOnlyWhileLocked)
{
    window_.setKiosk(true);
    EXPECT_FALSE(window_.close());
    EXPECT_TRUE(window_.isVisible());
    EXPECT_FALSE(quitAccepted());

    window_.setKiosk(false);
    EXPECT_TRUE(window_.close());
    EXPECT_FALSE(window_.isVisible());
}

} // namespace
