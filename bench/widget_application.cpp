/*
 * Makes the program's QApplication and themes it on the first call; later calls find the instance
 * and return.
 */
#include "widget_application.h"

#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"

#include <QApplication>

namespace lumivare::bench {

void ensureWidgetApplication()
{
    // Static because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "lumivare-bench";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv); // lives as long as the benchmark program
    ui::applyTheme(*qApp, ui::buildTheme(ui::Brightness::dark, false));
}

} // namespace lumivare::bench
