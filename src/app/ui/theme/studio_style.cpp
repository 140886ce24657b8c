/*
 * A proxy over Fusion that answers a few questions from the theme and passes the rest on. The
 * theme is looked up through StudioTheme::find on each call and not kept, so one style object can
 * serve widgets under different themes. Where no theme is found, Fusion's own answer stands.
 */
#include "ui/theme/studio_style.h"

#include "ui/theme/studio_theme.h"

#include <QPushButton>
#include <QStyleFactory>

namespace lumivare::ui {

namespace {

// A button without the property, or with an unknown name, gets the outlined text: an unset
// property arrives as an invalid QVariant, whose string is empty.
const TextStyle &buttonText(const StudioThemeData &theme, const QVariant &variant)
{
    const QString name = variant.toString();
    const ControlStyles &controls = theme.controls;
    if (name == QLatin1String("filled"))
        return controls.filledButton.text;
    if (name == QLatin1String("text"))
        return controls.textButton.text;
    if (name == QLatin1String("fab"))
        return controls.floatingActionButton.text;
    if (name == QLatin1String("chip"))
        return controls.chip.text;
    return controls.outlinedButton.text;
}

} // namespace

// The proxy takes ownership of the Fusion style passed to it.
StudioStyle::StudioStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void StudioStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // The variant is read at polish time, so a later change of the property reaches the font at
    // the next polish.
    if (auto *button = qobject_cast<QPushButton *>(widget))
        if (const StudioThemeData *theme = StudioTheme::find(button))
            button->setFont(buttonText(*theme, button->property("variant")).font());
}

int StudioStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ButtonIconSize:
    case PM_SmallIconSize:
    case PM_ToolBarIconSize:
        if (const StudioThemeData *theme = StudioTheme::find(widget))
            return theme->controls.icon.size;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int StudioStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                           QStyleHintReturn *returnData) const
{
    // The widget may be null here; find then goes straight to the application's theme.
    if (hint == SH_ToolTip_WakeUpDelay)
        if (const StudioThemeData *theme = StudioTheme::find(widget))
            return theme->controls.tooltipDelayMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace lumivare::ui
