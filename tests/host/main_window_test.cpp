#include "app/entry.h"
#include "channel/binary_messenger.h"
#include "host/main_window.h"
#include "support/event_loop.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace lumivare;

TEST(MainWindow, FrameIsTheAvailableAreaCappedAndCentred)
{
    struct Case {
        QRect available;
        QRect expected;
    };
    const Case cases[] = {
        {QRect(0, 25, 1280, 775), QRect(0, 25, 1280, 775)},
        {QRect(0, 25, 2560, 1415), QRect(560, 282, 1440, 900)},
        {QRect(1920, 0, 1920, 1080), QRect(2160, 90, 1440, 900)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(host::initialFrame(c.available), c.expected);
}

TEST(MainWindow, OpensTitledWithTheAppsSplash)
{
    channel::MessengerLink link;
    host::MainWindow window;
    startApp(link.appSide(), window);
    window.show();
    lumivare::testing::drainEvents();
    EXPECT_EQ(window.windowTitle(), "Lumivare");
    EXPECT_GE(window.minimumWidth(), 1100);
    EXPECT_GE(window.minimumHeight(), 700);
    EXPECT_LE(window.width(), 1440);
    // The app's first view is the splash over the start; the screens follow it.
    EXPECT_NE(window.findChild<QWidget *>("splash"), nullptr);
}
