#pragma once

#include "ui/theme/studio_theme.h"

#include <QObject>

namespace lumivare::ui {

// Carries a theme as a child object of the widget (or application) it was applied to, so that
// StudioTheme can find it from any place below.
class ThemeHolder : public QObject {
    Q_OBJECT
public:
    ThemeHolder(StudioThemeData theme, QObject *owner);

    const StudioThemeData &theme() const { return theme_; }
    void setTheme(StudioThemeData theme) { theme_ = std::move(theme); }

    // The holder placed directly on the object, if any.
    static ThemeHolder *on(const QObject *owner);
    // Sets the owner's theme, creating its holder on first use.
    static void place(QObject &owner, StudioThemeData theme);

private:
    StudioThemeData theme_;
};

} // namespace lumivare::ui
