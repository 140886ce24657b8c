#pragma once

#include "engine/model/adjustments.h"
#include "library/photo.h"

namespace lumivare {

// How much of a look suits a shot: lowered so that no strong tone or colour shift of the look
// goes past its limit, and further when the shot is already too bright or too dark and the look
// pushes the same way; in steps of 0.05 within 0.4..1. A black-and-white look is always 1.
double suggestStrength(const Adjustments &look, const QualityIssues &issues);

} // namespace lumivare
