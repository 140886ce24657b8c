#include "host/platform/usb/usb_endpoints.h"

namespace lumivare::host {

QString usbStatusText(UsbStatus status)
{
    switch (status) {
    case UsbStatus::ok:
        return QStringLiteral("completed");
    case UsbStatus::timedOut:
        return QStringLiteral("timed out");
    case UsbStatus::stalled:
        return QStringLiteral("endpoint halted");
    case UsbStatus::noDevice:
        return QStringLiteral("device gone");
    case UsbStatus::overflow:
        return QStringLiteral("more data than asked for");
    case UsbStatus::failed:
        break;
    }
    return QStringLiteral("transfer failed");
}

} // namespace lumivare::host
