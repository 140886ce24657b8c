#pragma once
// The render pipeline's portrait steps filled with the real retouch and colour match.

#include "engine/render/portrait_steps.h"

namespace lumivare {

// retouch: AiRetouch::apply; colorMatch: SmartColor::match.
PortraitSteps portraitSteps();

} // namespace lumivare
