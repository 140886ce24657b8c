#pragma once
// The named changes of Adjustments::copyWith: every field but the two make-up colours, each
// given or not. Give them by name: a.copyWith({.crop = CropRatio::r1x1}). To clear a list, give
// an empty one by its type (.frame = QList<double>{}); a bare {} means "not given".

#include "engine/model/adjustments_fields.h"

#include <optional>

namespace lumivare {

struct AdjustmentsChanges {
#define LUMIVARE_ADJUSTMENTS_CHANGE(member, key, Type, ...) std::optional<Type> member{};
#define LUMIVARE_ADJUSTMENTS_NO_CHANGE(...)
    LUMIVARE_ADJUSTMENTS_FIELDS(LUMIVARE_ADJUSTMENTS_CHANGE, LUMIVARE_ADJUSTMENTS_NO_CHANGE)
#undef LUMIVARE_ADJUSTMENTS_CHANGE
#undef LUMIVARE_ADJUSTMENTS_NO_CHANGE
};

} // namespace lumivare
