// One-off tasks: a thread of their own for every call, the value or the exception back on the
// awaiting thread.
#include "support/event_loop.h"

#include "base/errors.h"
#include "engine/one_off/one_off_task.h"

#include <gtest/gtest.h>

#include <thread>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

TEST(OneOffTask, RunsEachCallOnAThreadOfItsOwn)
{
    // A thread's own state starts afresh in every call: no thread is reused.
    const auto callsOnThisThread = [] {
        thread_local int calls = 0;
        return std::pair(++calls, std::this_thread::get_id());
    };
    for (int i = 0; i < 3; ++i) {
        const auto [calls, thread] = await(runOneOff(callsOnThisThread));
        EXPECT_EQ(calls, 1);
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

TEST(OneOffTask, GivesTheValueAndThrowsTheWorksFailureOnTheAwaitingThread)
{
    EXPECT_EQ(await(runOneOff([] { return QStringLiteral("done"); })), QStringLiteral("done"));
    try {
        await(runOneOff([]() -> int { throw FileSystemError(QStringLiteral("Could not write /x.jpg")); }));
        FAIL() << "no failure";
    } catch (const FileSystemError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Could not write /x.jpg"));
    }
}

} // namespace
