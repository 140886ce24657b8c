#pragma once
// The icons of the live area's controls that the framed and the Christmas shooting layouts share.

namespace lumivare {

inline constexpr char32_t kGridOnGlyph = 0xE3EC;
inline constexpr char32_t kGridOffGlyph = 0xE3EB;
inline constexpr char32_t kStyleGlyph = 0xE663;
inline constexpr char32_t kRotateGlyph = 0xEAAB;
inline constexpr char32_t kRemoteGlyph = 0xE8C7;
inline constexpr char32_t kLibraryGlyph = 0xE413;

} // namespace lumivare
