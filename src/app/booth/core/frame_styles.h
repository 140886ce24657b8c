#pragma once
// The built-in frame styles of the booth and the groups that frame choosers show. Each style ships
// as images in the program's resources under "assets/frames/<id>/": a strip overlay per layout,
// "preview.png", "photo.png" and "photo_preview.png".

#include "booth/core/strip_layout.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace lumivare {

enum class FrameGroup { parties, holidays, styles, other };

inline constexpr std::array<FrameGroup, 4> kFrameGroups = {FrameGroup::parties, FrameGroup::holidays,
                                                           FrameGroup::styles, FrameGroup::other};

// The group of a category name: a built-in style's id, or a slot frame's category.
FrameGroup ofCategory(const QString &category);
// "Parties and events", ... (translated).
QString label(FrameGroup group);
// The translated style name for the ten style ids; any other name unchanged.
QString frameCategoryLabel(const QString &category);

struct BoothFrameStyle {
    QString id;
    QString name;       // English; shown through displayName
    quint32 background; // paper colour of the strip, ARGB

    bool operator==(const BoothFrameStyle &) const = default;

    FrameGroup group() const { return ofCategory(id); }
    QString displayName() const;

    // Asset names in the resources ("assets/frames/wedding/strip2x6x4.png"); the two-strip sheet
    // repeats the single four-photo strip's frame in each panel.
    QString stripAsset(StripLayout layout) const;
    QString previewAsset() const;
    QString photoAsset() const;
    QString photoPreviewAsset() const;
};

// The ten styles, in their fixed order.
const QList<BoothFrameStyle> &builtInFrameStyles();
// None for none or an unknown id.
std::optional<BoothFrameStyle> byId(const std::optional<QString> &id);

// The layout whose frame image a layout uses (double2x6x4 uses strip2x6x4's).
StripLayout frameLayoutOf(StripLayout layout);

} // namespace lumivare
