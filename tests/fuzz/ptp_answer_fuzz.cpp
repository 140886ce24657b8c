// libFuzzer target: parsing a camera's answer (data phase and response container). Built by
// scripts/fuzz.
#include "host/camera/live_view_data.h"
#include "ptp/ptp_container.h"

#include <cstdint>
#include <cstdlib>

using namespace lumivare::host;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte says how much of the rest is the response container; the remainder is the
    // data phase.
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const qsizetype split = std::min<qsizetype>(data[0], rest.size());
    const QByteArray response = rest.left(split);
    const QByteArray dataPhase = rest.mid(split);

    const lumivare::ptp::PtpAnswer answer = lumivare::ptp::parseAnswer(dataPhase, response);
    check(answer.parameters.size() <= 5);
    check(response.size() >= 8 || answer.code == 0);
    check(response.size() >= 16 || answer.parameters.isEmpty());
    check(answer.data == dataPhase || answer.data == dataPhase.mid(12));

    if (const auto picture = LiveViewData::jpeg(dataPhase)) {
        check(picture->size() >= 4 && picture->startsWith("\xFF\xD8") && picture->endsWith("\xFF\xD9"));
        check(dataPhase.contains(*picture));
    }
    return 0;
}
