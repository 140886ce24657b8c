#pragma once

#include <QPalette>
#include <QString>

namespace lumivare::ui {

struct StudioThemeData;

// The palette of a theme: page, text, fields, selection and tooltips in the theme's colours.
QPalette themePalette(const StudioThemeData &theme);

// The style sheet that gives Qt's controls the theme's colours and shapes. Push buttons take
// their look from the "variant" property: none is outlined; "filled", "text", "segment", "fab"
// and "chip" (checkable; checked is selected).
QString themeStyleSheet(const StudioThemeData &theme);

} // namespace lumivare::ui
