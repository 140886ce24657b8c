#include "camera/tether_choices.h"

#include "l10n/tr.h"

namespace lumivare {

namespace {

struct Member {
    const char *name;
    const char *label;
};

// Rows in member order.
const Member kFormats[] = {{"jpeg", "JPEG"}, {"rawAndJpeg", "RAW and JPEG"}};
const Member kPreviews[] = {{"locateLatest", "Locate latest"}, {"stay", "Stay on current photo"}};
const Member kNextEffects[] = {{"none", "None"}, {"syncPrevious", "Sync previous"}, {"look", "Auto look"}};
const Member kNamings[] = {
    {"original", "Camera file name"}, {"customAndFile", "Custom name - file name"}, {"customSequence", "Custom name + number"}};

template <typename Enum, size_t N>
std::optional<Enum> fromName(const Member (&members)[N], QStringView name)
{
    for (size_t i = 0; i < N; ++i)
        if (name == QLatin1String(members[i].name))
            return static_cast<Enum>(i);
    return std::nullopt;
}

template <typename Enum, size_t N>
const Member &member(const Member (&members)[N], Enum value)
{
    return members[static_cast<size_t>(value)];
}

QString label(const Member &m)
{
    return l10n::tr(QString::fromLatin1(m.label));
}

} // namespace

QString tetherFormatName(TetherFormat value) { return QString::fromLatin1(member(kFormats, value).name); }
QString tetherPreviewName(TetherPreview value) { return QString::fromLatin1(member(kPreviews, value).name); }
QString tetherNextEffectName(TetherNextEffect value) { return QString::fromLatin1(member(kNextEffects, value).name); }
QString tetherNamingName(TetherNaming value) { return QString::fromLatin1(member(kNamings, value).name); }

std::optional<TetherFormat> tetherFormatFromName(QStringView name) { return fromName<TetherFormat>(kFormats, name); }
std::optional<TetherPreview> tetherPreviewFromName(QStringView name) { return fromName<TetherPreview>(kPreviews, name); }
std::optional<TetherNextEffect> tetherNextEffectFromName(QStringView name)
{
    return fromName<TetherNextEffect>(kNextEffects, name);
}
std::optional<TetherNaming> tetherNamingFromName(QStringView name) { return fromName<TetherNaming>(kNamings, name); }

QString tetherFormatLabel(TetherFormat value) { return label(member(kFormats, value)); }
QString tetherPreviewLabel(TetherPreview value) { return label(member(kPreviews, value)); }
QString tetherNextEffectLabel(TetherNextEffect value) { return label(member(kNextEffects, value)); }
QString tetherNamingLabel(TetherNaming value) { return label(member(kNamings, value)); }

} // namespace lumivare
