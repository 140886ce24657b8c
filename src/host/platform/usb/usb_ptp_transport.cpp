/*
 * Carries one PTP transaction at a time over the bulk endpoints: the command goes out, then an
 * optional data container, then reads are parsed until a response arrives. Control passes from
 * completion to completion, with the state held in one Exchange. A malformed container or failed
 * transfer starts a recovery that cancels the transaction, polls the status, clears halts and at
 * worst resets; the exchange is answered after it. A timeout is answered at once and leaves
 * recovery to the caller, and a lost device gets none. While an exchange or a recovery is held, a
 * new exchange is refused.
 */
#include "host/platform/usb/usb_ptp_transport.h"

#include "host/platform/usb/still_image_codes.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"
#include "ptp/ptp_container.h"

#include <QtEndian>

#include <algorithm>

namespace lumivare::host {

namespace {

// A response container holds at most five parameters; a little slack for devices that pad.
constexpr qint64 kMaxResponseLength = 64;
// A data container's length field says this when the data does not fit in 32 bits; the data then
// ends with a short transfer.
constexpr quint32 kLengthUnknown = 0xFFFFFFFF;
// Asked for when the data phase is over. readLength rounds it up to whole packets, so a packet
// size of 1024 gives a read of 1024.
constexpr qint64 kResponseRead = 512;
// Counts empty reads in a row: the fifth ends the exchange, and a read with bytes starts the count
// again.
constexpr int kMaxEmptyReads = 4;
// Counted over the whole exchange, unlike the empty reads: the ninth stale container is an error.
constexpr int kMaxStaleContainers = 8;
// Room for the 4-byte head and seven endpoint addresses: 4 + 7 * 4 = 32.
constexpr int kStatusLength = 32;
constexpr qsizetype kMaxAbandoned = 8;

QString disconnectedText()
{
    return QStringLiteral("The camera disconnected");
}

QString resultText(const UsbResult &result)
{
    return result.error.isEmpty() ? usbStatusText(result.status) : result.error;
}

} // namespace

// State of one transaction. current_ keeps it alive while completions hold weak pointers, so a
// late completion finds nothing once the exchange is over.
struct UsbPtpTransport::Exchange {
    std::function<void(PtpTransportAnswer)> done;
    std::optional<QByteArray> outData;
    quint16 opcode = 0;
    quint32 transactionID = 0;

    PtpDataSink sink;            // takes the data phase as it arrives; none: buffered in `data`
    QByteArray pending;          // received bytes not placed yet
    QByteArray data;             // the data container, as it came (without a sink)
    bool hadData = false;        // a data container has begun
    bool inData = false;         // the data container is still arriving
    bool dataUntilShort = false; // ... and ends with a short transfer, not at a length
    qint64 dataLength = 0;       // the container's length field, its header included
    qint64 dataPlaced = 0;       // bytes of the container placed so far, its header included
    qint64 streamed = 0;         // bytes handed to the sink
    qint64 skipRemaining = 0;    // bytes of a stale container still to drop
    int emptyReads = 0;
    int staleContainers = 0;
    // Set before done is moved out, so that a completion or recovery still holding the exchange
    // does not answer it twice.
    bool finished = false;
};

// State of one recovery. recovery_ keeps it alive and the steps hold weak pointers, so dropping it
// ends the chain.
struct UsbPtpTransport::Recovery {
    quint32 transactionID = 0;
    std::function<void()> done;
    QList<quint8> halted; // endpoints known to be halted before the device status is asked
    int attempts = 0;
    bool resetSent = false;
};

UsbPtpTransport::UsbPtpTransport(std::shared_ptr<UsbEndpoints> endpoints, Clock &clock, LogFunction log)
    : UsbPtpTransport(std::move(endpoints), clock, std::move(log), Limits{})
{
}

UsbPtpTransport::UsbPtpTransport(std::shared_ptr<UsbEndpoints> endpoints, Clock &clock, LogFunction log, Limits limits)
    : endpoints_(std::move(endpoints)), log_(std::move(log)), limits_(limits), queue_(clock)
{
}

UsbPtpTransport::~UsbPtpTransport() = default;

void UsbPtpTransport::exchange(const QByteArray &command, const std::optional<QByteArray> &outData,
                               std::function<void(PtpTransportAnswer)> done, PtpDataSink sink)
{
    if (!endpoints_ || current_ || recovery_) {
        PtpTransportAnswer answer;
        answer.error = endpoints_ ? QStringLiteral("another USB exchange is under way") : disconnectedText();
        queue_.after(0, [done = std::move(done), answer] { done(answer); });
        return;
    }
    auto exchange = std::make_shared<Exchange>();
    exchange->done = std::move(done);
    exchange->sink = std::move(sink);
    exchange->outData = outData;
    // A PTP container starts with length (4 bytes), type (2), code (2) and transaction id (4),
    // which puts the code at offset 6 and the id at 8.
    exchange->opcode = ptp::le16(command, 6);
    exchange->transactionID = ptp::le32(command, 8);
    // Set before the first write, because the completions hold only weak pointers and would find
    // the exchange gone.
    current_ = exchange;

    writeFrom(exchange, command, 0, [this](const std::shared_ptr<Exchange> &written) {
        if (!written->outData) {
            readNext(written);
            return;
        }
        // The length field counts the header too: 1000 bytes of data give 1012. A total that does
        // not fit in 32 bits is announced as unknown.
        const qint64 total = ptp::ContainerHeaderSize + written->outData->size();
        const quint32 length = total > qint64(kLengthUnknown) ? kLengthUnknown : quint32(total);
        QByteArray container = ptp::containerHeader(length, ptp::DataBlock, written->opcode, written->transactionID);
        container.append(*written->outData);
        written->outData.reset();
        writeFrom(written, std::move(container), 0, [this](const std::shared_ptr<Exchange> &sent) { readNext(sent); });
    });
}

// Sends bytes from offset on, one chunk per completion, calling itself with the offset moved
// forward. next runs when everything is sent; after an error it does not run, and failed or
// protocolError takes over.
void UsbPtpTransport::writeFrom(const std::shared_ptr<Exchange> &exchange, QByteArray bytes, qint64 offset, Next next)
{
    const qint64 packet = std::max(1, endpoints_->maxPacketSize(UsbPipe::bulkOut));
    std::weak_ptr<Exchange> weak = exchange;
    if (offset >= bytes.size()) {
        // A container that fills its last packet is ended by a zero-length packet, or the device
        // would wait for more.
        if (bytes.size() % packet != 0) {
            next(exchange);
            return;
        }
        // With 512-byte packets, a container of 12 + 500 = 512 bytes gets the empty packet and one
        // of 513 does not.
        endpoints_->bulkOut(QByteArray(), limits_.transferTimeout, [this, weak, next](UsbResult result) {
            auto sent = weak.lock();
            if (!sent || sent->finished)
                return;
            if (!result.ok()) {
                failed(sent, std::move(result));
                return;
            }
            next(sent);
        });
        return;
    }
    // Whole packets, and at least one: a chunk that ended inside a packet would look like the end
    // of the container. A chunkSize of 1000 with 512-byte packets gives 512.
    const qint64 chunk = std::max(packet, limits_.chunkSize / packet * packet);
    const qint64 length = std::min(chunk, bytes.size() - offset);
    QByteArray chunkBytes = bytes.mid(offset, length);
    endpoints_->bulkOut(
        std::move(chunkBytes), limits_.transferTimeout,
        [this, weak, bytes = std::move(bytes), offset, length, next](UsbResult result) {
            auto sent = weak.lock();
            if (!sent || sent->finished)
                return;
            if (!result.ok()) {
                failed(sent, std::move(result));
                return;
            }
            // The next offset moves on by the length asked for, so a partly accepted chunk would
            // leave a gap in the container.
            if (result.transferred != length) {
                protocolError(sent,
                              QStringLiteral("the camera took %1 of %2 bytes").arg(result.transferred).arg(length));
                return;
            }
            writeFrom(sent, bytes, offset + length, next);
        });
}

// Rounds up to whole packets and caps the result at one chunk: with 512-byte packets, 700 becomes
// (700 + 511) / 512 * 512 = 1024. A read that is no multiple of the packet size could overflow
// when the device sends a full packet.
qint64 UsbPtpTransport::readLength(qint64 wanted) const
{
    const qint64 packet = std::max(1, endpoints_->maxPacketSize(UsbPipe::bulkIn));
    const qint64 chunk = std::max(packet, limits_.chunkSize / packet * packet);
    const qint64 rounded = (std::max<qint64>(1, wanted) + packet - 1) / packet * packet;
    return std::min(rounded, chunk);
}

void UsbPtpTransport::readNext(const std::shared_ptr<Exchange> &exchange)
{
    // This default serves the start of an exchange, when no full header has come, and data of
    // unknown length, where only a short transfer marks the end.
    qint64 wanted = limits_.chunkSize;
    if (exchange->skipRemaining > 0)
        wanted = exchange->skipRemaining;
    else if (exchange->inData && !exchange->dataUntilShort)
        // Never more than the container still needs, so that the response is never swallowed
        // by the data read of a device that sends no zero-length packet.
        wanted = exchange->dataLength - exchange->dataPlaced;
    else if (!exchange->inData && exchange->pending.size() >= ptp::ContainerHeaderSize)
        wanted = qint64(ptp::le32(exchange->pending, 0)) - exchange->pending.size();
    else if (!exchange->inData && exchange->hadData)
        wanted = kResponseRead;

    const qint64 length = readLength(wanted);
    std::weak_ptr<Exchange> weak = exchange;
    endpoints_->bulkIn(length, limits_.transferTimeout, [this, weak, length](UsbResult result) {
        auto read = weak.lock();
        if (!read || read->finished)
            return;
        received(read, length, std::move(result));
    });
}

void UsbPtpTransport::received(const std::shared_ptr<Exchange> &exchange, qint64 requested, UsbResult result)
{
    if (!result.ok()) {
        failed(exchange, std::move(result));
        return;
    }
    if (result.data.isEmpty()) {
        // A zero-length packet: the end of a container that filled its last packet.
        if (exchange->inData && exchange->dataUntilShort) {
            // Nothing more is placed from here on; parse looks for a new container header next.
            exchange->inData = false;
        } else if (++exchange->emptyReads > kMaxEmptyReads) {
            protocolError(exchange, QStringLiteral("the camera sent only empty packets"));
            return;
        }
        if (parse(exchange, false))
            readNext(exchange);
        return;
    }
    exchange->emptyReads = 0;
    // Measured against the rounded request: 300 bytes for a request of 512 is short, 512 bytes is
    // not. It matters only for data of unknown length.
    const bool shortTransfer = result.data.size() < requested;
    exchange->pending.append(result.data);
    if (parse(exchange, shortTransfer))
        readNext(exchange);
}

// Consumes pending step by step: it drops stale bytes, places data or takes up a new container,
// and leaves the rest for the next turn, so one transfer may hold several containers. Returns true
// when more bytes are needed. Returns false when the exchange was answered or handed to a
// recovery; the caller must not read again then.
bool UsbPtpTransport::parse(const std::shared_ptr<Exchange> &exchange, bool transferWasShort)
{
    Exchange &ex = *exchange;
    for (;;) {
        if (ex.skipRemaining > 0) {
            const qint64 take = std::min<qint64>(ex.pending.size(), ex.skipRemaining);
            ex.pending.remove(0, take);
            ex.skipRemaining -= take;
            if (ex.skipRemaining > 0)
                return true;
            continue;
        }
        if (ex.inData) {
            if (ex.dataUntilShort) {
                // The whole transfer belongs to the data, since no length tells where a following
                // container would begin.
                const QByteArray piece = std::exchange(ex.pending, QByteArray());
                if (!place(exchange, piece))
                    return false;
                if (!transferWasShort)
                    return true;
                ex.inData = false;
                continue;
            }
            // Takes only the container's own bytes: with 100 still to place and 112 pending, the
            // last 12 stay for the next container.
            const qint64 take = std::min<qint64>(ex.pending.size(), ex.dataLength - ex.dataPlaced);
            const QByteArray piece = ex.pending.left(take);
            ex.pending.remove(0, take);
            if (!place(exchange, piece))
                return false;
            if (ex.dataPlaced < ex.dataLength)
                return true;
            ex.inData = false;
            continue;
        }
        // A header can be split over transfers, so an incomplete one waits in pending.
        if (ex.pending.size() < ptp::ContainerHeaderSize)
            return true;

        const quint32 length = ptp::le32(ex.pending, 0);
        const quint16 type = ptp::le16(ex.pending, 4);
        const quint32 transactionID = ptp::le32(ex.pending, 8);
        // The length includes the header, so a smaller value is invalid and gives no way to find
        // the next container.
        if (length < ptp::ContainerHeaderSize) {
            protocolError(exchange, QStringLiteral("a container of %1 bytes").arg(length));
            return false;
        }
        if (transactionID != ex.transactionID && abandoned_.contains(transactionID)) {
            // Left over from a transaction that failed and was cancelled: dropped whole.
            if (++ex.staleContainers > kMaxStaleContainers || length == kLengthUnknown) {
                protocolError(exchange, QStringLiteral("containers of transaction %1").arg(ptp::hex(transactionID)));
                return false;
            }
            // The header is still in pending and is dropped as well, so the full length is the
            // right count. An unknown length was refused above because it gives no count to skip.
            ex.skipRemaining = length;
            continue;
        }
        if (type == ptp::DataBlock) {
            if (ex.hadData) {
                protocolError(exchange, QStringLiteral("a second data container"));
                return false;
            }
            // Stays set after inData is cleared: it refuses a second data container and makes
            // readNext size its read for a response.
            ex.hadData = true;
            ex.inData = true;
            ex.dataUntilShort = length == kLengthUnknown;
            ex.dataLength = length;
            ex.dataPlaced = 0;
            if (ex.sink) {
                // A sink takes the payload only.
                ex.pending.remove(0, ptp::ContainerHeaderSize);
                // dataLength includes the header, so it counts as placed although the sink does
                // not get it. A container of header length alone is then complete at once.
                ex.dataPlaced = ptp::ContainerHeaderSize;
            } else if (!ex.dataUntilShort && qint64(length) - ptp::ContainerHeaderSize > kMaxBufferedData) {
                protocolError(exchange,
                              QStringLiteral("a data phase of %1 bytes").arg(length - ptp::ContainerHeaderSize));
                return false;
            }
            continue;
        }
        if (type == ptp::ResponseBlock) {
            if (length > kMaxResponseLength) {
                protocolError(exchange, QStringLiteral("a response of %1 bytes").arg(length));
                return false;
            }
            // A response cut by the end of a transfer stays in pending until its last byte is
            // there.
            if (ex.pending.size() < qint64(length))
                return true;
            PtpTransportAnswer answer;
            answer.response = ex.pending.left(length);
            answer.data = std::move(ex.data);
            answer.streamed = ex.streamed;
            // The collected header still says 0xFFFFFFFF; for 1012 bytes received, 1012 is written
            // over it. The field is sure to exist, because a data phase opens only when a full
            // header is pending.
            if (ex.dataUntilShort && !ex.sink) {
                // Give the data a true length field when it has one, so the header is recognised.
                if (answer.data.size() <= qint64(kLengthUnknown - 1))
                    qToLittleEndian(quint32(answer.data.size()), answer.data.data());
                else
                    answer.data.remove(0, ptp::ContainerHeaderSize);
            }
            finish(exchange, std::move(answer));
            return false;
        }
        protocolError(exchange, QStringLiteral("a container of type %1").arg(type));
        return false;
    }
}

// Hands a piece to the sink or appends it to the buffer, and counts it either way. False means
// that the buffer limit was passed and protocolError has already taken over the exchange.
bool UsbPtpTransport::place(const std::shared_ptr<Exchange> &exchange, const QByteArray &piece)
{
    Exchange &ex = *exchange;
    ex.dataPlaced += piece.size();
    if (ex.sink) {
        // A piece is empty when the header was the last thing received; the sink is not called for
        // it.
        if (!piece.isEmpty()) {
            ex.streamed += piece.size();
            ex.sink(piece);
        }
        return true;
    }
    ex.data.append(piece);
    // A data phase of unknown length is held only up to the same limit as one that names it.
    if (ex.data.size() - ptp::ContainerHeaderSize > kMaxBufferedData) {
        protocolError(exchange, QStringLiteral("a data phase of more than %1 bytes").arg(kMaxBufferedData));
        return false;
    }
    return true;
}

// A lost device is answered without recovery. A timeout is answered at once, with its transaction
// id kept for recover. Other failures are answered only when their recovery has ended.
void UsbPtpTransport::failed(const std::shared_ptr<Exchange> &exchange, UsbResult result)
{
    PtpTransportAnswer answer;
    if (result.status == UsbStatus::noDevice) {
        answer.error = disconnectedText();
        finish(exchange, std::move(answer));
        return;
    }
    if (result.status == UsbStatus::timedOut) {
        // The device may still be busy with the command: the session asks for recover next.
        stalledTransaction_ = exchange->transactionID;
        answer.timedOut = true;
        answer.error = QStringLiteral("the camera did not answer within %1 s (USB %2)")
                           .arg(limits_.transferTimeout.count() / 1000.0)
                           .arg(resultText(result));
        finish(exchange, std::move(answer));
        return;
    }
    answer.error = QStringLiteral("USB transfer failed: ") + resultText(result);
    std::weak_ptr<Exchange> weak = exchange;
    startRecovery(exchange->transactionID, [this, weak, answer = std::move(answer)] {
        if (auto pending = weak.lock())
            finish(pending, answer);
    });
    // Setting this after startRecovery works because an endpoint operation never completes inside
    // its call, so the status step has not read the list yet. Both bulk endpoints go in, as the
    // result does not say which one halted.
    if (recovery_ && result.status == UsbStatus::stalled) {
        recovery_->halted = {endpoints_->address(UsbPipe::bulkIn), endpoints_->address(UsbPipe::bulkOut)};
    }
}

// The exchange stays current until the recovery ends, so no other can start while its old bytes
// may still arrive.
void UsbPtpTransport::protocolError(const std::shared_ptr<Exchange> &exchange, const QString &what)
{
    PtpTransportAnswer answer;
    answer.error = QStringLiteral("the camera sent ") + what;
    std::weak_ptr<Exchange> weak = exchange;
    startRecovery(exchange->transactionID, [this, weak, answer = std::move(answer)] {
        if (auto pending = weak.lock())
            finish(pending, answer);
    });
}

// current_ is cleared and done moved out before the call, so that done can start the next exchange
// from inside it.
void UsbPtpTransport::finish(const std::shared_ptr<Exchange> &exchange, PtpTransportAnswer answer)
{
    if (exchange->finished)
        return;
    exchange->finished = true;
    if (current_ == exchange)
        current_.reset();
    auto done = std::move(exchange->done);
    done(std::move(answer));
}

// Recovers the transaction that last timed out. When closed, or while an exchange or a recovery is
// held, it leaves the device alone and only queues done.
void UsbPtpTransport::recover(std::function<void()> done)
{
    if (!endpoints_ || recovery_ || current_) {
        queue_.after(0, std::move(done));
        return;
    }
    startRecovery(stalledTransaction_, std::move(done));
}

// Remembers the id, so that parse can drop late containers of this transaction, then sends the
// cancel request. The steps that follow lead to endRecovery unless close drops the recovery first.
void UsbPtpTransport::startRecovery(quint32 transactionID, std::function<void()> done)
{
    abandoned_.append(transactionID);
    while (abandoned_.size() > kMaxAbandoned)
        abandoned_.removeFirst();
    log_(QStringLiteral("USB: bringing the camera back after a failed transfer (transaction %1)")
             .arg(ptp::hex(transactionID)));
    auto recovery = std::make_shared<Recovery>();
    recovery->transactionID = transactionID;
    recovery->done = std::move(done);
    recovery_ = recovery;

    QByteArray cancel = ptp::le16Bytes(stillImage::CancellationCode);
    ptp::appendLe32(cancel, transactionID);
    const UsbControlSetup setup{stillImage::RequestTypeOut, stillImage::CancelRequest, 0,
                                quint16(endpoints_->interfaceNumber())};
    std::weak_ptr<Recovery> weak = recovery;
    endpoints_->controlOut(setup, cancel, limits_.transferTimeout, [this, weak](UsbResult result) {
        auto cancelled = weak.lock();
        if (!cancelled)
            return;
        // Any other result, even a refused cancel, goes on to the status request, which decides
        // what is still needed.
        if (result.status == UsbStatus::noDevice)
            endRecovery(cancelled);
        else
            askStatus(cancelled);
    });
}

// Asks whether the device is ready. An OK code ends the recovery once the reported halts are
// cleared, another code leads to a new request after statusInterval, and a timeout goes straight
// to the reset.
void UsbPtpTransport::askStatus(const std::shared_ptr<Recovery> &recovery)
{
    const UsbControlSetup setup{stillImage::RequestTypeIn, stillImage::GetDeviceStatus, 0,
                                quint16(endpoints_->interfaceNumber())};
    std::weak_ptr<Recovery> weak = recovery;
    endpoints_->controlIn(setup, kStatusLength, limits_.transferTimeout, [this, weak](UsbResult result) {
        auto asked = weak.lock();
        if (!asked)
            return;
        switch (result.status) {
        case UsbStatus::ok:
            break;
        case UsbStatus::noDevice:
            endRecovery(asked);
            return;
        case UsbStatus::timedOut:
            resetDevice(asked);
            return;
        default: {
            // A device without the status request: clearing the bulk endpoints is all there is.
            const QList<quint8> both{endpoints_->address(UsbPipe::bulkIn), endpoints_->address(UsbPipe::bulkOut)};
            clearHalts(asked, both, [this, weak] {
                if (auto cleared = weak.lock())
                    endRecovery(cleared);
            });
            return;
        }
        }
        // wLength, the code, then the addresses of the halted endpoints as 32-bit values.
        const qint64 length = std::min<qint64>(ptp::le16(result.data, 0), result.data.size());
        const quint16 code = ptp::le16(result.data, 2);
        // Endpoints noted after a stall join the first round only; later rounds clear just what
        // the device reports. A length of 12 yields two addresses, at offsets 4 and 8, and
        // 0x00000081 becomes 0x81.
        QList<quint8> halted = asked->halted;
        for (qint64 offset = 4; offset + 4 <= length; offset += 4)
            halted.append(quint8(ptp::le32(result.data, offset) & 0xFF));
        asked->halted.clear();
        clearHalts(asked, halted, [this, weak, code] {
            auto cleared = weak.lock();
            if (!cleared)
                return;
            // With statusAttempts at 3, the first two codes other than OK wait and ask again, and
            // the third leads to the reset.
            if (code == ptp::ResponseOK)
                endRecovery(cleared);
            else if (++cleared->attempts >= limits_.statusAttempts)
                resetDevice(cleared);
            else
                queue_.after(limits_.statusInterval, [this, weak] {
                    if (auto waited = weak.lock())
                        askStatus(waited);
                });
        });
    });
}

// Clears one endpoint per completion, then runs next; an empty list runs it at once. The result of
// a clear is ignored, so a refusal does not hold up the recovery.
void UsbPtpTransport::clearHalts(const std::shared_ptr<Recovery> &recovery, QList<quint8> endpoints,
                                 std::function<void()> next)
{
    // std::unique removes only equal neighbours, hence the sort: 0x81, 0x02, 0x81 becomes 0x02,
    // 0x81. Duplicates arise when the device reports an endpoint already noted after a stall.
    std::sort(endpoints.begin(), endpoints.end());
    endpoints.erase(std::unique(endpoints.begin(), endpoints.end()), endpoints.end());
    if (endpoints.isEmpty()) {
        next();
        return;
    }
    const quint8 first = endpoints.takeFirst();
    std::weak_ptr<Recovery> weak = recovery;
    endpoints_->clearHalt(first, [this, weak, endpoints, next](UsbResult) {
        if (auto ongoing = weak.lock())
            clearHalts(ongoing, endpoints, next);
    });
}

// Sends the reset at most once in a recovery. Whatever its result, both bulk endpoints are cleared
// and the recovery ends without another status request.
void UsbPtpTransport::resetDevice(const std::shared_ptr<Recovery> &recovery)
{
    if (recovery->resetSent) {
        endRecovery(recovery);
        return;
    }
    recovery->resetSent = true;
    log_(QStringLiteral("USB: the camera did not get ready; resetting it"));
    const UsbControlSetup setup{stillImage::RequestTypeOut, stillImage::DeviceResetRequest, 0,
                                quint16(endpoints_->interfaceNumber())};
    std::weak_ptr<Recovery> weak = recovery;
    endpoints_->controlOut(setup, QByteArray(), limits_.transferTimeout, [this, weak](UsbResult) {
        auto reset = weak.lock();
        if (!reset)
            return;
        const QList<quint8> both{endpoints_->address(UsbPipe::bulkIn), endpoints_->address(UsbPipe::bulkOut)};
        clearHalts(reset, both, [this, weak] {
            if (auto cleared = weak.lock())
                endRecovery(cleared);
        });
    });
}

// Ignores a recovery that is no longer the held one. recovery_ is cleared before done runs,
// because exchange refuses to start while it is set.
void UsbPtpTransport::endRecovery(const std::shared_ptr<Recovery> &recovery)
{
    if (recovery_ != recovery)
        return;
    recovery_.reset();
    auto done = std::move(recovery->done);
    done();
}

// Gives up the endpoints and both states first, so that no exchange or recovery is held when the
// queued answer runs. From then on exchange answers with the disconnected text.
void UsbPtpTransport::close()
{
    endpoints_.reset();
    auto exchange = std::move(current_);
    auto recovery = std::move(recovery_);
    // An exchange is answered itself (a recovery under way for it only led to its answer);
    // otherwise a recovery the session asked for ends.
    if (exchange && !exchange->finished) {
        exchange->finished = true;
        PtpTransportAnswer answer;
        answer.error = disconnectedText();
        queue_.after(0, [done = std::move(exchange->done), answer] { done(answer); });
    } else if (recovery && recovery->done) {
        queue_.after(0, std::move(recovery->done));
    }
}

} // namespace lumivare::host
