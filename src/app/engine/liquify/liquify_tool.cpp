#include "engine/liquify/liquify_tool.h"

namespace lumivare {

namespace {

const char *const kNames[] = {"warp", "smooth", "twirl", "pinch", "bloat", "pushLeft", "pushRight", "restore", "freeze", "thaw"};
const char *const kLabels[] = {"Warp",      "Smooth",     "Twirl",   "Pinch",  "Bloat",
                               "Push left", "Push right", "Restore", "Freeze", "Thaw"};

} // namespace

QString liquifyToolName(LiquifyTool tool)
{
    return QString::fromLatin1(kNames[static_cast<int>(tool)]);
}

std::optional<LiquifyTool> liquifyToolFromName(QStringView name)
{
    for (LiquifyTool tool : kLiquifyTools)
        if (name == QLatin1String(kNames[static_cast<int>(tool)]))
            return tool;
    return std::nullopt;
}

QString liquifyToolText(LiquifyTool tool)
{
    return QStringLiteral("LiquifyTool.") + liquifyToolName(tool);
}

QString liquifyToolLabel(LiquifyTool tool)
{
    return QString::fromLatin1(kLabels[static_cast<int>(tool)]);
}

} // namespace lumivare
