#include "kiosk/session/kiosk_clock.h"

#include <gtest/gtest.h>

using namespace lumivare;
using namespace std::chrono_literals;

namespace {

TEST(KioskClock, WholeMinutesAndTheSecondsOfTheMinute)
{
    const struct {
        Milliseconds duration;
        const char *shown;
    } cases[] = {
        {0ms, "00:00"},        {59900ms, "00:59"}, // a part of a second is dropped, never rounded up
        {65min + 3s, "65:03"},                     // minutes are not wrapped into hours
        {125min, "125:00"},    {-1500ms, "00:00"},
    };
    for (const auto &[duration, shown] : cases)
        EXPECT_EQ(kioskClock(duration), QString::fromLatin1(shown)) << duration.count() << " ms";
}

} // namespace
