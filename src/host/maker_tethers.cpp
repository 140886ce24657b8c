/*
 * Fills a registry with one factory each for Fujifilm, Nikon, Canon and Sony, every one a lambda
 * without captures that builds a new tether from the TetherContext it is given. No tether exists
 * until a factory is called, and the factories dereference c.camera, so the context must carry a
 * camera by then.
 */
#include "host/maker_tethers.h"

#include "host/camera/event/event_tether.h"
#include "host/camera/fuji/fuji_tether.h"
#include "host/camera/sony/sony_tether.h"
#include "host/platform/usb/usb_camera.h"

namespace lumivare::host {

TetherRegistry makerTethers()
{
    TetherRegistry registry;
    registry.add(CameraMaker::fujifilm, [](const TetherContext &c) {
        return std::make_unique<FujiTether>(*c.camera, c.catchUp, c.callbacks.destination, c.callbacks.log,
                                            c.callbacks.shotSaved, c.clock);
    });
    registry.add(CameraMaker::nikon, [](const TetherContext &c) {
        // Nikon and Canon share one class, told apart by the Maker argument. It works on the
        // camera's PTP session rather than on the camera, and also gets c.unsaved.
        return std::make_unique<EventTether>(EventTether::Maker::nikon, c.camera->ptpSession(), c.callbacks.destination,
                                             c.callbacks.log, c.callbacks.shotSaved, c.clock, c.unsaved);
    });
    registry.add(CameraMaker::canon, [](const TetherContext &c) {
        return std::make_unique<EventTether>(EventTether::Maker::canon, c.camera->ptpSession(), c.callbacks.destination,
                                             c.callbacks.log, c.callbacks.shotSaved, c.clock, c.unsaved);
    });
    registry.add(CameraMaker::sony, [](const TetherContext &c) {
        return std::make_unique<SonyTether>(
            *c.camera, SonyTether::Callbacks{c.callbacks.destination, c.callbacks.log, c.callbacks.shotSaved}, c.clock);
    });
    // One line per maker, e.g.
    //     registry.add(CameraMaker::fujifilm, [](const TetherContext &c) { return std::make_unique<FujiTether>(c); });
    return registry;
}

} // namespace lumivare::host
