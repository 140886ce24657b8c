#pragma once
// What the booth panel keeps for the whole process, shared by every opening of it: the strip
// layout and frame, and the photo frame style. Only the two styles outlive a restart, through
// the preferences.

#include "booth/core/frame_styles.h"
#include "booth/core/strip_layout.h"

#include <QString>

#include <optional>

namespace lumivare {

inline const QString kStripStyleKey = QStringLiteral("booth.stripStyle");
inline const QString kPhotoStyleKey = QStringLiteral("booth.photoStyle");

struct BoothPanelChoices {
    StripLayout layout = StripLayout::double2x6x4;
    std::optional<BoothFrameStyle> stripStyle;
    // The overlay of strips: the style's image for the layout, a PNG the user picked, or none.
    std::optional<QString> stripFramePath;
    // Shown as chosen only while the export service has a frame file.
    std::optional<BoothFrameStyle> photoStyle;
    // The stored styles were read back (once per process, at the first opening).
    bool restored = false;
};

BoothPanelChoices &boothPanelChoices();
// Back to a fresh process's choices (tests).
void resetBoothPanelChoices();

} // namespace lumivare
