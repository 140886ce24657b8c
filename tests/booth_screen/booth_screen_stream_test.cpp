/*
 * Checks the live view stream as a browser receives it: one response that stays open and carries a
 * JPEG part per frame. Frames enter at the scripted camera host, pass through the camera service
 * to the screen, and are read back as raw bytes, because the rig's fetch() waits for a finished
 * reply and a running stream has none. The numbered frames show which pictures arrived, which were
 * dropped, and when the stream ended.
 */
#include "screen_rig.h"

#include "booth/screen/live_stream.h"
#include "support/raw_client.h"

#include <QElapsedTimer>

namespace lumivare::testing {
namespace {

class ScreenStream : public ScreenRig {
protected:
    void SetUp() override
    {
        // The base sets the language first. The live view must run before a stream is opened,
        // since /live.mjpg gives 404 without one.
        ScreenRig::SetUp();
        started();
        startLiveView();
    }

    std::unique_ptr<RawClient> openStream()
    {
        auto client = std::make_unique<RawClient>(screen().port());
        client->send("GET /live.mjpg?t=1&k=" + key().toLatin1() + " HTTP/1.1\r\nHost: screen\r\n\r\n");
        // Returns once the response head is complete. A closed connection ends the wait too, so a
        // refused request does not use up the whole time limit.
        EXPECT_TRUE(processEventsUntil([&] { return client->received().contains("\r\n\r\n") || client->closed(); }));
        return client;
    }

    // A picture whose bytes say which one it is.
    static QByteArray frame(int number, qsizetype size = 64)
    {
        QByteArray bytes = "\xFF\xD8 frame " + QByteArray::number(number) + ' ';
        // Fills up to exactly size bytes, leaving two for the end marker. For frame(1) the start
        // takes 11 bytes, so 51 are filled in and the total is 64.
        bytes += QByteArray(size - bytes.size() - 2, 'x');
        return bytes + "\xFF\xD9";
    }

    // The parts of a multipart body: each must have the form the browser reads.
    static QList<QByteArray> parts(QByteArray body)
    {
        // Takes whole parts off the front of its own copy of the body and stops at the first
        // incomplete one. Callers can therefore poll it while data is still arriving: a part
        // counts only when its data and the closing line break are there.
        QList<QByteArray> found;
        while (!body.isEmpty()) {
            const QByteArray start = "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: ";
            if (!body.startsWith(start))
                break;
            const qsizetype lineEnd = body.indexOf("\r\n\r\n", start.size());
            if (lineEnd < 0)
                break;
            const qsizetype length = body.mid(start.size(), lineEnd - start.size()).toLongLong();
            const qsizetype dataStart = lineEnd + 4;
            if (body.size() < dataStart + length + 2)
                break;
            EXPECT_EQ(body.mid(dataStart + length, 2), "\r\n");
            found.append(body.mid(dataStart, length));
            body.remove(0, dataStart + length + 2);
        }
        return found;
    }
};

TEST_F(ScreenStream, SendsEachFrameAsAPartUntilTheLiveViewStops)
{
    const std::unique_ptr<RawClient> client = openStream();
    const qsizetype headEnd = client->received().indexOf("\r\n\r\n") + 4;
    const QByteArray head = client->received().left(headEnd);
    EXPECT_TRUE(head.startsWith("HTTP/1.1 200 OK\r\n")) << head.toStdString();
    EXPECT_TRUE(head.contains("\r\nContent-Type: multipart/x-mixed-replace; boundary=frame\r\n"));
    EXPECT_TRUE(head.contains("\r\nCache-Control: no-store\r\n"));
    EXPECT_FALSE(head.contains("Content-Length"));

    for (int i = 1; i <= 3; ++i) {
        cameraHost_.sendLiveViewFrame(frame(i));
        // Waits for each frame before sending the next. Frames sent in one go could be dropped for
        // a slow reader, and the exact list below would not hold.
        ASSERT_TRUE(processEventsUntil([&] { return parts(client->received().mid(headEnd)).size() == i; }));
    }
    EXPECT_EQ(parts(client->received().mid(headEnd)), (QList<QByteArray>{frame(1), frame(2), frame(3)}));

    cameraHost_.sendLiveViewEnd(QStringLiteral("camera gone"));
    EXPECT_TRUE(client->waitClosed()) << "the stream ends with the live view";
    EXPECT_EQ(fetch("/live.mjpg").status, 404);
}

TEST_F(ScreenStream, AStalledBrowserGetsFewerFramesNotABacklog)
{
    const std::unique_ptr<RawClient> stalled = openStream();
    const std::unique_ptr<RawClient> reading = openStream();
    // The stalled browser takes nothing more: its buffers fill and stay full.
    stalled->socket().setReadBufferSize(16 * 1024);
    stalled->socket().setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 16 * 1024);
    QObject::disconnect(&stalled->socket(), &QTcpSocket::readyRead, nullptr, nullptr);

    const int sent = 120;
    const qsizetype frameBytes = 200 * 1024;
    // 120 frames of 200 KiB are about 23 MiB, far more than the limited buffers of the stalled
    // client take.
    for (int i = 1; i <= sent; ++i) {
        cameraHost_.sendLiveViewFrame(frame(i, frameBytes));
        const qsizetype wanted = i;
        // The reading browser keeps up and gets every frame.
        ASSERT_TRUE(processEventsUntil([&] { return reading->received().count("--frame\r\n") >= wanted; }));
    }
    EXPECT_EQ(reading->received().count("--frame\r\n"), sent);

    // Now it reads again: the few frames that the buffers held come first, then new frames as
    // they are sent (once the system has noticed that the reader is back).
    QByteArray got = stalled->received();
    QObject::connect(&stalled->socket(), &QTcpSocket::readyRead, [&] { got += stalled->socket().readAll(); });
    stalled->socket().setReadBufferSize(0);
    // Data already in the buffer does not raise readyRead again, so it is read once by hand after
    // the handler is connected.
    got += stalled->socket().readAll();
    // The space after the number matters: without it, frame 1 would also be found in frame 10 or
    // 100.
    const auto has = [&](int number) { return got.contains(" frame " + QByteArray::number(number) + ' '); };
    int last = sent;
    QElapsedTimer sinceLast;
    sinceLast.start();
    ASSERT_TRUE(processEventsUntil(
        [&] {
            // Only a frame sent after the pause proves that the stream goes on, so frame 120
            // itself does not count. Until one arrives, a new frame goes out about every 100 ms.
            if (has(last) && last > sent)
                return true;
            if (sinceLast.elapsed() >= 100) {
                cameraHost_.sendLiveViewFrame(frame(++last, frameBytes));
                sinceLast.restart();
            }
            return false;
        },
        20000))
        << "the stream goes on with new frames";
    int held = 0;
    for (int number = 1; number <= sent; ++number)
        held += has(number) ? 1 : 0;
    EXPECT_GE(held, 1);
    // Fewer than 40 of the 120 may turn up. A queue kept for the stalled reader would deliver
    // nearly all of them.
    EXPECT_LT(held, sent / 3) << "dropped frames, not a queue of them";
}

TEST_F(ScreenStream, EndsWhenTheScreenStopsOrTheBrowserGoes)
{
    std::unique_ptr<RawClient> leaving = openStream();
    const std::unique_ptr<RawClient> staying = openStream();
    leaving.reset();
    cameraHost_.sendLiveViewFrame(frame(1)); // written to a closed connection: that stream ends
    ASSERT_TRUE(processEventsUntil([&] { return staying->received().contains(" frame 1 "); }));

    // A HEAD request has no body to wait for, so fetch() can be used on the stream's address.
    const Answer head = fetch("/live.mjpg", "HEAD");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("content-type"), "multipart/x-mixed-replace; boundary=frame");
    EXPECT_TRUE(head.body.isEmpty());

    await(screen().stop());
    EXPECT_TRUE(staying->waitClosed());
}

} // namespace
} // namespace lumivare::testing
