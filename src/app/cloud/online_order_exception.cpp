/*
 * Picks the text to show for a failure; DriveTargetGone is tried before its base Error, which
 * would drop its prefix.
 */
#include "cloud/online_order_exception.h"

namespace lumivare {

QString failureText(const std::exception &failure)
{
    if (const auto *gone = dynamic_cast<const DriveTargetGone *>(&failure))
        return gone->toString();
    if (const auto *error = dynamic_cast<const Error *>(&failure))
        return error->message();
    return QString::fromUtf8(failure.what());
}

} // namespace lumivare
