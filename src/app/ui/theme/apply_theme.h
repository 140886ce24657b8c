#pragma once

class QApplication;
class QWidget;

namespace lumivare::ui {

struct StudioThemeData;

// Makes the theme the application's: every widget without a theme of its own takes its palette,
// fonts, control shapes and the studio style. Applying again (a new appearance) restyles every
// widget in place.
void applyTheme(QApplication &application, const StudioThemeData &theme);

// Gives one part of the widget tree its own theme (a kiosk screen): the root and everything
// below it take that theme's palette, fonts and control shapes, and the root fills its
// background with the theme's page colour.
void applyTheme(QWidget &root, const StudioThemeData &theme);

} // namespace lumivare::ui
