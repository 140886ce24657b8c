#pragma once
// The thirteen tools of the retouch rail, in rail order, and the rule that marks a tool as used
// on a photo.

#include <QString>

#include <array>

namespace lumivare {
struct Photo;
}

namespace lumivare::ui {

enum class StudioPanel {
    looks,
    adjust,
    colorMatch,
    portrait,
    eraser,
    clothing,
    smart,
    idPhoto,
    liquify,
    crop,
    history,
    camera,
    booth,
};

inline constexpr std::array<StudioPanel, 13> kStudioPanels = {
    StudioPanel::looks,    StudioPanel::adjust, StudioPanel::colorMatch, StudioPanel::portrait, StudioPanel::eraser,
    StudioPanel::clothing, StudioPanel::smart,  StudioPanel::idPhoto,    StudioPanel::liquify,  StudioPanel::crop,
    StudioPanel::history,  StudioPanel::camera, StudioPanel::booth,
};

struct StudioPanelInfo {
    const char *member;     // "colorMatch": the element keys "rail-{member}", "strip-{member}"
    const char *label;      // English, shown through tr
    const char *shortLabel; // English, for the compact strip
    char32_t codePoint = 0; // the glyph
    bool dividerAfter = false;
};

const StudioPanelInfo &studioPanelInfo(StudioPanel panel);
// The labels translated.
QString studioPanelLabel(StudioPanel panel);
QString studioPanelShortLabel(StudioPanel panel);

// Whether the tool is in use on the photo. The smart eraser's answer is whether the photo has
// an erased base image (AppController::hasErasing), which the photo record cannot tell: a
// liquify also raises its revision, and the revision is not stored.
bool isActiveOn(StudioPanel panel, const Photo &photo, bool hasErasing);

} // namespace lumivare::ui
