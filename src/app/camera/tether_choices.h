#pragma once
// The enumerations of the tether settings. Each is stored by its member name; its label is the
// translated user text.

#include <QString>

#include <array>
#include <optional>

namespace lumivare {

// The file format the photographer wants from the camera (shown and stored only).
enum class TetherFormat { jpeg, rawAndJpeg };
// Whether a new shot becomes the selected photo.
enum class TetherPreview { locateLatest, stay };
// The first edit given to a new shot.
enum class TetherNextEffect { none, syncPrevious, look };
// How a new shot is named.
enum class TetherNaming { original, customAndFile, customSequence };

inline constexpr std::array<TetherFormat, 2> kTetherFormats = {TetherFormat::jpeg, TetherFormat::rawAndJpeg};
inline constexpr std::array<TetherPreview, 2> kTetherPreviews = {TetherPreview::locateLatest, TetherPreview::stay};
inline constexpr std::array<TetherNextEffect, 3> kTetherNextEffects = {
    TetherNextEffect::none, TetherNextEffect::syncPrevious, TetherNextEffect::look};
inline constexpr std::array<TetherNaming, 3> kTetherNamings = {TetherNaming::original, TetherNaming::customAndFile,
                                                               TetherNaming::customSequence};

QString tetherFormatName(TetherFormat value);
QString tetherPreviewName(TetherPreview value);
QString tetherNextEffectName(TetherNextEffect value);
QString tetherNamingName(TetherNaming value);

std::optional<TetherFormat> tetherFormatFromName(QStringView name);
std::optional<TetherPreview> tetherPreviewFromName(QStringView name);
std::optional<TetherNextEffect> tetherNextEffectFromName(QStringView name);
std::optional<TetherNaming> tetherNamingFromName(QStringView name);

QString tetherFormatLabel(TetherFormat value);
QString tetherPreviewLabel(TetherPreview value);
QString tetherNextEffectLabel(TetherNextEffect value);
QString tetherNamingLabel(TetherNaming value);

} // namespace lumivare
