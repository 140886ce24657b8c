#pragma once
// What the reset of each tool clears on a photo.

#include "engine/model/adjustments.h"
#include "ui/panels/studio_panel.h"

namespace lumivare {
class Library;
struct Photo;
} // namespace lumivare

namespace lumivare::ui {

namespace studio_panels {

// The adjustments with every portrait field back at neutral (the skin finish kind none, the
// texture keep at its default); the lipstick and eyeshadow colours stay.
Adjustments resetPortrait(const Adjustments &adjustments);

// The adjustments with the three clothing amounts at 0.
Adjustments resetClothing(const Adjustments &adjustments);

} // namespace studio_panels

// The tool's reset on the photo through the library, under the tool's history label; every
// other field keeps its value. Tools without a reset (eraser, ID photo, liquify, history,
// camera, booth) change nothing; the answer is whether the tool has one.
bool resetPanel(Library &library, Photo &photo, StudioPanel panel);

} // namespace lumivare::ui
