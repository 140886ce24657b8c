// libFuzzer target: the USB framing of PTP, the reassembly of a camera's data and response
// containers from bulk transfers of any size and content, and the recovery after a broken one.
// The input is the camera's side: each bulk IN transfer takes a length (two bytes) and that many
// of the following bytes. Built by scripts/fuzz.
#include "base/manual_clock.h"
#include "host/camera/main_queue.h"
#include "host/platform/usb/usb_ptp_transport.h"
#include "ptp/ptp_codes.h"
#include "ptp/ptp_container.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace lumivare;
using namespace lumivare::host;
using namespace std::chrono_literals;

namespace {

// A camera that answers every bulk IN transfer from the input and takes everything else.
class InputEndpoints final : public UsbEndpoints {
public:
    InputEndpoints(Clock &clock, QByteArray input) : queue_(clock), input_(std::move(input)) {}

    int maxPacketSize(UsbPipe) const override { return 512; }
    quint8 address(UsbPipe pipe) const override { return pipe == UsbPipe::bulkOut ? 0x01 : 0x82; }
    int interfaceNumber() const override { return 0; }

    void bulkOut(QByteArray data, Milliseconds, UsbDone done) override
    {
        answer(std::move(done), UsbResult{UsbStatus::ok, {}, data.size(), {}});
    }
    void bulkIn(qint64 length, Milliseconds, UsbDone done) override
    {
        if (at_ + 2 > input_.size()) {
            answer(std::move(done), UsbResult{UsbStatus::noDevice, {}, 0, QStringLiteral("input used up")});
            return;
        }
        const qint64 wanted = (quint8(input_[at_]) | quint8(input_[at_ + 1]) << 8) % (length + 1);
        at_ += 2;
        const QByteArray data = input_.mid(at_, wanted);
        at_ += data.size();
        answer(std::move(done), UsbResult{UsbStatus::ok, data, 0, {}});
    }
    void interruptIn(qint64, Milliseconds, UsbDone) override {} // no events
    void controlOut(UsbControlSetup, QByteArray, Milliseconds, UsbDone done) override
    {
        answer(std::move(done), UsbResult{});
    }
    void controlIn(UsbControlSetup, int, Milliseconds, UsbDone done) override
    {
        // Get Device Status: ready (length 4, code OK).
        answer(std::move(done), UsbResult{UsbStatus::ok, QByteArray("\x04\x00\x01\x20", 4), 0, {}});
    }
    void clearHalt(quint8, UsbDone done) override { answer(std::move(done), UsbResult{}); }

private:
    void answer(UsbDone done, UsbResult result)
    {
        queue_.after(0.0, [done = std::move(done), result = std::move(result)] { done(result); });
    }

    MainQueue queue_;
    QByteArray input_;
    qsizetype at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ManualClock clock;
    auto endpoints =
        std::make_shared<InputEndpoints>(clock, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    UsbPtpTransport::Limits limits;
    limits.chunkSize = 4096;
    limits.statusAttempts = 3;
    limits.statusInterval = 0ms;
    UsbPtpTransport transport(
        endpoints, clock, [](const QString &) {}, limits);

    // Three commands in a row: the next one must find the transport idle whatever came before.
    for (quint32 transaction = 1; transaction <= 3; ++transaction) {
        bool answered = false;
        PtpTransportAnswer answer;
        transport.exchange(ptp::commandContainer(ptp::GetObject, {transaction}, transaction), std::nullopt,
                           [&](PtpTransportAnswer a) {
                               answered = true;
                               answer = std::move(a);
                           },
                           {});
        for (int step = 0; step < 100000 && !answered; ++step)
            clock.advance(1ms);
        if (!answered)
            std::abort(); // the exchange never ended
        (void)ptp::parseAnswer(answer.data, answer.response);
        if (answer.timedOut) {
            bool recovered = false;
            transport.recover([&] { recovered = true; });
            for (int step = 0; step < 100000 && !recovered; ++step)
                clock.advance(1ms);
            if (!recovered)
                std::abort();
        }
    }
    return 0;
}
