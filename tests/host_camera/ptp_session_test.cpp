/*
 * Follows a PTP command from its container bytes to its completion: the container helpers are
 * checked as plain functions, then a PTPSession runs over a scripted transport. A session test
 * scripts the replies, sends commands and advances the manual clock, because completions run when
 * the clock is advanced, even by 0ms. Completions land in slots or in a list of strings, while
 * transport errors land in logLines. The transport records its exchanges, which shows what really
 * went out and in which order.
 */
#include "fakes/scripted_ptp_transport.h"
#include "host/camera/ptp_session.h"
#include "ptp/ptp_codes.h"
#include "ptp/ptp_container.h"

#include "base/manual_clock.h"

#include <gtest/gtest.h>

#include <memory>

using namespace lumivare;
using namespace lumivare::host;
using namespace std::chrono_literals;
using lumivare::testing::ScriptedPtpTransport;

namespace {

// A code of 0 is a real outcome in these tests (time-out, no response), so the default is a
// different value that no test expects.
struct Answer {
    quint16 code = 0xFFFF;
    QList<quint32> parameters;
    QByteArray data;
};

class PTPSessionTest : public ::testing::Test {
protected:
    // The declaration order matters: the transport is built on the clock, and makeSession uses the
    // transport. Destruction runs in reverse, so the session goes before the log lines its
    // callback appends to.
    ManualClock clock;
    std::shared_ptr<ScriptedPtpTransport> transport = std::make_shared<ScriptedPtpTransport>(clock);
    QStringList logLines;
    std::unique_ptr<PTPSession> session = makeSession(0);

    // The argument is the last id already used, so the first command of the new session gets that
    // value plus one, which is 1 for the fixture's 0.
    std::unique_ptr<PTPSession> makeSession(quint32 lastTransactionID)
    {
        return std::make_unique<PTPSession>(
            transport, [this](const QString &line) { logLines << line; }, lastTransactionID);
    }

    // Sends one command and records its answer in the returned slot.
    std::shared_ptr<std::optional<Answer>> send(quint16 opcode, QList<quint32> parameters = {},
                                                std::optional<QByteArray> data = std::nullopt)
    {
        // The callback shares ownership of the slot, so it may run after the test has let go of
        // it. An empty slot means the command has not completed, which is different from
        // completing with code 0.
        auto slot = std::make_shared<std::optional<Answer>>();
        session->sendForResponse(opcode, parameters, std::move(data),
                                 [slot](quint16 code, QList<quint32> params, QByteArray bytes) {
                                     *slot = Answer{code, params, bytes};
                                 });
        return slot;
    }
};

// Taking ints lets the lists hold values such as 0xFF, which would be a narrowing error in a list
// of signed chars.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int v : values)
        result.append(char(v));
    return result;
}

} // namespace

TEST(PtpContainer, CommandContainerHoldsLengthTypeOpcodeIdAndParameters)
{
    struct Case {
        QList<quint32> parameters;
        QByteArray expected;
    };
    // The header is 12 bytes: length, type, opcode and id in 4 + 2 + 2 + 4 bytes. The length
    // counts the header too, so five parameters give 12 + 5 * 4 = 32, or 0x20.
    const Case cases[] = {
        {{}, bytes({0x0C, 0, 0, 0, 0x01, 0, 0x09, 0x10, 0x78, 0x56, 0x34, 0x12})},
        {{1, 0x02000000, 0xFFFFFFFF, 4, 0x0A0B0C0D},
         bytes({0x20, 0, 0, 0, 0x01, 0,    0x09, 0x10, 0x78, 0x56, 0x34, 0x12, 1,    0,    0,    0,
                0,    0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 4,    0,    0,    0,    0x0D, 0x0C, 0x0B, 0x0A})},
    };
    for (const Case &c : cases) {
        const QByteArray container = ptp::commandContainer(ptp::GetObject, c.parameters, 0x12345678);
        EXPECT_EQ(container, c.expected);
        EXPECT_EQ(ptp::containerOpcode(container), ptp::GetObject);
    }
}

TEST(PtpContainer, ResponseCodeAndAtMostFiveParameters)
{
    struct Case {
        int responseSize;
        quint16 code;
        qsizetype parameters;
    };
    // The code sits in bytes 6 and 7, so 8 bytes are enough for it while 7 give 0. Parameters
    // begin at byte 12 and count only when complete: 19 bytes hold one, 32 hold five. At 40 bytes
    // seven are present and the last two are dropped.
    const Case cases[] = {{0, 0, 0},       {7, 0, 0},       {8, 0x2001, 0},  {12, 0x2001, 0}, {15, 0x2001, 0},
                          {16, 0x2001, 1}, {19, 0x2001, 1}, {32, 0x2001, 5}, {40, 0x2001, 5}};
    const QByteArray full = ScriptedPtpTransport::responseContainer(0x2001, 7, {10, 11, 12, 13, 14, 15, 16});
    ASSERT_EQ(full.size(), 40);
    for (const Case &c : cases) {
        const ptp::PtpAnswer answer = ptp::parseAnswer({}, full.left(c.responseSize));
        EXPECT_EQ(answer.code, c.code) << c.responseSize;
        ASSERT_EQ(answer.parameters.size(), c.parameters) << c.responseSize;
        for (qsizetype i = 0; i < c.parameters; ++i)
            EXPECT_EQ(answer.parameters[i], quint32(10 + i));
    }
}

TEST(PtpContainer, DataHeaderIsDroppedOnlyWhenLengthAndTypeMatch)
{
    const QByteArray payload("\x01\x02\x03\x04", 4);
    const QByteArray good = ScriptedPtpTransport::dataContainer(ptp::GetObject, 1, payload);
    QByteArray wrongLength = good;
    // Byte 0 is the lowest byte of the little-endian length, which now says 17 for 16 bytes
    // received. The type begins at byte 4.
    wrongLength[0] = char(good.size() + 1);
    QByteArray wrongType = good;
    wrongType[4] = 3;
    QByteArray hugeLength = good;
    hugeLength[3] = char(0xFF); // a length near 4 GB against 16 bytes received

    // When the header does not match, the answer keeps every received byte, the 12 header bytes
    // included, so no picture data is lost to a wrong guess. Eleven bytes are too short for a
    // header and also stay as they are.
    EXPECT_EQ(ptp::parseAnswer(good, {}).data, payload);
    EXPECT_EQ(ptp::parseAnswer(wrongLength, {}).data, wrongLength);
    EXPECT_EQ(ptp::parseAnswer(wrongType, {}).data, wrongType);
    EXPECT_EQ(ptp::parseAnswer(hugeLength, {}).data, hugeLength);
    EXPECT_EQ(ptp::parseAnswer(good.left(11), {}).data, good.left(11));
    const QByteArray headerOnly = ScriptedPtpTransport::dataContainer(ptp::GetObject, 1, {});
    EXPECT_EQ(ptp::parseAnswer(headerOnly, {}).data, QByteArray());
}

TEST(PtpCodes, HexIsUpperCaseWithFourOrEightDigits)
{
    // The width follows the type of the argument, not its value: 0x1009 has four digits as quint16
    // and eight as quint32. Changing a variable's type therefore changes the text.
    EXPECT_EQ(ptp::hex(quint16(0x1009)), "0x1009");
    EXPECT_EQ(ptp::hex(quint16(0xabc)), "0x0ABC");
    EXPECT_EQ(ptp::hex(quint32(0x1009)), "0x00001009");
    EXPECT_EQ(ptp::hex(quint32(0xdeadbeef)), "0xDEADBEEF");
}

TEST_F(PTPSessionTest, TransactionIdsStartAtOneAndWrap)
{
    // The id is fixed when the command is queued: the second call returns 2 while the first
    // command is still in flight.
    EXPECT_EQ(session->send(ptp::GetDeviceInfo, {}, std::nullopt, nullptr), 1u);
    EXPECT_EQ(session->send(ptp::GetDeviceInfo, {}, std::nullopt, nullptr), 2u);

    // Starting one below the maximum shows the wrap: 0xFFFFFFFF is followed by 0 and then 1, so 0
    // is not skipped.
    session = makeSession(0xFFFFFFFE);
    EXPECT_EQ(session->send(ptp::GetDeviceInfo, {}, std::nullopt, nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(session->send(ptp::GetDeviceInfo, {}, std::nullopt, nullptr), 0u);
    EXPECT_EQ(session->send(ptp::GetDeviceInfo, {}, std::nullopt, nullptr), 1u);
    clock.advance(0ms);
    EXPECT_EQ(transport->exchanges().back().transactionID, 1u);
}

TEST_F(PTPSessionTest, OneCommandInFlightAndTheNextOnlyAfterTheCompletionRan)
{
    transport->reply(ptp::GetObjectHandles, {.delay = 50ms});
    transport->reply(ptp::GetObject, {.data = "JPEGDATA", .delay = 20ms});
    QStringList order;
    // The completion notes how many commands had gone out when it ran. A count of 1 proves that
    // the second command was not sent before this callback.
    session->send(ptp::GetObjectHandles, {0xFFFFFFFF}, std::nullopt, [&](quint16, QByteArray) {
        order << QString("first done, %1 sent").arg(transport->exchanges().size());
    });
    session->send(ptp::GetObject, {0x42}, std::nullopt, [&](quint16 code, QByteArray data) {
        order << QString("second %1 %2").arg(ptp::hex(code), QString::fromLatin1(data));
    });

    // The first command goes out inside send() itself, before the clock moves; the second waits in
    // the queue.
    EXPECT_EQ(transport->opcodes(), QList<quint16>{ptp::GetObjectHandles});
    EXPECT_TRUE(session->inFlight());
    EXPECT_EQ(session->queuedCount(), 1);
    clock.advance(49ms);
    EXPECT_TRUE(order.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(order, QStringList{"first done, 1 sent"});
    EXPECT_EQ(transport->opcodes(), (QList<quint16>{ptp::GetObjectHandles, ptp::GetObject}));
    clock.advance(20ms);
    EXPECT_EQ(order, (QStringList{"first done, 1 sent", "second 0x2001 JPEGDATA"}));
    EXPECT_FALSE(session->inFlight());
    EXPECT_FALSE(transport->misused());
    EXPECT_EQ(transport->exchanges()[1].parameters, QList<quint32>{0x42});
}

TEST_F(PTPSessionTest, CommandSentFromACompletionWaitsBehindTheQueuedOnes)
{
    // The nested send happens while GetObjectInfo is already queued, so DeleteObject must come
    // last. A session that sent directly from a completion would overtake the queue.
    session->send(ptp::GetDeviceInfo, {}, std::nullopt,
                  [&](quint16, QByteArray) { session->send(ptp::DeleteObject, {}, std::nullopt, nullptr); });
    session->send(ptp::GetObjectInfo, {}, std::nullopt, nullptr);
    clock.advance(0ms);
    EXPECT_EQ(transport->opcodes(), (QList<quint16>{ptp::GetDeviceInfo, ptp::GetObjectInfo, ptp::DeleteObject}));
    EXPECT_FALSE(transport->misused());
}

TEST_F(PTPSessionTest, OutDataGoesOutRawAndAnswersCarryCodeParametersAndPayload)
{
    transport->reply(ptp::SetDevicePropValue, {.code = ptp::ResponseDeviceBusy});
    transport->reply(ptp::GetObjectInfo, {.parameters = {7, 8}, .data = "info"});
    // The two bytes reach the transport without a container header. A command without data passes
    // std::nullopt, which is not the same as an empty array.
    auto set = send(ptp::SetDevicePropValue, {0x5005}, QByteArray("\x02\x00", 2));
    auto info = send(ptp::GetObjectInfo, {0x10});
    auto unknown = send(0x9999);
    clock.advance(0ms);

    EXPECT_EQ(transport->exchanges()[0].outData, QByteArray("\x02\x00", 2));
    EXPECT_EQ(transport->exchanges()[1].outData, std::nullopt);
    ASSERT_TRUE(set->has_value() && info->has_value() && unknown->has_value());
    EXPECT_EQ((*set)->code, ptp::ResponseDeviceBusy);
    EXPECT_EQ((*info)->code, ptp::ResponseOK);
    EXPECT_EQ((*info)->parameters, (QList<quint32>{7, 8}));
    EXPECT_EQ((*info)->data, "info");
    EXPECT_EQ((*unknown)->code, ptp::ResponseOperationNotSupported);
    // A refusal such as DeviceBusy is a normal answer for the caller to judge, so it leaves no log
    // line; only transport errors do.
    EXPECT_TRUE(logLines.isEmpty());
}

TEST_F(PTPSessionTest, DataWithAForeignHeaderIsDeliveredUnchanged)
{
    QByteArray foreign = ScriptedPtpTransport::dataContainer(ptp::GetObject, 1, "payload");
    foreign[4] = 1; // a command block type, not data
    transport->reply(ptp::GetObject, {.data = foreign, .dataHeader = false});
    auto answer = send(ptp::GetObject);
    clock.advance(0ms);
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ((*answer)->data, foreign);
}

TEST_F(PTPSessionTest, TransportErrorIsLoggedAndStillCompletesWithTheCodeReceived)
{
    // An empty response has no code to read and gives 0, while the second one carries 0x2002 next
    // to its error. The callback gets the code alone; the error text goes to the log.
    transport->replyOnce(ptp::GetObject, {.rawResponse = QByteArray(), .error = QString("device went away")});
    transport->replyOnce(ptp::GetObject, {.code = 0x2002, .error = QString("short read")});
    auto gone = send(ptp::GetObject);
    auto partial = send(ptp::GetObject);
    clock.advance(0ms);
    ASSERT_TRUE(gone->has_value() && partial->has_value());
    EXPECT_EQ((*gone)->code, 0);
    EXPECT_EQ((*partial)->code, 0x2002);
    EXPECT_EQ(logLines, (QStringList{"PTP 0x1009 error: device went away", "PTP 0x1009 error: short read"}));
    // Recovery belongs to time-outs. An error that the transport reports by itself does not start
    // one.
    EXPECT_EQ(transport->recoveries(), 0);
}

TEST_F(PTPSessionTest, TimeOutCompletesWithCodeZeroRecoversAndTheQueueMovesOn)
{
    // The one-time reply is used up by the first GetObject; the standing replies answer the
    // commands that follow.
    transport->reply(ptp::GetObject, {});
    transport->reply(ptp::GetObjectHandles, {});
    transport->replyOnce(ptp::GetObject, {.data = "partial", .timeOut = true, .delay = 10s});
    transport->setRecoveryDelay(300ms);
    auto stalled = send(ptp::GetObject, {0x42});
    auto next = send(ptp::GetObjectHandles);

    clock.advance(9999ms);
    EXPECT_FALSE(stalled->has_value());
    clock.advance(1ms);
    ASSERT_TRUE(stalled->has_value());
    EXPECT_EQ((*stalled)->code, 0);
    // The partial data is discarded, so a caller cannot mistake a cut picture for a complete one.
    EXPECT_TRUE((*stalled)->data.isEmpty());
    EXPECT_EQ(logLines, QStringList{"PTP 0x1009 error: USB transfer timed out"});
    EXPECT_EQ(transport->recoveries(), 1);
    // During recovery no command is in flight, yet the session is not free to send. Looking at
    // inFlight() alone would miss this state.
    EXPECT_TRUE(session->recovering());
    EXPECT_FALSE(session->inFlight());
    auto duringRecovery = send(ptp::GetObjectHandles);
    EXPECT_EQ(transport->exchanges().size(), 1) << "nothing goes out before the transport recovered";

    clock.advance(300ms);
    EXPECT_FALSE(session->recovering());
    ASSERT_TRUE(next->has_value() && duringRecovery->has_value());
    EXPECT_EQ((*next)->code, ptp::ResponseOK);
    // The stalled command, the one queued before the time-out and the one sent during recovery
    // make three; the stalled one is not repeated.
    EXPECT_EQ(transport->exchanges().size(), 3);
    EXPECT_FALSE(transport->misused());

    auto again = send(ptp::GetObject, {0x42});
    clock.advance(0ms);
    ASSERT_TRUE(again->has_value());
    EXPECT_EQ((*again)->code, ptp::ResponseOK);
}

TEST_F(PTPSessionTest, ClearedOrOrphanedCommandsNeverComplete)
{
    transport->reply(ptp::GetObject, {.delay = 10ms});
    auto inFlight = send(ptp::GetObject);
    auto queued = send(ptp::GetObject);
    // Clearing drops the waiting command without calling its callback. The one in flight is left
    // alone and completes after its 10ms.
    session->clearQueue();
    clock.advance(10ms);
    EXPECT_TRUE(inFlight->has_value());
    EXPECT_FALSE(queued->has_value());
    EXPECT_EQ(transport->exchanges().size(), 1);

    auto orphan = send(ptp::GetObject);
    // The fixture still holds the transport, so the clock can pass the reply's due time after the
    // session is gone. Neither the completion nor the log callback may run then.
    session.reset();
    clock.advance(10ms);
    EXPECT_FALSE(orphan->has_value());
    EXPECT_TRUE(logLines.isEmpty());
}
