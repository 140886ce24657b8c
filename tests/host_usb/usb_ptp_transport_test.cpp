// The PTP framing over USB, run against the simulated camera's endpoints.
#include "fakes/simulated_usb_camera.h"
#include "host/camera/ptp_session.h"
#include "host/platform/usb/still_image_codes.h"
#include "host/platform/usb/usb_ptp_transport.h"
#include "ptp/ptp_codes.h"

#include "base/manual_clock.h"

#include <gtest/gtest.h>

#include <memory>

using namespace lumivare;
using namespace lumivare::host;
using namespace std::chrono_literals;
using lumivare::testing::SimulatedMaker;
using lumivare::testing::SimulatedObject;
using lumivare::testing::SimulatedUsbCamera;

namespace {

// Sends PTP commands through a session and the USB transport to a simulated camera, and checks
// both the answers and the transfers that carried them. connect() builds the chain for whichever
// camera the fixture holds, so a test that swaps the camera has to call it again. From there
// send() queues a command and leaves the clock alone, while run() also moves the clock until the
// answer is in. In an Answer, code 0 means that the command failed without a response, and the
// initial 0xFFFF means that no answer ever came.
struct Answer {
    quint16 code = 0xFFFF;
    QByteArray data;
};

// Fills the array with a repeatable pseudo-random sequence, so that a lost, doubled or swapped
// piece shows up in a comparison, which a constant fill would hide. The state wraps at 32 bits and
// its top byte is taken: seed 7 gives 1025555898 and so a first byte of 61. A size of 0 gives an
// empty array.
QByteArray pattern(qint64 size, int seed = 7)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = quint32(seed);
    for (qint64 i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = char(state >> 24);
    }
    return bytes;
}

SimulatedObject file(const QString &name, const QByteArray &bytes)
{
    SimulatedObject object;
    object.name = name;
    object.bytes = bytes;
    return object;
}

class UsbPtpTransportTest : public ::testing::Test {
protected:
    ManualClock clock;
    // Tests with several cases replace this camera in each round. The transport and session still
    // belong to the previous one until connect() has run.
    std::shared_ptr<SimulatedUsbCamera> camera =
        std::make_shared<SimulatedUsbCamera>(clock, lumivare::testing::simulatedPersonality(SimulatedMaker::nikon));
    QStringList logLines;
    std::shared_ptr<UsbPtpTransport> transport;
    std::unique_ptr<PTPSession> session;

    // Claims the interface and opens the session; after this every command is the test's own.
    void connect()
    {
        std::shared_ptr<UsbEndpoints> endpoints = camera->claim().endpoints;
        ASSERT_TRUE(endpoints);
        transport =
            std::make_shared<UsbPtpTransport>(endpoints, clock, [this](const QString &line) { logLines << line; });
        session = std::make_unique<PTPSession>(
            transport, [this](const QString &line) { logLines << line; }, 0xFFFFFFFF);
        // Steps of 1 s let this pass on a camera with slow transfers too, where steps of 0 would
        // never bring the answer.
        ASSERT_EQ(run(ptp::OpenSession, {1}, std::nullopt, 1000ms).code, ptp::ResponseOK);
    }

    std::shared_ptr<std::optional<Answer>> send(quint16 opcode, QList<quint32> parameters = {},
                                                std::optional<QByteArray> data = std::nullopt)
    {
        // The slot is shared with the callback, so an answer that arrives after the caller has let
        // go of it still has a place to be written. It stays empty until then, which is how
        // callers see that a command is still waiting.
        auto slot = std::make_shared<std::optional<Answer>>();
        session->send(opcode, parameters, std::move(data), [slot](quint16 code, QByteArray bytes) {
            *slot = Answer{code, bytes};
        });
        return slot;
    }

    // Sends one command and lets the clock run in steps until it is answered.
    Answer run(quint16 opcode, QList<quint32> parameters = {}, std::optional<QByteArray> data = std::nullopt,
               Milliseconds step = 0ms)
    {
        auto slot = send(opcode, std::move(parameters), std::move(data));
        // A step of 0 runs just what is already due, which suits a camera that answers at once.
        // Whatever has to wait for a time-out or a slow transfer needs a larger step, or the 10000
        // rounds end with the clock where it was and the result is 0xFFFF.
        for (int i = 0; i < 10000 && !*slot; ++i)
            clock.advance(step);
        return slot->value_or(Answer{});
    }
};

} // namespace

TEST_F(UsbPtpTransportTest, LargeObjectsArriveByteIdenticalOverManyTransfers)
{
    struct Case {
        qint64 size;
        Milliseconds perTransfer; // a slow link: each transfer keeps moving, the whole takes long
    };
    // The first case is about the amount of data, the second about time: at 4 s per transfer the
    // object takes much longer than the time-out, but no single transfer does.
    const Case cases[] = {{30'000'000, 0ms}, {8'000'000, 4000ms}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        camera =
            std::make_shared<SimulatedUsbCamera>(clock, lumivare::testing::simulatedPersonality(SimulatedMaker::nikon));
        camera->setTransferTime(c.perTransfer);
        connect();
        const QByteArray bytes = pattern(c.size);
        const quint32 handle = camera->addObject(file("BIG.NEF", bytes));

        const QDateTime started = clock.now();
        const Answer answer = run(ptp::GetObject, {handle}, std::nullopt, c.perTransfer > 0ms ? 1000ms : 0ms);

        EXPECT_EQ(answer.code, ptp::ResponseOK);
        EXPECT_TRUE(answer.data == bytes) << "got " << answer.data.size() << " bytes";
        const QList<qint64> &transfers = camera->bulkInLengths();
        // Whole chunks give the lower bound, as the object cannot arrive in fewer transfers than
        // that. The loop below sets the upper bound for each transfer.
        EXPECT_GE(transfers.size(), c.size / transport->limits().chunkSize);
        for (qint64 length : transfers)
            EXPECT_LE(length, transport->limits().chunkSize);
        if (c.perTransfer > 0ms) { // far longer than one transfer's limit, yet no time-out
            // Proves that the time-out starts again with each transfer; a limit on the whole
            // command would have struck long before.
            EXPECT_GT(started.msecsTo(clock.now()), 3 * transport->limits().transferTimeout.count());
        }
        // The simulated camera notes breaches of the protocol here, so the list shows errors that
        // a correct answer alone would hide.
        EXPECT_TRUE(camera->faults().isEmpty()) << camera->faults().join("; ").toStdString();
        EXPECT_TRUE(logLines.isEmpty()) << logLines.join("; ").toStdString();
    }
}

// A camera may announce any length: what is held in memory is bounded, a photo goes to a sink.
TEST_F(UsbPtpTransportTest, ABufferedDataPhaseLongerThanTheLimitFailsAndTheCameraIsRecovered)
{
    struct Case {
        const char *label;
        bool lengthUnknown;
    };
    const Case cases[] = {{"announced", false}, {"of unknown length", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        camera =
            std::make_shared<SimulatedUsbCamera>(clock, lumivare::testing::simulatedPersonality(SimulatedMaker::nikon));
        // The list belongs to the fixture and outlives a round, so lines from the case before
        // would satisfy the checks below.
        logLines.clear();
        // One byte over the limit is the smallest size that must fail. The handler refers to this
        // array, which therefore has to live as long as the commands of this round.
        const QByteArray tooLong(PtpTransport::kMaxBufferedData + 1, 'x');
        camera->setHandler(ptp::GetDeviceInfo, [&](const SimulatedUsbCamera::Command &) {
            // The last field chooses whether the camera announces the length. Without an
            // announcement the transport can notice the excess only while the bytes come in, so
            // both ways need a test.
            return SimulatedUsbCamera::Reply{ptp::ResponseOK, {}, tooLong, c.lengthUnknown};
        });
        connect();

        const Answer answer = run(ptp::GetDeviceInfo, {}, std::nullopt, 100ms);
        EXPECT_EQ(answer.code, 0);
        // The part that had arrived before the limit is dropped, not handed over as if it were an
        // answer.
        EXPECT_TRUE(answer.data.isEmpty());
        ASSERT_FALSE(logLines.isEmpty());
        EXPECT_TRUE(logLines.last().startsWith("PTP 0x1001 error: the camera sent a data phase of"))
            << logLines.join("\n").toStdString();
        // Cancelled and brought back: the next command is answered as usual.
        EXPECT_EQ(run(ptp::GetStorageIDs, {}, std::nullopt, 100ms).code, ptp::ResponseOK);
    }
}

TEST_F(UsbPtpTransportTest, ADataPhaseGivenToASinkArrivesInPiecesWhateverItsLength)
{
    // 3 MB more than may be buffered: the same length would fail without a sink.
    const QByteArray bytes = pattern(PtpTransport::kMaxBufferedData + 3'000'000);
    for (const bool lengthUnknown : {false, true}) {
        SCOPED_TRACE(lengthUnknown);
        camera =
            std::make_shared<SimulatedUsbCamera>(clock, lumivare::testing::simulatedPersonality(SimulatedMaker::nikon));
        camera->setHandler(ptp::GetObject, [&](const SimulatedUsbCamera::Command &) {
            return SimulatedUsbCamera::Reply{ptp::ResponseOK, {}, bytes, lengthUnknown};
        });
        connect();
        QByteArray received;
        qint64 largestPiece = 0;
        std::optional<Answer> answer;
        // The first callback gets the bytes piece by piece and the second one the end of the
        // command. The closing answer carries no data, because all of it has already gone to the
        // sink.
        session->receive(
            ptp::GetObject, {1},
            [&](const QByteArray &piece) {
                received.append(piece);
                largestPiece = std::max<qint64>(largestPiece, piece.size());
            },
            [&](quint16 code, QByteArray data) {
                answer = Answer{code, data};
            });
        // run() goes through send(), which buffers, so a command with a sink needs its own loop.
        for (int i = 0; i < 10000 && !answer; ++i)
            clock.advance(0ms);

        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->code, ptp::ResponseOK);
        EXPECT_TRUE(answer->data.isEmpty());
        EXPECT_TRUE(received == bytes) << "got " << received.size() << " bytes";
        EXPECT_LE(largestPiece, transport->limits().chunkSize);
        EXPECT_TRUE(logLines.isEmpty()) << logLines.join("; ").toStdString();
        EXPECT_EQ(run(ptp::GetStorageIDs).code, ptp::ResponseOK);
    }
}

TEST_F(UsbPtpTransportTest, ContainersThatFillTheirLastPacketEndWithAZeroLengthPacket)
{
    // Data from the camera: the container is the payload plus its 12-byte header.
    struct InCase {
        int packet;
        qint64 payload;
        bool cameraSendsZeroLength;
        int zeroLengthPackets; // the data and the response container each may need one
    };
    // Bulk data ends with a packet shorter than the packet size, so a container that fills its
    // last packet needs an empty one after it. A payload of 500 plus the 12-byte header makes 512
    // and needs one; 1013 makes 1025, whose last packet holds 1 byte and is short already. The
    // 12-byte response is shorter than either packet size, so the counts come from the data alone.
    const InCase inCases[] = {
        {512, 500, true, 1},                      // 512: one full packet
        {512, 1012, true, 1},                     // 1024
        {512, 1013, true, 0},  {512, 0, true, 0}, // a 12-byte container
        {512, 1012, false, 0},                    // a device that leaves them out
        {16, 4, true, 1}, // a 16-byte data container (the 16-byte command needs one from the host)
    };
    for (const InCase &c : inCases) {
        SCOPED_TRACE(::testing::Message() << "packet " << c.packet << " payload " << c.payload);
        camera =
            std::make_shared<SimulatedUsbCamera>(clock, lumivare::testing::simulatedPersonality(SimulatedMaker::nikon));
        camera->setPacketSizes(c.packet, 8);
        // When the camera leaves the empty packet out, the transport has to finish by the
        // announced length; waiting for a packet that never comes would end in a time-out.
        camera->setSendsZeroLengthPackets(c.cameraSendsZeroLength);
        connect();
        const QByteArray bytes = pattern(c.payload);
        const quint32 handle = camera->addObject(file("X.JPG", bytes));
        // The exchange that opened the session is left out of the count by taking the difference.
        const int before = camera->zeroLengthPacketsSent();

        const Answer answer = run(ptp::GetObject, {handle});
        EXPECT_EQ(answer.code, ptp::ResponseOK);
        EXPECT_EQ(answer.data, bytes);
        EXPECT_EQ(camera->zeroLengthPacketsSent() - before, c.zeroLengthPackets);
        // Nothing of this exchange is left on the wire for the next one.
        EXPECT_EQ(run(ptp::GetDeviceInfo).code, ptp::ResponseOK);
        EXPECT_TRUE(camera->faults().isEmpty()) << camera->faults().join("; ").toStdString();
    }

    // Data to the camera: SetDevicePropValue with a payload; the camera checks the framing.
    struct OutCase {
        int packet;
        qint64 payload;
        bool endsWithZeroLength;
    };
    // The same sum for the other direction: 1012 + 12 fills two packets of 512, 1011 + 12 is one
    // byte short, and 52 + 12 fills a single packet of 64.
    const OutCase outCases[] = {{512, 1012, true}, {512, 1011, false}, {512, 500, true}, {64, 52, true}};
    for (const OutCase &c : outCases) {
        SCOPED_TRACE(::testing::Message() << "out packet " << c.packet << " payload " << c.payload);
        camera =
            std::make_shared<SimulatedUsbCamera>(clock, lumivare::testing::simulatedPersonality(SimulatedMaker::nikon));
        camera->setPacketSizes(c.packet, 8);
        connect();
        const QByteArray value = pattern(c.payload, 3);

        EXPECT_EQ(run(ptp::SetDevicePropValue, {0xD1A2}, value).code, ptp::ResponseOK);
        ASSERT_FALSE(camera->bulkOutLengths().isEmpty());
        // The data phase is the last thing the host has sent so far, so a final length of 0 is its
        // empty packet. This must be checked before the value is read back, whose own command
        // would become the last entry.
        EXPECT_EQ(camera->bulkOutLengths().last() == 0, c.endsWithZeroLength);
        const Answer back = run(ptp::GetDevicePropValue, {0xD1A2});
        EXPECT_EQ(back.data, value);
        EXPECT_TRUE(camera->faults().isEmpty()) << camera->faults().join("; ").toStdString();
    }
}

TEST_F(UsbPtpTransportTest, ACameraThatStopsMidTransferTimesOutIsRecoveredAndAnswersTheNext)
{
    struct Case {
        qint64 stopAfter;
        bool finishesCancelled; // what it still sends for the cancelled GetObject is dropped
    };
    // One camera stops after part of the data, the other before the first byte. The second also
    // sends the rest of the cancelled object later, which must not be taken for the answer to the
    // next command.
    const Case cases[] = {{1'500'000, false}, {0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stopAfter);
        camera =
            std::make_shared<SimulatedUsbCamera>(clock, lumivare::testing::simulatedPersonality(SimulatedMaker::nikon));
        camera->setFinishesCancelledTransactions(c.finishesCancelled);
        logLines.clear();
        connect();
        const QByteArray bytes = pattern(4'000'000);
        const quint32 handle = camera->addObject(file("DSC_0001.NEF", bytes));
        // Set after the session is open and the object is added, so that the stop hits GetObject
        // and not the opening.
        camera->stopAnsweringAfter(c.stopAfter);

        auto answer = send(ptp::GetObject, {handle});
        clock.advance(0ms);
        ASSERT_FALSE(*answer);
        // What the camera does send arrives at the current time, so the limit counts from here.
        // One millisecond before it the command must still be open, and at the limit exactly it
        // must fail.
        clock.advance(transport->limits().transferTimeout - 1ms);
        EXPECT_FALSE(*answer) << "the limit is per transfer without progress";
        clock.advance(1ms);

        ASSERT_TRUE(*answer);
        EXPECT_EQ((*answer)->code, 0);
        // In the first case 1.5 MB had arrived, but a partial object is not passed on.
        EXPECT_TRUE((*answer)->data.isEmpty());
        ASSERT_FALSE(logLines.isEmpty());
        EXPECT_TRUE(logLines.first().startsWith("PTP 0x1009 error: ")) << logLines.first().toStdString();

        // The queue waits for the recovery; then the next command goes through as usual.
        const Answer next = run(ptp::GetDeviceInfo);
        EXPECT_EQ(next.code, ptp::ResponseOK);
        // A PTP DeviceInfo begins with the standard version, 100, which is 64 00 with the low byte
        // first. The object's bytes would not begin like this.
        EXPECT_EQ(next.data.left(2), QByteArray::fromHex("6400")) << "its own DeviceInfo, not stale data";
        // The exact list also shows that one status request was enough and that no reset followed.
        EXPECT_EQ(camera->classRequests(), (QList<quint8>{stillImage::CancelRequest, stillImage::GetDeviceStatus}));
        EXPECT_EQ(camera->opcodes().last(), ptp::GetDeviceInfo);
        // The same object now comes through whole, so neither the cancelled transfer nor its
        // leftovers have shifted the stream.
        EXPECT_EQ(run(ptp::GetObject, {handle}).data, bytes);
    }
}

TEST_F(UsbPtpTransportTest, AHaltedEndpointFailsTheCommandAndIsClearedBeforeTheNext)
{
    connect();
    // Halted after the session is open, so GetDeviceInfo is the first command to meet it.
    camera->haltBulkIn();

    const Answer failed = run(ptp::GetDeviceInfo, {}, std::nullopt, 100ms);
    EXPECT_EQ(failed.code, 0);
    ASSERT_FALSE(logLines.isEmpty());
    EXPECT_EQ(logLines.last(), "PTP 0x1001 error: USB transfer failed: endpoint halted");
    // A halted endpoint refuses transfers until the host clears it, so without this step the next
    // command would fail as well.
    EXPECT_TRUE(camera->clearedHalts().contains(SimulatedUsbCamera::kBulkIn));
    EXPECT_FALSE(session->recovering()) << "answered only once the camera was idle again";

    EXPECT_EQ(run(ptp::GetDeviceInfo).code, ptp::ResponseOK);
    EXPECT_TRUE(camera->faults().isEmpty()) << camera->faults().join("; ").toStdString();
}

TEST_F(UsbPtpTransportTest, ACameraSilentForGoodFailsEachCommandAndNeverBlocksTheQueue)
{
    connect();
    camera->stopAnswering();

    auto first = send(ptp::GetDeviceInfo);
    // Queued while the first is unanswered. It has to get its own failure after the first one's
    // recovery instead of waiting for ever.
    auto second = send(ptp::GetStorageIDs);
    // Waits for the second answer and for the recovery after it, for at most 300 steps of 1 s. The
    // checks below need both to be over.
    for (int i = 0; i < 300 && !(*second && !session->recovering()); ++i)
        clock.advance(1000ms);

    ASSERT_TRUE(*first);
    ASSERT_TRUE(*second);
    EXPECT_EQ((*first)->code, 0);
    EXPECT_EQ((*second)->code, 0);
    EXPECT_FALSE(session->inFlight());
    EXPECT_FALSE(session->recovering());
    // Cancelling brings no sign of life from this camera, so the recovery has to go as far as a
    // reset and still come to an end.
    EXPECT_TRUE(logLines.contains("USB: the camera did not get ready; resetting it"));

    // Back from its sulk, the camera answers again.
    camera->resumeAnswering();
    // Gives what is left of the recovery time to run out before the session is tried again.
    clock.advance(60s);
    EXPECT_EQ(run(ptp::GetDeviceInfo).code, ptp::ResponseOK);
}
