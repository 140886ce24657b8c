#pragma once

#include "ui/theme/text_styles.h"

#include <QColor>
#include <QString>

#include <optional>

namespace lumivare {

// The four text styles of the Christmas look. Sizes are design points.
namespace Xmas {

struct Options {
    std::optional<QColor> color{};
    std::optional<qreal> height{};
    std::optional<int> weight{};
};

// "KioskScript", cream, line height 1.0.
ui::TextStyle script(qreal size, Options options = {});
// "MireloSans" 700 in dark pine, letter spacing 0.14 x size, line height 1.2; callers upper-case.
ui::TextStyle caps(qreal size, Options options = {});
// "MireloSans" 500 in dark pine, line height 1.4.
ui::TextStyle sans(qreal size, Options options = {});
// "MireloSerif" Black, dark pine, line height 1.1, letter spacing -0.02 x size. The weight value
// and the optical size go into the "wght" and "opsz" variations; Qt 6.4 cannot apply font axes,
// so the static Black face stands in and "opsz" is only recorded.
ui::TextStyle serif(qreal size, Options options = {});

} // namespace Xmas

} // namespace lumivare
