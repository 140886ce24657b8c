#pragma once
// The brushes of the liquify tool.

#include <QString>

#include <array>
#include <optional>

namespace lumivare {

// In the order the tool lists them (index 0..9).
enum class LiquifyTool { warp, smooth, twirl, pinch, bloat, pushLeft, pushRight, restore, freeze, thaw };

inline constexpr std::array<LiquifyTool, 10> kLiquifyTools = {
    LiquifyTool::warp,     LiquifyTool::smooth,    LiquifyTool::twirl,   LiquifyTool::pinch,  LiquifyTool::bloat,
    LiquifyTool::pushLeft, LiquifyTool::pushRight, LiquifyTool::restore, LiquifyTool::freeze, LiquifyTool::thaw};

// "warp", "pushLeft" ...
QString liquifyToolName(LiquifyTool tool);
std::optional<LiquifyTool> liquifyToolFromName(QStringView name);
// "LiquifyTool.warp"
QString liquifyToolText(LiquifyTool tool);
// The English label the tool shows ("Warp", "Push left" ...); translated where it is shown.
QString liquifyToolLabel(LiquifyTool tool);

} // namespace lumivare
