/*
 * Drives the live view loop by hand: the source keeps each begin and picture request until the
 * test answers it, and time moves on a manual clock. The test thus picks the exact order of
 * answers, stops, pauses and suspends. After an answer the loop waits for the clock before it
 * sends the next request, so most tests alternate answerFrame and advance. The fixture collects
 * pictures, log lines, start answers and stop reasons, which shows both what was reported and what
 * was kept quiet. The last test checks the cutting of JPEG data without a loop.
 */
#include "host/camera/live_view_data.h"
#include "host/camera/live_view_loop.h"

#include "base/manual_clock.h"

#include <gtest/gtest.h>

#include <deque>

using namespace lumivare;
using namespace lumivare::host;
using namespace std::chrono_literals;

namespace {

// A live view source whose camera answers when the test says so.
class ManualSource final : public LiveViewSource {
public:
    explicit ManualSource(const ManualClock &clock) : clock_(clock) {}

    void begin(ErrorCompletion completion) override { begins.push_back(std::move(completion)); }
    void frame(std::function<void(LiveViewFrame)> completion) override
    {
        frames.push_back(std::move(completion));
        // Times count from the construction of the source, so the pacing tests can compare them
        // with plain numbers.
        requestTimes.append(elapsedMs());
    }
    // Answered inside the call, unlike begin and frame, so tests need no extra step to let a stop
    // complete.
    void end(std::function<void()> completion) override
    {
        ++endCount;
        completion();
    }

    void answerBegin(ErrorText error = std::nullopt)
    {
        ASSERT_FALSE(begins.empty());
        auto completion = std::move(begins.front());
        begins.pop_front();
        completion(std::move(error));
    }
    void answerFrame(LiveViewFrame frame)
    {
        ASSERT_FALSE(frames.empty());
        // Taken off the deque before it is called, because the answer may lead the loop to add a
        // new entry while it runs.
        auto completion = std::move(frames.front());
        frames.pop_front();
        completion(std::move(frame));
    }
    qint64 elapsedMs() const { return start_.msecsTo(clock_.now()); }

    std::deque<ErrorCompletion> begins;
    std::deque<std::function<void(LiveViewFrame)>> frames;
    QList<qint64> requestTimes;
    int endCount = 0;

private:
    const ManualClock &clock_;
    // Read from clock_, which therefore has to be declared first.
    QDateTime start_ = clock_.now();
};

const QByteArray kPicture("\xFF\xD8picture\xFF\xD9", 11);

class LiveViewLoopTest : public ::testing::Test {
protected:
    ManualClock clock;
    std::shared_ptr<ManualSource> source = std::make_shared<ManualSource>(clock);
    QStringList logLines;
    QList<QByteArray> pictures;
    QStringList stopReasons;
    // makeLoop uses the clock and the source, so both must be declared above. The loop is also
    // destroyed before them.
    std::unique_ptr<LiveViewLoop> loop = makeLoop();

    std::unique_ptr<LiveViewLoop> makeLoop()
    {
        auto made = std::make_unique<LiveViewLoop>(
            source, [this](const QString &line) { logLines << line; }, clock);
        made->setOnFrame([this](const QByteArray &bytes) { pictures << bytes; });
        made->setOnStopped([this](const QString &reason) { stopReasons << reason; });
        made->setSupported(true);
        return made;
    }

    QList<ErrorText> startAnswers;
    void start()
    {
        loop->start([this](ErrorText text) { startAnswers << text; });
    }

    // Starts live view and leaves the first picture request pending.
    void startPolling()
    {
        start();
        source->answerBegin();
        ASSERT_TRUE(loop->active());
        // The first request goes out as soon as begin succeeds, without waiting for the clock.
        ASSERT_EQ(source->frames.size(), 1u);
    }
};

} // namespace

TEST_F(LiveViewLoopTest, StartIsRefusedUntilTheCameraIsKnownAndAnsweredOnceRunning)
{
    struct Case {
        std::optional<bool> supported;
        QString refusal;
    };
    for (const Case &c : {Case{std::nullopt, "The camera is not ready yet"},
                          Case{false, "Live view is not supported by this camera"}}) {
        loop->setSupported(c.supported);
        startAnswers.clear();
        start();
        EXPECT_EQ(startAnswers, QList<ErrorText>{c.refusal});
        // Both refusals are given before the source is asked for anything.
        EXPECT_TRUE(source->begins.empty());
    }

    loop->setSupported(true);
    startAnswers.clear();
    start();
    // The first start still waits for its begin, so this one is refused at once and its answer
    // comes first in the list. The first is answered later, by answerBegin.
    start();
    EXPECT_EQ(startAnswers, QList<ErrorText>{QString("Live view is already starting")});
    source->answerBegin();
    EXPECT_EQ(startAnswers, (QList<ErrorText>{QString("Live view is already starting"), std::nullopt}));
    start();
    EXPECT_EQ(startAnswers.last(), std::nullopt);
    EXPECT_TRUE(source->begins.empty()) << "a running loop sends nothing for a new start";
    EXPECT_EQ(source->frames.size(), 1u);
    EXPECT_EQ(logLines, QStringList{"Live view started"});
}

TEST_F(LiveViewLoopTest, AFailedBeginLeavesTheLoopIdle)
{
    start();
    source->answerBegin(QString("The camera refused live view"));
    EXPECT_EQ(startAnswers, QList<ErrorText>{QString("The camera refused live view")});
    // The source's text reaches the caller unchanged; only the log line gets a prefix.
    EXPECT_EQ(logLines, QStringList{"Live view: The camera refused live view"});
    EXPECT_FALSE(loop->active());
    EXPECT_FALSE(loop->starting());
    EXPECT_TRUE(source->frames.empty());
}

TEST_F(LiveViewLoopTest, RequestsArePacedToTwelveASecondAndFiveMillisecondsAfterASlowAnswer)
{
    startPolling();
    source->answerFrame(LiveViewFrame::jpeg(kPicture)); // answered at once
    // Twelve requests a second are 1000 / 12 = 83.3 ms apart, rounded up to 84: nothing is sent at
    // 83 ms, the next request at 84 ms.
    clock.advance(83ms);
    EXPECT_EQ(source->frames.size(), 0u);
    clock.advance(1ms);
    ASSERT_EQ(source->frames.size(), 1u);

    clock.advance(30ms); // answered 30 ms after the request
    source->answerFrame(LiveViewFrame::notReady());
    // The pace is measured from the request, not from the answer: 84 + 30 + 54 = 168 ms, which is
    // 84 ms after the previous request.
    clock.advance(54ms);
    ASSERT_EQ(source->frames.size(), 1u);

    clock.advance(200ms); // a slow camera
    // This answer comes at 368 ms, long after the next request was due at 252 ms. The loop still
    // leaves 5 ms before it asks again, at 373 ms.
    source->answerFrame(LiveViewFrame::jpeg(kPicture));
    clock.advance(4ms);
    EXPECT_EQ(source->frames.size(), 0u);
    clock.advance(1ms);
    ASSERT_EQ(source->frames.size(), 1u);

    EXPECT_EQ(source->requestTimes, (QList<qint64>{0, 84, 168, 373}));
    EXPECT_EQ(pictures, (QList<QByteArray>{kPicture, kPicture}));
}

TEST_F(LiveViewLoopTest, StopEndsTheCameraOnceAndDropsLateAnswers)
{
    const qint64 idleGeneration = loop->generation();
    loop->stop();
    EXPECT_EQ(loop->generation(), idleGeneration) << "a stop while idle changes nothing";

    startPolling();
    loop->stop();
    loop->stop();
    EXPECT_EQ(source->endCount, 1);
    EXPECT_EQ(logLines, (QStringList{"Live view started", "Live view stopped"}));
    // This answers the request that was pending when the loop was stopped; its picture must not
    // reach the fixture.
    source->answerFrame(LiveViewFrame::jpeg(kPicture));
    EXPECT_TRUE(pictures.isEmpty());
    EXPECT_TRUE(stopReasons.isEmpty()) << "a stop that was asked for is not reported";

    // a quick new start: the old chain's answer must not feed the new one
    start();
    source->answerBegin();
    ASSERT_EQ(source->frames.size(), 1u);
    clock.advance(1s);
    // The new request is left unanswered, so a second one could only come from the chain that was
    // stopped.
    EXPECT_EQ(source->frames.size(), 1u);
}

TEST_F(LiveViewLoopTest, StopWhileStartingEndsTheLateLiveView)
{
    start();
    loop->stop();
    // The begin is not answered yet, so the end is held back until it is known whether live view
    // came on.
    EXPECT_EQ(source->endCount, 0);
    source->answerBegin();
    EXPECT_EQ(startAnswers, QList<ErrorText>{QString("Live view was stopped")});
    // The begin succeeded after the stop, so the loop ends it; otherwise the camera would stay in
    // live view with nobody polling it.
    EXPECT_EQ(source->endCount, 1);
    EXPECT_FALSE(loop->active());

    startAnswers.clear();
    start();
    loop->stop();
    source->answerBegin(QString("refused"));
    // The caller hears of the stop, not of the refusal. As live view did not come on this time,
    // there is nothing to end and the count stays at 1.
    EXPECT_EQ(startAnswers, QList<ErrorText>{QString("Live view was stopped")});
    EXPECT_EQ(source->endCount, 1);
}

TEST_F(LiveViewLoopTest, FiveFailuresInARowStopTheLoop)
{
    startPolling();
    auto answerAndWait = [&](LiveViewFrame frame) {
        source->answerFrame(std::move(frame));
        // Longer than the 84 ms pace, so the next request is pending when the helper returns.
        clock.advance(100ms);
    };
    for (int i = 0; i < 4; ++i)
        answerAndWait(LiveViewFrame::failed("busy"));
    answerAndWait(LiveViewFrame::jpeg(kPicture));
    for (int i = 0; i < 4; ++i) {
        answerAndWait(LiveViewFrame::failed("busy"));
        answerAndWait(LiveViewFrame::notReady());
    }
    EXPECT_TRUE(loop->active()) << "a picture resets the count; not-ready answers do not count";
    EXPECT_TRUE(stopReasons.isEmpty());

    // The four failures since the picture are still counted, although not-ready answers came
    // between them. This is the fifth and stops the loop with its own text as the reason.
    source->answerFrame(LiveViewFrame::failed("no frame 5"));
    EXPECT_FALSE(loop->active());
    EXPECT_EQ(stopReasons, QStringList{"no frame 5"});
    EXPECT_EQ(source->endCount, 1);
    EXPECT_EQ(logLines.count("Live view: busy"), 8);
    clock.advance(1s);
    EXPECT_TRUE(source->frames.empty());
}

TEST_F(LiveViewLoopTest, EightSecondsWithoutAPictureStopTheLoop)
{
    startPolling();
    // The bound only keeps a loop that fails to stop from running forever; 200 rounds of 84 ms are
    // 16.8 s, about twice the limit.
    for (int i = 0; i < 200 && loop->active(); ++i) {
        ASSERT_EQ(source->frames.size(), 1u);
        source->answerFrame(LiveViewFrame::notReady());
        clock.advance(84ms);
    }
    EXPECT_FALSE(loop->active());
    // The limit is checked when an answer arrives: 95 × 84 = 7980 ms passes, 96 × 84 = 8064 ms is
    // over 8000.
    EXPECT_EQ(stopReasons, QStringList{"the camera sent no live view picture for 8 s"});
    // 7980 ms was still within the limit, the answer at 8064 ms was not
    EXPECT_EQ(source->requestTimes.mid(source->requestTimes.size() - 2), (QList<qint64>{7980, 8064}));
}

TEST_F(LiveViewLoopTest, APauseHoldsRequestsBackAndRestartsTheSilenceTimer)
{
    bool busy = false;
    loop->setPaused([&] { return busy; });
    startPolling();
    source->answerFrame(LiveViewFrame::jpeg(kPicture));
    busy = true;
    // The next request falls due at 84 ms but is held back. The pause is far longer than the 8 s
    // of silence allowed, so the loop would stop if that time counted.
    clock.advance(30s); // a long download
    EXPECT_TRUE(source->frames.empty());
    EXPECT_TRUE(loop->active());

    busy = false;
    // The loop has to notice the end of the pause by itself, since nothing but the clock tells it
    // to look again.
    clock.advance(100ms);
    ASSERT_EQ(source->frames.size(), 1u);
    source->answerFrame(LiveViewFrame::notReady());
    EXPECT_TRUE(loop->active()) << "time spent paused is not silence";
    EXPECT_TRUE(stopReasons.isEmpty());
}

TEST_F(LiveViewLoopTest, SuspendEndsLiveViewAroundTheActionAndResumesOnDone)
{
    startPolling();
    source->answerFrame(LiveViewFrame::jpeg(kPicture));
    std::function<void()> done;
    // The action keeps the callback instead of calling it, which stands for a capture still under
    // way.
    loop->suspendAround([&](std::function<void()> d) { done = std::move(d); });
    EXPECT_TRUE(loop->suspended());
    EXPECT_EQ(source->endCount, 1);
    ASSERT_TRUE(done);
    clock.advance(20s); // the capture takes its time; nothing is requested meanwhile
    EXPECT_TRUE(source->frames.empty());

    done();
    // A second call must be ignored, or live view would be begun twice.
    done();
    ASSERT_EQ(source->begins.size(), 1u);
    source->answerBegin();
    EXPECT_FALSE(loop->suspended());
    EXPECT_EQ(logLines.last(), "Live view resumed");
    clock.advance(100ms);
    ASSERT_EQ(source->frames.size(), 1u);
    // The last picture is more than 20 s old by now. A not-ready answer does not stop the loop, so
    // the silence is counted afresh after a resume.
    source->answerFrame(LiveViewFrame::notReady());
    EXPECT_TRUE(loop->active());

    // a failed resume stops the loop with the camera's reason
    clock.advance(100ms);
    // Here the action is done at once, while a picture request is still unanswered.
    loop->suspendAround([&](std::function<void()> d) { d(); });
    source->answerBegin(QString("live view would not restart"));
    EXPECT_FALSE(loop->active());
    EXPECT_EQ(stopReasons, QStringList{"live view would not restart"});
}

TEST_F(LiveViewLoopTest, SuspendWithoutLiveViewOrAfterStopLeavesTheCameraAlone)
{
    int actions = 0;
    // With live view idle the action still runs, but no end or begin is sent around it.
    loop->suspendAround([&](std::function<void()> d) {
        ++actions;
        d();
    });
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(source->endCount, 0);
    EXPECT_TRUE(source->begins.empty());

    startPolling();
    std::function<void()> done;
    loop->suspendAround([&](std::function<void()> d) { done = std::move(d); });
    // The stop comes during the suspend and cancels the resume, so the later done finds nothing to
    // restart.
    loop->stop();
    done();
    EXPECT_TRUE(source->begins.empty()) << "a capture that ends after a stop does not restart live view";
}

TEST_F(LiveViewLoopTest, CancelStopsForGoodWithoutCameraTraffic)
{
    startPolling();
    loop->cancel();
    source->answerFrame(LiveViewFrame::jpeg(kPicture));
    clock.advance(1s);
    EXPECT_TRUE(pictures.isEmpty());
    // Unlike stop, cancel sends no end, because it is meant for a camera that is gone. It is also
    // final: the later start is refused although support was set.
    EXPECT_EQ(source->endCount, 0);
    EXPECT_TRUE(source->frames.empty());
    startAnswers.clear();
    start();
    EXPECT_EQ(startAnswers, QList<ErrorText>{QString("The camera disconnected")});
}

TEST_F(LiveViewLoopTest, ADestroyedLoopIgnoresLateAnswers)
{
    startPolling();
    // The test still holds the source, and with it the open completion. Answering it now must not
    // touch the destroyed loop or deliver a picture.
    loop.reset();
    source->answerFrame(LiveViewFrame::jpeg(kPicture));
    clock.advance(1s);
    EXPECT_TRUE(pictures.isEmpty());
}

TEST(LiveViewData, JpegIsCutFromTheFirstStartToTheFirstEndAfterIt)
{
    struct Case {
        QByteArray buffer;
        std::optional<QByteArray> expected;
    };
    // Lengths are given because the second buffer starts with a zero byte and would otherwise be
    // read as empty. Its first byte is skipped and the cut ends at the first end marker, so 9
    // bytes give 5. The rows after it lack a start or an end marker, or hold nothing, and give no
    // picture.
    const Case cases[] = {
        {QByteArray("\xFF\xD8\xFF\xD9", 4), QByteArray("\xFF\xD8\xFF\xD9", 4)},
        {QByteArray("\x00\xFF\xD8\x11\xFF\xD9\x22\xFF\xD9", 9), QByteArray("\xFF\xD8\x11\xFF\xD9", 5)},
        {QByteArray("\xFF\xD8\xD9", 3), std::nullopt},
        {QByteArray("\x01\x02\xFF\xD9", 4), std::nullopt},
        {QByteArray("\xFF", 1), std::nullopt},
        {QByteArray(), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LiveViewData::jpeg(c.buffer), c.expected) << c.buffer.toHex().toStdString();
}
