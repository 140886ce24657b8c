// libFuzzer target: the message codec of the channels between the App and the host, and the
// method calls and answers made of it. Built by scripts/fuzz.
#include "channel/message_codec.h"
#include "channel/method_codec.h"

#include <cstdint>
#include <cstdlib>

using namespace lumivare::channel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        // What was read is written, and that reads back to the same bytes (NaN included, which
        // no value comparison would take as equal).
        const QByteArray written = encodeMessage(decodeMessage(bytes));
        if (encodeMessage(decodeMessage(written)) != written)
            std::abort();
    } catch (const DecodeError &) {
    }
    try {
        (void)encodeMethodCall(decodeMethodCall(bytes));
    } catch (const DecodeError &) {
    }
    try {
        (void)decodeAnswer(bytes, QStringLiteral("fuzz"));
    } catch (const ChannelError &) {
    } catch (const DecodeError &) {
    }
    return 0;
}
