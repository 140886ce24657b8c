/*
 * Styles widgets by role: setPanelText stores the role on the widget as a dynamic property and
 * applies its style, and restylePanelTexts reads that property back to style the widgets again.
 */
#include "booth/panel/panel_text.h"

#include "ui/theme/studio_theme.h"

#include <QVariant>
#include <QWidget>

namespace lumivare::ui {

namespace {

constexpr auto kRoleProperty = "panelText";

void apply(QWidget &widget, PanelText role)
{
    const StudioThemeData *theme = StudioTheme::find(&widget);
    // Without a theme the look stays as it is, but setPanelText has already stored the role, so a
    // later restylePanelTexts can still apply it.
    if (!theme)
        return;
    const TextStyles &text = theme->text;
    TextStyle style;
    switch (role) {
    case PanelText::body:
        style = text.bodyMedium;
        break;
    case PanelText::strong:
        style = text.titleSmall;
        break;
    case PanelText::muted:
        style = text.bodySmall;
        break;
    case PanelText::error:
        style = text.bodySmall;
        // The style is a copy, so the colour changes here and not in the theme.
        style.color = theme->colors.danger;
        break;
    case PanelText::caption:
        style = text.labelSmall;
        break;
    }
    applyTextStyle(widget, style);
}

} // namespace

void setPanelText(QWidget &widget, PanelText role)
{
    widget.setProperty(kRoleProperty, int(role));
    apply(widget, role);
}

void restylePanelTexts(QWidget &root)
{
    for (QWidget *widget : root.findChildren<QWidget *>()) {
        const QVariant role = widget->property(kRoleProperty);
        // A widget without a role gives an invalid QVariant; its toInt() would be 0 and pass for
        // body.
        if (role.isValid())
            apply(*widget, PanelText(role.toInt()));
    }
}

} // namespace lumivare::ui
