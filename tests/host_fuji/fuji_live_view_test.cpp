// Fujifilm live view: open capture with its busy retries, pictures from the live view object.
#include "fuji_fixture.h"

#include "host/camera/fuji/fuji_codes.h"
#include "host/camera/fuji/fuji_live_view.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

using namespace lumivare;
using namespace lumivare::host;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

const Sent kOpen{ptp::InitiateOpenCapture, {0, 0}, {}};
const Sent kLiveViewInfo{ptp::GetObjectInfo, {fuji::LiveViewObject}, {}};
const Sent kLiveViewGet{ptp::GetObject, {fuji::LiveViewObject}, {}};
// Deleting the object releases the picture just read, and the tests expect it after each
// GetObject, whether or not the data held a picture.
const Sent kLiveViewRelease{ptp::DeleteObject, {fuji::LiveViewObject, 0}, {}};

// The source alone over the camera's session, without a tether.
class FujiLiveViewTest : public FujiFixture {
public:
    std::unique_ptr<FujiLiveView> source;

    void open(SimulatedFujiFeatures features = {})
    {
        connect(features);
        openCamera();
        source = std::make_unique<FujiLiveView>(camera->ptpSession(), clock);
        const SimulatedPersonality &personality = simulated->personality();
        // The source learns from this set which properties the camera has. Without 0xD207 in it,
        // begin() is expected to skip the priority write.
        source->setProps(QSet<quint16>(personality.properties.cbegin(), personality.properties.cend()));
    }

    // An empty result means the callback never ran. A result holding an empty ErrorText means
    // success, which is why the tests compare against both layers.
    std::optional<ErrorText> begin()
    {
        std::optional<ErrorText> outcome;
        source->begin([&](ErrorText error) { outcome = error; });
        // Covers the longest series of retries, 14 waits of 200 ms or 2.8 s, with time to spare to
        // show that no further try follows.
        run(5s);
        return outcome;
    }

    std::optional<LiveViewFrame> frame()
    {
        std::optional<LiveViewFrame> answer;
        source->frame([&](LiveViewFrame f) { answer = f; });
        // The clock stands still, so a frame has to be answered without waiting for a timer.
        settle();
        return answer;
    }

    bool end()
    {
        bool ended = false;
        source->end([&] { ended = true; });
        settle();
        return ended;
    }

    void TearDown() override
    {
        // The source uses the camera's session, so it goes before the fixture destroys the camera.
        source.reset();
        FujiFixture::TearDown();
    }
};

} // namespace

TEST_F(FujiLiveViewTest, BeginRetriesABusyCameraAndEndClosesTheAcceptedCapture)
{
    struct Case {
        const char *name;
        bool priorityMode;
        int busy;
        ErrorText error;
        // InitiateOpenCapture commands expected, at most 15. With 14 busy answers the 15th is
        // accepted after 14 waits, at 2800 ms; with 15 the last try is refused at that same time
        // and its error is reported.
        qsizetype opens;
    };
    const Case cases[] = {
        {"open at once", true, 0, std::nullopt, 1},
        {"busy 14 times, then open", true, 14, std::nullopt, 15},
        {"busy 15 times: given up", true, 15, QString("Fujifilm InitiateOpenCapture -> 0x2019"), 15},
        {"no priority mode: nothing set", false, 0, std::nullopt, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own bus, camera and log, so neither the busy count nor an open capture
        // carries over.
        reset();
        open({.priorityMode = c.priorityMode});
        fuji->setOpenCaptureBusy(c.busy);
        const QDateTime began = clock.now();
        std::optional<ErrorText> outcome;
        QDateTime answered;
        source->begin([&](ErrorText error) {
            outcome = error;
            answered = clock.now();
        });
        run(5s);

        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(*outcome, c.error);
        EXPECT_EQ(began.msecsTo(answered), (c.opens - 1) * 200) << "0.2 s between tries";
        QList<Sent> expected;
        if (c.priorityMode)
            expected << Sent{ptp::SetDevicePropValue, {0xD207}, ptp::le16Bytes(2)};
        for (qsizetype i = 0; i < c.opens; ++i)
            expected << kOpen;
        // Counted from the mark that openCamera() set, so the commands that opened the session are
        // not included.
        EXPECT_EQ(traffic(), expected);

        // The last command so far is the final try, the one accepted if begin() succeeded. Its
        // transaction is read before end() adds commands, and after 14 busy answers it must be the
        // 15th, not the first.
        const quint32 lastOpen = simulated->commands().last().transactionID;
        mark();
        EXPECT_TRUE(end());
        if (c.error) {
            EXPECT_TRUE(traffic().isEmpty()) << "nothing to close";
        } else {
            EXPECT_EQ(traffic(), (QList<Sent>{{ptp::TerminateOpenCapture, {lastOpen}, {}}}))
                << "the transaction of the accepted command";
            EXPECT_FALSE(fuji->liveViewOpen());
        }
        // The capture is already closed, or was never open, so end() must still call back but has
        // nothing to send.
        mark();
        EXPECT_TRUE(end());
        EXPECT_TRUE(traffic().isEmpty()) << "a second end sends nothing";
    }
}

TEST_F(FujiLiveViewTest, EndWithoutBeginSendsNothing)
{
    open();
    mark();
    EXPECT_TRUE(end());
    EXPECT_TRUE(traffic().isEmpty());
}

TEST_F(FujiLiveViewTest, FramesComeFromTheLiveViewObjectAndAreReleased)
{
    struct Case {
        const char *name;
        bool opened;
        // What the camera hands out for the live view object. The picture expected from it is only
        // the JPEG inside, without the bytes around it.
        QByteArray data;
        LiveViewFrame::Kind kind;
        QByteArray picture;
        QString text;
        QList<Sent> traffic;
    };
    const QByteArray picture = fakeJpeg("picture");
    // The order matters, because all rows share one session: the first needs live view not yet
    // opened, and the other two use the capture opened for the second.
    const Case cases[] = {
        {"no picture yet: not ready, no GetObject", false, {}, LiveViewFrame::Kind::notReady, {}, {}, {kLiveViewInfo}},
        {"a picture inside the camera's buffer",
         true,
         QByteArray("head") + picture + "tail",
         LiveViewFrame::Kind::jpeg,
         picture,
         {},
         {kLiveViewInfo, kLiveViewGet, kLiveViewRelease}},
        {"a buffer without a picture: failed, released all the same",
         true,
         "no markers here",
         LiveViewFrame::Kind::failed,
         {},
         "no JPEG in Fujifilm live view data",
         {kLiveViewInfo, kLiveViewGet, kLiveViewRelease}},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fuji->setLiveViewData(c.data);
        if (c.opened && !fuji->liveViewOpen()) {
            ASSERT_EQ(begin(), std::optional<ErrorText>(ErrorText()));
        }
        // Leaves out the commands of begin(), so the row's traffic is that of one frame alone.
        mark();
        std::optional<LiveViewFrame> answer = frame();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->kind, c.kind);
        EXPECT_EQ(answer->bytes, c.picture);
        EXPECT_EQ(answer->text, c.text);
        EXPECT_EQ(traffic(), c.traffic);
    }
}

TEST_F(FujiLiveViewTest, ATetherLoopReleasesEveryPictureItReads)
{
    connect();
    startTether();
    int frames = 0;
    tether->liveView().setOnFrame([&](const QByteArray &bytes) {
        ++frames;
        EXPECT_EQ(bytes, fakeJpeg("live view picture"));
    });
    std::optional<ErrorText> started;
    tether->liveView().start([&](ErrorText error) { started = error; });
    mark();
    run(2s);
    ASSERT_EQ(started, std::optional<ErrorText>(ErrorText()));

    // At least 20 pictures in 2 s, or one every 100 ms on average.
    EXPECT_GE(frames, 20);
    // Equal counts mean that each picture read reached the callback and none was left unreleased.
    EXPECT_EQ(fuji->picturesRead(), frames);
    EXPECT_EQ(fuji->picturesReleased(), frames);
    const QList<Sent> sent = traffic();
    for (qsizetype i = 0; i < sent.size(); ++i)
        if (sent.at(i) == kLiveViewGet) {
            // The release must be the very next command. A read that ends the list fails too, as
            // the size is checked before the next entry is looked at.
            ASSERT_TRUE(i + 1 < sent.size() && sent.at(i + 1) == kLiveViewRelease) << "at " << i;
        }
}
