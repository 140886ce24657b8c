/*
 * Ends the live view loop, then any capture under way.
 */
#include "host/camera/camera_tether.h"

namespace lumivare::host {

void CameraTether::stopSharedPieces()
{
    liveView().cancel();
    shutter().cancel();
}

} // namespace lumivare::host
