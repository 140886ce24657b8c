/*
 * Maps each tether enumeration to its stored name, back from that name, and to a label for the
 * user. Every enumeration has one table of rows and a lookup object built from it at compile time;
 * the public functions just forward to those objects. The settings code saves the names and reads
 * them back, so the names here are part of the saved format.
 */
#include "camera/tether_choices.h"

#include "base/enum_names.h"
#include "l10n/tr.h"

namespace lumivare {

namespace {

// Each row holds the value, the stored name and the shown text. Renaming "rawAndJpeg" would make a
// setting saved under that name unknown at the next load; changing "RAW and JPEG" leaves saved
// settings alone but changes the text handed to the translation lookup.
constexpr EnumName<TetherFormat> kFormatRows[] = {
    {TetherFormat::jpeg, "jpeg", "JPEG"},
    {TetherFormat::rawAndJpeg, "rawAndJpeg", "RAW and JPEG"},
};
constexpr auto kFormats = enumNames("TetherFormat", kFormatRows);
constexpr EnumName<TetherPreview> kPreviewRows[] = {
    {TetherPreview::locateLatest, "locateLatest", "Locate latest"},
    {TetherPreview::stay, "stay", "Stay on current photo"},
};
constexpr auto kPreviews = enumNames("TetherPreview", kPreviewRows);
constexpr EnumName<TetherNextEffect> kNextEffectRows[] = {
    {TetherNextEffect::none, "none", "None"},
    {TetherNextEffect::syncPrevious, "syncPrevious", "Sync previous"},
    {TetherNextEffect::look, "look", "Auto look"},
};
constexpr auto kNextEffects = enumNames("TetherNextEffect", kNextEffectRows);
constexpr EnumName<TetherNaming> kNamingRows[] = {
    {TetherNaming::original, "original", "Camera file name"},
    {TetherNaming::customAndFile, "customAndFile", "Custom name - file name"},
    {TetherNaming::customSequence, "customSequence", "Custom name + number"},
};
constexpr auto kNamings = enumNames("TetherNaming", kNamingRows);

} // namespace

QString tetherFormatName(TetherFormat value)
{
    return kFormats.name(value);
}
QString tetherPreviewName(TetherPreview value)
{
    return kPreviews.name(value);
}
QString tetherNextEffectName(TetherNextEffect value)
{
    return kNextEffects.name(value);
}
QString tetherNamingName(TetherNaming value)
{
    return kNamings.name(value);
}

std::optional<TetherFormat> tetherFormatFromName(QStringView name)
{
    return kFormats.fromName(name);
}
std::optional<TetherPreview> tetherPreviewFromName(QStringView name)
{
    return kPreviews.fromName(name);
}
std::optional<TetherNextEffect> tetherNextEffectFromName(QStringView name)
{
    return kNextEffects.fromName(name);
}
std::optional<TetherNaming> tetherNamingFromName(QStringView name)
{
    return kNamings.fromName(name);
}

// The table keeps the untranslated text and the lookup runs on every call, so no translated string
// is held here.
QString tetherFormatLabel(TetherFormat value)
{
    return l10n::tr(kFormats.label(value));
}
QString tetherPreviewLabel(TetherPreview value)
{
    return l10n::tr(kPreviews.label(value));
}
QString tetherNextEffectLabel(TetherNextEffect value)
{
    return l10n::tr(kNextEffects.label(value));
}
QString tetherNamingLabel(TetherNaming value)
{
    return l10n::tr(kNamings.label(value));
}

} // namespace lumivare
