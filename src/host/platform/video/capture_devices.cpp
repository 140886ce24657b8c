/*
 * Sorts system error numbers into the few failures and ends that the capture code tells apart, and
 * turns the same numbers into text for the detail beside them.
 */
#include "host/platform/video/capture_devices.h"

#include <cerrno>
#include <system_error>

namespace lumivare::host {

CaptureFailure captureFailureOf(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return CaptureFailure::notConnected;
    case EBUSY:
        return CaptureFailure::inUse;
    case EACCES:
    case EPERM:
        return CaptureFailure::noPermission;
    default:
        return CaptureFailure::other;
    }
}

CaptureEnd captureEndOf(int errorNumber)
{
    // EIO means unplugged only for a running stream; on opening, captureFailureOf files it under
    // other.
    return errorNumber == ENODEV || errorNumber == EIO ? CaptureEnd::unplugged : CaptureEnd::error;
}

QString systemErrorText(int errorNumber)
{
    // std::generic_category is thread-safe, unlike strerror.
    return QString::fromStdString(std::generic_category().message(errorNumber));
}

} // namespace lumivare::host
