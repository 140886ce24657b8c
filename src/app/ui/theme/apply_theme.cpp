#include "ui/theme/apply_theme.h"

#include "ui/theme/studio_style.h"
#include "ui/theme/studio_theme.h"
#include "ui/theme/theme_holder.h"
#include "ui/theme/theme_style_sheet.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace lumivare::ui {

void applyTheme(QApplication &application, const StudioThemeData &theme)
{
    ThemeHolder::place(application, theme);
    // The style first: switching styles resets what the palette and the sheet set up. The
    // application owns and deletes its style when another replaces it, which clears this pointer.
    static QPointer<StudioStyle> installed;
    if (!installed) {
        installed = new StudioStyle;
        QApplication::setStyle(installed);
    }
    QApplication::setPalette(themePalette(theme));
    QApplication::setFont(theme.text.bodyMedium.font());
    const bool switching = !application.styleSheet().isEmpty();
    application.setStyleSheet(themeStyleSheet(theme));
    if (!switching)
        return;
    // The sheet's repolish visits a screen before its labels and gives each label back the palette
    // it had when first polished, undoing what the screen just set for the new theme; every widget
    // hears of the change once more, now that the repolish is over.
    QList<QPointer<QWidget>> widgets;
    for (QWidget *widget : QApplication::allWidgets())
        widgets.append(widget);
    for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
        if (!widget)
            continue; // gone with an earlier widget's restyle
        QEvent restyle(QEvent::StyleChange);
        QCoreApplication::sendEvent(widget, &restyle);
    }
}

void applyTheme(QWidget &root, const StudioThemeData &theme)
{
    ThemeHolder::place(root, theme);
    root.setPalette(themePalette(theme));
    root.setFont(theme.text.bodyMedium.font());
    root.setAutoFillBackground(true);
    root.setStyleSheet(themeStyleSheet(theme));
}

} // namespace lumivare::ui
