/*
 * Converts the liquify brushes to and from text; the four functions are lookups in one constant
 * table.
 */
#include "engine/liquify/liquify_tool.h"

#include "base/enum_names.h"

namespace lumivare {

namespace {

// A new brush needs a row here as well as its entry in kLiquifyTools.
constexpr EnumName<LiquifyTool> kNameRows[] = {
    {LiquifyTool::warp, "warp", "Warp"},
    {LiquifyTool::smooth, "smooth", "Smooth"},
    {LiquifyTool::twirl, "twirl", "Twirl"},
    {LiquifyTool::pinch, "pinch", "Pinch"},
    {LiquifyTool::bloat, "bloat", "Bloat"},
    {LiquifyTool::pushLeft, "pushLeft", "Push left"},
    {LiquifyTool::pushRight, "pushRight", "Push right"},
    {LiquifyTool::restore, "restore", "Restore"},
    {LiquifyTool::freeze, "freeze", "Freeze"},
    {LiquifyTool::thaw, "thaw", "Thaw"},
};
// The type name given here prefixes the text form: pushLeft becomes "LiquifyTool.pushLeft".
constexpr auto kNames = enumNames("LiquifyTool", kNameRows);

} // namespace

QString liquifyToolName(LiquifyTool tool)
{
    return kNames.name(tool);
}
// Expects the bare name, "pushLeft", not the label "Push left".
std::optional<LiquifyTool> liquifyToolFromName(QStringView name)
{
    return kNames.fromName(name);
}
QString liquifyToolText(LiquifyTool tool)
{
    return kNames.text(tool);
}
QString liquifyToolLabel(LiquifyTool tool)
{
    return kNames.label(tool);
}

} // namespace lumivare
