// The libusb bus on whatever machine runs the tests (usually one without a camera): it starts
// with hot-plug notices or falls back to polling with one log line, and shuts down cleanly.
#include "host/platform/usb/libusb_bus.h"

#include "base/manual_clock.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::host;

TEST(LibusbBus, StartsWithHotPlugOrPollingAndShutsDownCleanly)
{
    ManualClock clock;
    QStringList logLines;
    QStringList arrivals;
    {
        LibusbBus bus(clock, [&](const QString &line) { logLines << line; });
        bus.start({[&](const UsbDeviceSummary &device) { arrivals << device.id; }, [](const QString &) {}});
        for (int i = 0; i < 3; ++i) {
            clock.advance(LibusbBus::kPollInterval);
            lumivare::testing::drainEvents();
        }

        if (bus.polling()) {
            ASSERT_EQ(logLines.size(), 1) << "one line, not one per look";
            EXPECT_TRUE(logLines.first().endsWith("looking for cameras every 2 s instead"))
                << logLines.first().toStdString();
        } else {
            EXPECT_TRUE(logLines.isEmpty()) << logLines.join("; ").toStdString();
        }
        EXPECT_EQ(arrivals.size(), QSet<QString>(arrivals.cbegin(), arrivals.cend()).size()) << "each device once";

        const UsbOpenResult opened = bus.open("9-9@127");
        EXPECT_FALSE(opened.endpoints);
        EXPECT_EQ(opened.failure, UsbOpenFailure::gone);
    }
    lumivare::testing::drainEvents(); // nothing posted by the bus runs after it is gone
}
