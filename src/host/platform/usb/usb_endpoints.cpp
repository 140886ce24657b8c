/*
 * Maps each UsbStatus to the text that log lines show, through a table built at compile time.
 */
#include "host/platform/usb/usb_endpoints.h"

#include "base/enum_names.h"

namespace lumivare::host {

QString usbStatusText(UsbStatus status)
{
    // Each enumerator has one row here; a new status needs a row to get a text of its own.
    static constexpr EnumName<UsbStatus> kNameRows[] = {
        {UsbStatus::ok, "ok", nullptr, "completed"},
        {UsbStatus::timedOut, "timedOut", nullptr, "timed out"},
        {UsbStatus::stalled, "stalled", nullptr, "endpoint halted"},
        {UsbStatus::noDevice, "noDevice", nullptr, "device gone"},
        {UsbStatus::overflow, "overflow", nullptr, "more data than asked for"},
        {UsbStatus::failed, "failed", nullptr, "transfer failed"},
    };
    static constexpr auto kNames = enumNames("UsbStatus", kNameRows);
    return kNames.description(status, UsbStatus::failed);
}

} // namespace lumivare::host
