#pragma once

#include "host/camera/bridge/tether_factory.h"

namespace lumivare::host {

// The maker tethers of the program, one factory per maker (see tether_factory.h). A maker
// without one runs its cameras in card-reader mode.
TetherRegistry makerTethers();

} // namespace lumivare::host
