#include "host/camera/event/nikon_prohibit_reason.h"

#include "ptp/ptp_codes.h"

namespace lumivare::host::LiveViewData {

namespace {

struct Condition {
    int bit;
    const char *text;
};

// In the order they are tested: the first one set is the reason given.
constexpr Condition kConditions[] = {
    {8, "Battery exhausted"},
    {17, "Temperature too high"},
    {9, "TTL error"},
    {22, "In Mirror-up operation"},
    {5, "Minimum aperture warning"},
    {15, "Processing of shooting operation"},
    {2, "Sequence error"},
    {31, "Exposure Program Mode is not P/A/S/M"},
    {21, "Bulb warning"},
    {20, "Card unformatted"},
    {19, "Card error"},
    {18, "Card protected"},
    {14, "Recording destination card, but no card or card protected"},
    {12, "Pending unretrieved SDRAM image"},
    {4, "Fully pressed button"},
};

// Set alone (or with conditions that have no text) it does not keep live view from starting.
constexpr quint32 kHarmless = quint32(1) << 24;

} // namespace

std::optional<QString> nikonProhibitReason(quint32 bits)
{
    if (bits == 0)
        return std::nullopt;
    for (const Condition &condition : kConditions) {
        if (bits & (quint32(1) << condition.bit))
            return QStringLiteral("Live view cannot start: ") + QString::fromUtf8(condition.text);
    }
    if (bits & kHarmless)
        return std::nullopt;
    return QStringLiteral("Live view cannot start: code ") + ptp::hex(bits);
}

} // namespace lumivare::host::LiveViewData
