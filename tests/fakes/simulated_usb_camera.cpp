/*
 * Plays a PTP still-image camera at the level of USB transfers. SimulatedEndpoints is what the
 * host holds: its bulk OUT transfers go to received(), which cuts the byte stream into containers,
 * and a complete command goes through respond(), which queues the answer on the bulk queue. take()
 * then hands the bytes out in packets to the single read that may be pending on each IN endpoint.
 * Code that queues bytes must call wake() afterwards, or a pending read stays unanswered. Host
 * callbacks are posted to a queue on the camera's clock, not called directly.
 */
#include "fakes/simulated_usb_camera.h"

#include "host/camera/main_queue.h"
#include "host/platform/usb/still_image_codes.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"
#include "ptp/ptp_container.h"

namespace lumivare::testing {

using host::UsbDone;
using host::UsbPipe;
using host::UsbResult;
using host::UsbStatus;

namespace {

UsbResult resultOf(UsbStatus status, QString error = {})
{
    UsbResult result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

QByteArray parameterBytes(const QList<quint32> &parameters)
{
    QByteArray bytes;
    for (quint32 parameter : parameters)
        ptp::appendLe32(bytes, parameter);
    return bytes;
}

} // namespace

// The endpoints a host gets when it claims the simulated camera's interface.
class SimulatedEndpoints final : public host::UsbEndpoints {
public:
    // The queue takes its clock from camera_, because the parameter is already moved from; this
    // relies on camera_ being declared before queue_.
    explicit SimulatedEndpoints(std::shared_ptr<SimulatedUsbCamera> camera)
        : camera_(std::move(camera)), queue_(camera_->clock())
    {
    }

    // The camera keeps only a raw pointer to these endpoints, while they share ownership of the
    // camera. It is therefore still alive here, and released() frees the interface for the next
    // claim.
    ~SimulatedEndpoints() override { camera_->released(this); }

    int maxPacketSize(UsbPipe pipe) const override
    {
        return pipe == UsbPipe::interruptIn ? camera_->interruptPacket_ : camera_->bulkPacket_;
    }

    quint8 address(UsbPipe pipe) const override
    {
        switch (pipe) {
        case UsbPipe::bulkIn:
            return SimulatedUsbCamera::kBulkIn;
        case UsbPipe::bulkOut:
            return SimulatedUsbCamera::kBulkOut;
        case UsbPipe::interruptIn:
            return SimulatedUsbCamera::kInterruptIn;
        }
        return 0;
    }

    int interfaceNumber() const override { return SimulatedUsbCamera::kInterfaceNumber; }

    void bulkOut(QByteArray data, Milliseconds timeout, UsbDone done) override
    {
        if (!camera_->present_) {
            post(std::move(done), resultOf(UsbStatus::noDevice));
            return;
        }
        if (!camera_->answering_) {
            silent(timeout, std::move(done));
            return;
        }
        camera_->bulkOutLengths_.append(data.size());
        UsbResult result;
        result.transferred = data.size();
        // Posted before the camera sees the bytes: received() may answer at once and complete a
        // pending read, whose completion is then queued behind this one.
        post(std::move(done), result);
        camera_->received(data);
    }

    void bulkIn(qint64 length, Milliseconds timeout, UsbDone done) override
    {
        read(bulkRead_, length, timeout, std::move(done));
    }

    void interruptIn(qint64 length, Milliseconds timeout, UsbDone done) override
    {
        read(interruptRead_, length, timeout, std::move(done));
    }

    void controlOut(host::UsbControlSetup setup, QByteArray, Milliseconds timeout, UsbDone done) override
    {
        control(setup, 0, timeout, std::move(done));
    }

    void controlIn(host::UsbControlSetup setup, int length, Milliseconds timeout, UsbDone done) override
    {
        control(setup, length, timeout, std::move(done));
    }

    void clearHalt(quint8 endpointAddress, UsbDone done) override
    {
        if (!camera_->present_) {
            post(std::move(done), resultOf(UsbStatus::noDevice));
            return;
        }
        camera_->clearedHalts_.append(endpointAddress);
        camera_->halted_.remove(endpointAddress);
        post(std::move(done), UsbResult{});
    }

    // Completes the reads that the queued bytes allow.
    void service()
    {
        // A silent camera leaves the reads in their slots; resumeAnswering() calls wake(), which
        // serves them then.
        if (!camera_->answering_)
            return;
        // Only the bulk queue is held to budget_, so events still get through while a data phase
        // is held back.
        serve(bulkRead_, camera_->bulkQueue_, camera_->bulkPacket_, true);
        serve(interruptRead_, camera_->interruptQueue_, camera_->interruptPacket_, false);
    }

    void unplugged()
    {
        for (std::optional<Read> *pending : {&bulkRead_, &interruptRead_})
            if (*pending)
                complete(*pending, resultOf(UsbStatus::noDevice));
        // Time-outs of these requests may still be running in timers_; they look up their id in
        // silent_, find nothing and do nothing.
        for (auto &silent : silent_)
            if (silent.second)
                post(std::move(silent.second), resultOf(UsbStatus::noDevice));
        silent_.clear();
    }

private:
    // One pending IN transfer. Bytes gather in taken over several service() calls when the camera
    // holds back in the middle of a container.
    struct Read {
        qint64 length = 0;
        UsbDone done;
        QByteArray taken;
        std::unique_ptr<Timer> timer;
        bool bulk = false;
    };

    // Answers later on the clock; a transfer that moved takes the camera's transfer time.
    void post(UsbDone done, UsbResult result)
    {
        // A stall is an answer from the device and takes the transfer time too; other failures are
        // posted with no delay. A transfer time of 250 ms becomes 0.25 s.
        const bool moved = result.ok() || result.status == UsbStatus::stalled;
        const double seconds = moved ? double(camera_->transferTime_.count()) / 1000.0 : 0.0;
        queue_.after(seconds, [done = std::move(done), result = std::move(result)] { done(result); });
    }

    // A request that a camera which stopped answering leaves hanging until its time-out.
    void silent(Milliseconds timeout, UsbDone done)
    {
        const quint64 id = nextSilent_++;
        silent_.emplace_back(id, std::move(done));
        // A limit of 0 or less means none: the request then waits for an unplug. Unlike a pending
        // read, it is not revived by resumeAnswering().
        if (timeout.count() <= 0)
            return;
        timers_.push_back(camera_->clock().singleShot(timeout, [this, id] {
            for (auto it = silent_.begin(); it != silent_.end(); ++it) {
                if (it->first != id)
                    continue;
                UsbDone waiting = std::move(it->second);
                silent_.erase(it);
                post(std::move(waiting), resultOf(UsbStatus::timedOut, QStringLiteral("timed out")));
                return;
            }
        }));
    }

    void read(std::optional<Read> &slot, qint64 length, Milliseconds timeout, UsbDone done)
    {
        if (!camera_->present_) {
            post(std::move(done), resultOf(UsbStatus::noDevice));
            return;
        }
        // An endpoint has one slot, so a second read is recorded as a fault of the host and fails,
        // while the first stays pending.
        if (slot) {
            camera_->faults_ << QStringLiteral("two IN transfers at once on one endpoint");
            post(std::move(done), resultOf(UsbStatus::failed, QStringLiteral("busy")));
            return;
        }
        if (&slot == &bulkRead_ && camera_->halted_.contains(SimulatedUsbCamera::kBulkIn)) {
            post(std::move(done), resultOf(UsbStatus::stalled));
            return;
        }
        slot.emplace();
        slot->length = length;
        slot->done = std::move(done);
        slot->bulk = &slot == &bulkRead_;
        // The timer is set up before service(), which may complete the read at once and empty the
        // slot, timer included.
        if (timeout.count() > 0) {
            std::optional<Read> *target = &slot;
            slot->timer = camera_->clock().singleShot(timeout, [this, target] {
                if (*target)
                    complete(*target, resultOf(UsbStatus::timedOut, QStringLiteral("timed out")));
            });
        }
        service();
    }

    void serve(std::optional<Read> &slot, std::deque<SimulatedUsbCamera::Segment> &queue, int packet, bool limited)
    {
        if (!slot)
            return;
        // The room is what earlier calls left over: a 4096-byte read that already holds 1024 bytes
        // asks for at most 3072. If the transfer has not ended, the read stays in its slot for the
        // next service().
        SimulatedUsbCamera::Take take = camera_->take(queue, slot->length - slot->taken.size(), packet, limited);
        slot->taken.append(take.data);
        if (take.overflow) {
            complete(slot, resultOf(UsbStatus::overflow));
            return;
        }
        if (take.ended) {
            UsbResult result;
            result.data = slot->taken;
            complete(slot, result);
        }
    }

    void complete(std::optional<Read> &slot, UsbResult result)
    {
        // A timed-out read still delivers what had arrived: after stopAnsweringAfter(1024), with
        // 512-byte packets and a longer container, a 4096-byte read ends as timedOut with 1024
        // bytes.
        if (result.status == UsbStatus::timedOut)
            result.data = slot->taken;
        if (slot->bulk && result.ok())
            camera_->bulkInLengths_.append(result.data.size());
        // Moved out first, since reset() destroys it. The slot is free before the host's callback
        // runs, so the callback can start the next read.
        UsbDone done = std::move(slot->done);
        slot.reset();
        post(std::move(done), std::move(result));
    }

    void control(host::UsbControlSetup setup, int length, Milliseconds timeout, UsbDone done)
    {
        if (!camera_->present_) {
            post(std::move(done), resultOf(UsbStatus::noDevice));
            return;
        }
        if (!camera_->answering_) {
            silent(timeout, std::move(done));
            return;
        }
        UsbResult result;
        if (setup.requestType == host::stillImage::RequestTypeIn &&
            setup.request == host::stillImage::GetDeviceStatus) {
            camera_->classRequests_.append(setup.request);
            // wLength, the code, then the halted endpoints; busy while any is halted.
            QByteArray status = ptp::le16Bytes(quint16(4 + 4 * camera_->halted_.size()));
            ptp::appendLe16(status, camera_->halted_.isEmpty() ? ptp::ResponseOK : ptp::ResponseDeviceBusy);
            for (quint8 endpoint : camera_->halted_)
                ptp::appendLe32(status, endpoint);
            // With one halted endpoint the status has 8 bytes: 2 for the length, 2 for the code
            // and 4 for the endpoint. The host gets no more of it than it asked for.
            result.data = status.left(length);
        } else if (setup.requestType == host::stillImage::RequestTypeOut &&
                   (setup.request == host::stillImage::CancelRequest ||
                    setup.request == host::stillImage::DeviceResetRequest)) {
            camera_->classRequest(setup);
        } else {
            result = resultOf(UsbStatus::stalled);
        }
        post(std::move(done), result);
    }

    std::shared_ptr<SimulatedUsbCamera> camera_;
    std::optional<Read> bulkRead_;
    std::optional<Read> interruptRead_;
    std::vector<std::pair<quint64, UsbDone>> silent_;
    std::vector<std::unique_ptr<Timer>> timers_;
    quint64 nextSilent_ = 0;
    host::MainQueue queue_;
};

SimulatedUsbCamera::SimulatedUsbCamera(Clock &clock, SimulatedPersonality personality)
    : clock_(clock), personality_(std::move(personality)), queue_(std::make_unique<host::MainQueue>(clock))
{
    installStandardHandlers();
}

SimulatedUsbCamera::~SimulatedUsbCamera() = default;

// Both sizes are used as divisors, so neither may be 0. queueIn() decides on the zero-length
// packet with the size of that moment, so set the sizes before anything is queued.
void SimulatedUsbCamera::setPacketSizes(int bulk, int interrupt)
{
    bulkPacket_ = bulk;
    interruptPacket_ = interrupt;
}

QList<quint16> SimulatedUsbCamera::opcodes() const
{
    QList<quint16> codes;
    for (const Command &command : commands_)
        codes.append(command.opcode);
    return codes;
}

void SimulatedUsbCamera::sendEvent(quint16 code, const QList<quint32> &parameters)
{
    queueIn(interruptQueue_, ptp::container(ptp::EventBlock, code, 0, parameterBytes(parameters)), interruptPacket_);
    wake();
}

void SimulatedUsbCamera::resumeAnswering()
{
    answering_ = true;
    wake();
}

// The camera must be owned by a shared_ptr, as shared_from_this() needs one. Endpoints that the
// host kept over an unplug still count as a claim: after plugging in again the interface is inUse
// until they are destroyed.
host::UsbOpenResult SimulatedUsbCamera::claim()
{
    host::UsbOpenResult result;
    if (!present_) {
        result.failure = host::UsbOpenFailure::gone;
        return result;
    }
    if (heldElsewhere_ || endpoints_) {
        result.failure = host::UsbOpenFailure::inUse;
        result.detail = QStringLiteral("Resource busy");
        return result;
    }
    auto endpoints = std::make_unique<SimulatedEndpoints>(shared_from_this());
    endpoints_ = endpoints.get();
    result.endpoints = std::move(endpoints);
    return result;
}

void SimulatedUsbCamera::unplug()
{
    present_ = false;
    if (endpoints_)
        endpoints_->unplugged();
}

void SimulatedUsbCamera::pluggedIn(std::function<void()> pull)
{
    // A camera that is already present keeps its state and only gets the new pull. For one that
    // returns, the bulk queue is cleared explicitly, because abortTransaction() leaves it alone
    // when finishesCancelled_ is set.
    pull_ = std::move(pull);
    if (present_)
        return;
    present_ = true;
    sessionOpen_ = false;
    bulkQueue_.clear();
    interruptQueue_.clear();
    abortTransaction();
}

void SimulatedUsbCamera::released(SimulatedEndpoints *endpoints)
{
    if (endpoints_ == endpoints)
        endpoints_ = nullptr;
}

void SimulatedUsbCamera::wake()
{
    if (endpoints_)
        endpoints_->service();
}

// Takes one OUT transfer. A container may span several, with the unfinished part kept in inbound_.
// With 512-byte packets a 1024-byte container must be followed by an empty transfer, and a
// 1000-byte one must not. Broken rules go to faults_.
void SimulatedUsbCamera::received(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        if (!expectZeroLength_)
            faults_ << QStringLiteral("a zero-length packet that ends no container");
        expectZeroLength_ = false;
        return;
    }
    if (expectZeroLength_) {
        faults_ << QStringLiteral("no zero-length packet after a container of whole packets");
        expectZeroLength_ = false;
    }
    inbound_.append(bytes);
    while (inbound_.size() >= 12) {
        const qint64 length = ptp::le32(inbound_, 0);
        // A length below the 12-byte header cannot mark a container's end, and a length of 0 would
        // keep the loop from advancing, so everything buffered is dropped.
        if (length < 12) {
            faults_ << QStringLiteral("a container of %1 bytes").arg(length);
            inbound_.clear();
            return;
        }
        if (inbound_.size() < length)
            break;
        const QByteArray bytesOfContainer = inbound_.left(length);
        inbound_.remove(0, length);
        if (length % bulkPacket_ == 0)
            expectZeroLength_ = true;
        container(bytesOfContainer);
    }
    // 700 bytes in 512-byte packets end with a short packet of 188, which is allowed only where a
    // container ends too.
    if (bytes.size() % bulkPacket_ != 0 && !inbound_.isEmpty())
        faults_ << QStringLiteral("a short packet in the middle of a container");
}

void SimulatedUsbCamera::container(const QByteArray &bytes)
{
    const quint16 type = ptp::le16(bytes, 4);
    const quint16 code = ptp::le16(bytes, 6);
    const quint32 transactionID = ptp::le32(bytes, 8);
    if (type == ptp::CommandBlock) {
        Command command;
        command.opcode = code;
        command.transactionID = transactionID;
        for (qint64 offset = 12; offset + 4 <= bytes.size(); offset += 4)
            command.parameters.append(ptp::le32(bytes, offset));
        // The new command wins: the one still waiting for data gets no response and never reaches
        // commands_.
        if (awaitingData_) {
            faults_
                << QStringLiteral("a command while the data of %1 was awaited").arg(ptp::hex(awaitingData_->opcode));
            awaitingData_.reset();
        }
        // Not answered yet: the data container with the same transaction ID completes the command
        // and hands it to respond().
        if (receivesData_.contains(code)) {
            awaitingData_ = command;
            return;
        }
        respond(std::move(command));
        return;
    }
    if (type == ptp::DataBlock && awaitingData_ && awaitingData_->transactionID == transactionID) {
        Command command = std::move(*awaitingData_);
        awaitingData_.reset();
        command.data = bytes.mid(12);
        respond(std::move(command));
        return;
    }
    faults_ << QStringLiteral("an unexpected container of type %1 from the host").arg(type);
}

void SimulatedUsbCamera::respond(Command command)
{
    commands_.append(command);
    const Reply reply = answer(command);
    if (reply.data) {
        QByteArray data = ptp::container(ptp::DataBlock, command.opcode, command.transactionID, *reply.data);
        // The first 4 bytes hold the container's length. Without it the host has to find the end
        // by the short or zero-length packet.
        if (reply.lengthUnknown)
            data.replace(0, 4, ptp::le32Bytes(0xFFFFFFFF));
        queueIn(bulkQueue_, std::move(data), bulkPacket_);
        // The budget must be set before wake(), which may send the bytes at once. Each setting
        // serves one reply with a data phase; stallAfter_ goes first and leaves unplugOpcode_ for
        // a later reply.
        if (stallAfter_) {
            budget_ = *stallAfter_;
            stallAfter_.reset();
        } else if (unplugOpcode_ == command.opcode) {
            budget_ = unplugAfter_;
            unplugOpcode_.reset();
            unplugWhenSpent_ = true;
        }
    }
    queueIn(bulkQueue_,
            ptp::container(ptp::ResponseBlock, reply.code, command.transactionID, parameterBytes(reply.parameters)),
            bulkPacket_);
    wake();
}

void SimulatedUsbCamera::queueIn(std::deque<Segment> &queue, QByteArray container, int packet)
{
    // The size is read before the container is moved from. A payload of 500 bytes makes 512 with
    // the header and, at that packet size, needs a zero-length packet; 501 bytes do not.
    const bool zeroLength = sendsZeroLength_ && container.size() % packet == 0;
    queue.push_back(Segment{std::move(container), 0, zeroLength});
}

// Collects packets for a read that has room bytes left. Without ended, the read goes on waiting
// for bytes or for the budget to be lifted. Take 1024 queued bytes in 512-byte packets: a
// 4096-byte read gets them all and ends on the zero-length packet, while a 1024-byte read ends
// full and leaves that packet to the next read, which completes empty.
SimulatedUsbCamera::Take SimulatedUsbCamera::take(std::deque<Segment> &queue, qint64 room, int packet, bool limited)
{
    Take take;
    for (;;) {
        if (queue.empty())
            return take;
        Segment &segment = queue.front();
        const qint64 left = segment.bytes.size() - segment.offset;
        if (left == 0) {
            // Only the zero-length packet is left; a full buffer ends the transfer before it.
            if (take.data.size() < room) {
                queue.pop_front();
                ++zeroLengthSent_;
            }
            take.ended = true;
            return take;
        }
        const qint64 space = room - take.data.size();
        if (space <= 0) {
            take.ended = true;
            return take;
        }
        qint64 allowed = left;
        if (limited && budget_ >= 0)
            allowed = std::min(allowed, budget_);
        qint64 count = std::min(allowed, space);
        // With 600 of 2000 bytes allowed and 512-byte packets, 512 are sent and the remaining 88
        // of the budget are held back.
        if (count < left)
            count = count / packet * packet; // whole packets until the container's last one
        if (count == 0) {
            // Room for 100 bytes before a 512-byte packet is an overflow. A budget of 88 is not,
            // because the camera never sends that packet.
            if (allowed >= std::min<qint64>(left, packet)) { // the next packet does not fit
                take.overflow = true;
                take.ended = true;
            }
            return take; // else the camera holds back: the transfer waits
        }
        take.data.append(segment.bytes.constData() + segment.offset, count);
        segment.offset += count;
        if (limited && budget_ >= 0) {
            budget_ -= count;
            // Reached only when the budget comes to exactly 0, as 1024 bytes do in 512-byte
            // packets; 1000 would leave 488 unspent.
            if (budget_ == 0 && unplugWhenSpent_) {
                unplugWhenSpent_ = false;
                // Deferred because serve() still uses the read's slot after take() returns, and
                // unplug() would empty it.
                queue_->after(0, [this] {
                    if (pull_)
                        pull_();
                    else
                        unplug();
                });
            }
        }
        if (segment.offset < segment.bytes.size())
            continue;
        if (segment.bytes.size() % packet != 0) {
            queue.pop_front(); // a short last packet ends the transfer
            take.ended = true;
            return take;
        }
        // A 512-byte data container and a 12-byte response can thus arrive as one read of 524
        // bytes.
        if (!segment.zeroLengthAfter)
            queue.pop_front(); // no zero-length packet: the transfer runs on into the next container
    }
}

void SimulatedUsbCamera::classRequest(const host::UsbControlSetup &setup)
{
    classRequests_.append(setup.request);
    abortTransaction();
}

// Forgets the transaction in both directions and lifts the budget. With finishesCancelled_ the
// queued rest stays and can be read on. Events in interruptQueue_ survive either way.
void SimulatedUsbCamera::abortTransaction()
{
    if (!finishesCancelled_)
        bulkQueue_.clear();
    inbound_.clear();
    awaitingData_.reset();
    expectZeroLength_ = false;
    budget_ = -1;
    stallAfter_.reset();
    unplugWhenSpent_ = false;
}

} // namespace lumivare::testing
