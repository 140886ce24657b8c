/*
 * Keeps one factory per maker in a map, which make looks up and calls for each new tether.
 */
#include "host/camera/bridge/tether_factory.h"

namespace lumivare::host {

void TetherRegistry::add(CameraMaker maker, TetherFactory factory)
{
    // An empty factory removes the entry, so a stored one can be called unchecked in make.
    if (factory)
        factories_[maker] = std::move(factory);
    else
        factories_.erase(maker);
}

bool TetherRegistry::has(CameraMaker maker) const
{
    return factories_.count(maker) != 0;
}

std::unique_ptr<CameraTether> TetherRegistry::make(CameraMaker maker, const TetherContext &context) const
{
    const auto it = factories_.find(maker);
    if (it == factories_.end())
        return nullptr;
    return it->second(context);
}

} // namespace lumivare::host
