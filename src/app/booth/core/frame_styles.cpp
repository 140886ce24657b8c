/*
 * Holds the table of built-in frame styles and derives everything else from a style's id: its
 * lookup, its group and the resource paths of its images. The ids therefore have to agree with the
 * asset folder names and with the lists in ofCategory.
 */
#include "booth/core/frame_styles.h"

namespace lumivare {

namespace {

QString assetFolder(const QString &id)
{
    return QStringLiteral("assets/frames/") + id + QLatin1Char('/');
}

} // namespace

const QList<BoothFrameStyle> &builtInFrameStyles()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<BoothFrameStyle> styles = {
        {QStringLiteral("film_black"), QStringLiteral("Film Black"), 0xFF121212},
        {QStringLiteral("clean_white"), QStringLiteral("Clean White"), 0xFFFFFFFF},
        {QStringLiteral("vintage_film"), QStringLiteral("Vintage Film"), 0xFF8E3F17},
        {QStringLiteral("high_teen"), QStringLiteral("High Teen Y2K"), 0xFFDCE9FA},
        {QStringLiteral("coquette"), QStringLiteral("Coquette"), 0xFFFBE4EA},
        {QStringLiteral("tet"), QStringLiteral("Tết"), 0xFFB0151C},
        {QStringLiteral("wedding"), QStringLiteral("Wedding"), 0xFFFBF7EF},
        {QStringLiteral("birthday"), QStringLiteral("Birthday"), 0xFFFFFDF8},
        {QStringLiteral("halloween"), QStringLiteral("Halloween"), 0xFF120A20},
        {QStringLiteral("christmas"), QStringLiteral("Christmas"), 0xFF0F4D32},
    };
    return styles;
}

// Returns a copy of the style; no id and an unknown id both give none.
std::optional<BoothFrameStyle> byId(const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    for (const BoothFrameStyle &style : builtInFrameStyles())
        if (style.id == *id)
            return style;
    return std::nullopt;
}

// Matches the exact, case-sensitive text. The ids are listed here separately from the style table,
// so a style added only there would land in the group "other".
FrameGroup ofCategory(const QString &category)
{
    static const QString parties[] = {QStringLiteral("wedding"), QStringLiteral("birthday")};
    static const QString holidays[] = {QStringLiteral("tet"), QStringLiteral("christmas"), QStringLiteral("halloween")};
    static const QString styles[] = {QStringLiteral("film_black"), QStringLiteral("clean_white"),
                                     QStringLiteral("vintage_film"), QStringLiteral("high_teen"),
                                     QStringLiteral("coquette")};
    for (const QString &name : parties)
        if (category == name)
            return FrameGroup::parties;
    for (const QString &name : holidays)
        if (category == name)
            return FrameGroup::holidays;
    for (const QString &name : styles)
        if (category == name)
            return FrameGroup::styles;
    return FrameGroup::other;
}

StripLayout frameLayoutOf(StripLayout layout)
{
    // The double sheet shares the single strip's artwork, so it needs no image of its own; every
    // other layout maps to itself.
    return layout == StripLayout::double2x6x4 ? StripLayout::strip2x6x4 : layout;
}

QString BoothFrameStyle::stripAsset(StripLayout layout) const
{
    // For the style "tet", both strip2x6x4 and double2x6x4 give the same file in
    // assets/frames/tet/.
    return assetFolder(id) + stripLayoutName(frameLayoutOf(layout)) + QStringLiteral(".png");
}

QString BoothFrameStyle::previewAsset() const
{
    return assetFolder(id) + QStringLiteral("preview.png");
}

QString BoothFrameStyle::photoAsset() const
{
    return assetFolder(id) + QStringLiteral("photo.png");
}

QString BoothFrameStyle::photoPreviewAsset() const
{
    return assetFolder(id) + QStringLiteral("photo_preview.png");
}

} // namespace lumivare
