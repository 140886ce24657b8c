#pragma once

#include "ui/theme/text_styles.h"

#include <QColor>

#include <optional>

class QWidget;

namespace lumivare {

// The capital labels of the Mirelo pieces at a place: the skin's sans family, letter spacing
// 0.12 x size, weight 700 unless given, the theme's text colour unless given. The caller
// upper-cases the text after translating it.
ui::TextStyle mireloCaps(const QWidget *place, qreal size, std::optional<int> weight = std::nullopt,
                         std::optional<QColor> color = std::nullopt);

} // namespace lumivare
