#pragma once
// The few text looks of the panel, set by role so that a change of theme can set them again.

class QWidget;

namespace lumivare::ui {

enum class PanelText {
    body,    // ordinary text
    strong,  // a name, a value
    muted,   // explanations and hints
    error,   // a service's problem
    caption, // small capitals over a list ("RECENT")
};

// Gives the widget the look of the role and remembers the role.
void setPanelText(QWidget &widget, PanelText role);
// Gives every widget below the root that has a role its look again.
void restylePanelTexts(QWidget &root);

} // namespace lumivare::ui
