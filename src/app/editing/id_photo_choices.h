#pragma once
// The tabs and background colours of the ID-photo tool.

#include <QString>

#include <array>
#include <optional>

namespace lumivare {

enum class IdTab { size, beautify, print };

inline constexpr std::array<IdTab, 3> kIdTabs = {IdTab::size, IdTab::beautify, IdTab::print};

// "size"; "IdTab.size"; the translated label ("Photo size", "Beautify", "Print layout").
QString idTabName(IdTab tab);
QString idTabText(IdTab tab);
std::optional<IdTab> idTabFromName(QStringView name);
QString idTabLabel(IdTab tab);

struct IdBackground {
    const char *label; // English; show it through idBackgroundLabel
    quint32 argb;
};

// In chip order; the first is the default.
inline constexpr std::array<IdBackground, 4> kIdBackgrounds = {{
    {"White", 0xFFFFFFFF},
    {"Light blue", 0xFF4A90D9},
    {"Light grey", 0xFFE6E6E6},
    {"Red", 0xFFD0312D},
}};

QString idBackgroundLabel(const IdBackground &background);

} // namespace lumivare
