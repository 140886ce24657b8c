// The V4L2 layer on whatever machine runs the tests (usually one without a capture card): the
// ids it takes, the listing, and opening on its capture thread.
#include "host/platform/video/v4l2_cards.h"
#include "host/platform/video/v4l2_devices.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace lumivare::host;

// Checks the id parser against a fixed table, the listing against that parser, and the failure
// path of opening. The listing test also passes where no card is present, as its loop then has
// nothing to check. The opening test hands callbacks to V4l2Devices and waits for their answers
// through a shared record, since they arrive on another thread.
TEST(V4l2Cards, AnIdNamesAVideoNodeAndNothingElse)
{
    struct Case {
        QString id;
        std::optional<QString> node;
        QString bus;
    };
    // Text before the @ is the node and text after it the bus, which stays empty without an @:
    // /dev/video12 gives that node and no bus. A path that merely starts like a node, such as
    // /dev/video0/../sda, has to be refused.
    const Case cases[] = {
        {"/dev/video0@usb-0000:00:14.0-2", "/dev/video0", "usb-0000:00:14.0-2"},
        {"/dev/video12", "/dev/video12", ""},
        {"/dev/video3@platform:vivid-000", "/dev/video3", "platform:vivid-000"},
        {"video0", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"/dev/null@usb-1", std::nullopt, ""},
        {"/etc/passwd", std::nullopt, ""},
        {"/dev/video0/../sda@usb-1", std::nullopt, ""},
        {"/dev/v4l/by-id/usb-Gone_Card-video-index0", std::nullopt, ""},
        {"/dev/v4l/by-id/../../null", std::nullopt, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        const std::optional<V4l2Target> target = resolveV4l2Id(c.id);
        // Fatal on a mismatch, because the expected node is dereferenced below.
        ASSERT_EQ(target.has_value(), c.node.has_value());
        if (target) {
            EXPECT_EQ(target->node, *c.node);
            EXPECT_EQ(target->busInfo, c.bus);
        }
    }
}

TEST(V4l2Cards, EveryListedCardHasANameAndAnIdThatNamesItsNode)
{
    for (const CaptureCard &card : listV4l2Cards()) {
        SCOPED_TRACE(card.id.toStdString());
        EXPECT_FALSE(card.name.isEmpty());
        EXPECT_TRUE(resolveV4l2Id(card.id).has_value());
    }
}

TEST(V4l2Devices, OpeningACardThatIsNotThereAnswersOnTheCaptureThread)
{
    struct Outcome {
        std::mutex mutex;
        std::condition_variable changed;
        QList<CaptureFailure> failures;
        std::thread::id thread;
        int framesOrEnds = 0;
    };
    // Shared with the handlers, so that the record lives as long as any of them does.
    auto outcome = std::make_shared<Outcome>();
    {
        V4l2Devices devices;
        std::vector<std::unique_ptr<CaptureStream>> streams;
        for (const QString &id : {QStringLiteral("/dev/video97@usb-not-here"), QStringLiteral("/etc/passwd")}) {
            CaptureHandlers handlers;
            handlers.opened = [outcome](CaptureFailure failure, const QString &) {
                std::lock_guard lock(outcome->mutex);
                outcome->failures << failure;
                outcome->thread = std::this_thread::get_id();
                outcome->changed.notify_all();
            };
            handlers.frame = [outcome](const CaptureFrame &) { ++outcome->framesOrEnds; };
            handlers.ended = [outcome](CaptureEnd, const QString &) { ++outcome->framesOrEnds; };
            streams.push_back(devices.open(id, std::move(handlers)));
        }
        // The predicate counts answers already given, so none is lost if both come before the wait
        // begins. Declared after the devices and streams, the lock is released before they are
        // destroyed.
        std::unique_lock lock(outcome->mutex);
        ASSERT_TRUE(
            outcome->changed.wait_for(lock, std::chrono::seconds(10), [&] { return outcome->failures.size() == 2; }));
        EXPECT_EQ(outcome->failures,
                  (QList<CaptureFailure>{CaptureFailure::notConnected, CaptureFailure::notConnected}));
        EXPECT_NE(outcome->thread, std::this_thread::get_id());
    } // the streams close, then the capture thread ends
    // Read without the lock: the capture thread has ended, so no handler can still be counting.
    EXPECT_EQ(outcome->framesOrEnds, 0);
}
