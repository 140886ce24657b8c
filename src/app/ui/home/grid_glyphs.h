#pragma once
// The icons that the grid cards, the filmstrip tiles and the held-back sheet share.

#include "cloud/upload_state.h"
#include "vision/quality_issue.h"

#include <optional>

namespace lumivare::ui {

inline constexpr char32_t kWarningGlyph = 0xE002;     // warning
inline constexpr char32_t kExclamationGlyph = 0xE645; // priority_high
inline constexpr char32_t kMarkGlyph = 0xE866;        // bookmark
inline constexpr char32_t kEditedGlyph = 0xE429;      // tune
inline constexpr char32_t kPhotoGlyph = 0xE410;       // photo
inline constexpr char32_t kFolderGlyph = 0xE2C8;      // folder_open
inline constexpr char32_t kWifiGlyph = 0xE63E;        // wifi
inline constexpr char32_t kInfoGlyph = 0xE88F;        // info_outline

// None for a file that is not queued.
inline std::optional<char32_t> uploadGlyph(UploadState state)
{
    switch (state) {
    case UploadState::none:
        return std::nullopt;
    case UploadState::waiting:
        return 0xE8B5; // schedule
    case UploadState::uploading:
        return 0xE2C3; // cloud_upload
    case UploadState::failed:
        return 0xE2C1; // cloud_off
    case UploadState::done:
        return 0xE2BF; // cloud_done
    }
    return std::nullopt;
}

inline char32_t qualityIssueGlyph(QualityIssue issue)
{
    switch (issue) {
    case QualityIssue::blurry:
        return 0xE3A5; // blur_on
    case QualityIssue::shake:
        return 0xE62D; // vibration
    case QualityIssue::eyesClosed:
        return 0xE8F5; // visibility_off
    case QualityIssue::overexposed:
        return 0xE430; // wb_sunny
    case QualityIssue::underexposed:
        return 0xE3A8; // brightness_3
    }
    return kWarningGlyph;
}

} // namespace lumivare::ui
