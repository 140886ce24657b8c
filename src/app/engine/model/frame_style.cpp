#include "engine/model/frame_style.h"

#include "l10n/tr.h"

namespace lumivare {

namespace {

struct StyleInfo {
    const char *name;
    const char *label;
    FrameStyleShape shape;
};

const StyleInfo kInfo[] = {
    {"id3x4", "ID photo 3×4", {3, 4, CropRatio::r3x4, 0.62, 0.10}},
    {"id4x6", "ID photo 4×6", {4, 6, CropRatio::r2x3, 0.52, 0.11}},
    {"yearbook", "Yearbook", {2, 3, CropRatio::r2x3, 0.40, 0.12}},
    {"yearbookSquare", "Yearbook square", {1, 1, CropRatio::r1x1, 0.45, 0.12}},
};

const StyleInfo &info(FrameStyle style)
{
    return kInfo[static_cast<int>(style)];
}

} // namespace

QString frameStyleName(FrameStyle style)
{
    return QString::fromLatin1(info(style).name);
}

std::optional<FrameStyle> frameStyleFromName(QStringView name)
{
    for (FrameStyle style : kFrameStyles)
        if (name == QLatin1String(info(style).name))
            return style;
    return std::nullopt;
}

QString frameStyleText(FrameStyle style)
{
    return QStringLiteral("FrameStyle.") + frameStyleName(style);
}

QString frameStyleLabel(FrameStyle style)
{
    return l10n::tr(QString::fromUtf8(info(style).label));
}

FrameStyleShape frameStyleShape(FrameStyle style)
{
    return info(style).shape;
}

} // namespace lumivare
