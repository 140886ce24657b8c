/*
 * Runs the given loads in list order, each inside its own try block, so a throw ends that load
 * alone and the loop goes on.
 */
#include "ui/splash/start_settings.h"

#include <QDebug>
#include <QLoggingCategory>

#include <exception>

namespace lumivare::ui {

namespace {

Q_LOGGING_CATEGORY(lcStart, "lumivare.start")

} // namespace

void loadSettingsOrDefaults(std::initializer_list<SettingsLoad> loads)
{
    for (const SettingsLoad &setting : loads) {
        try {
            setting.load();
        } catch (const std::exception &error) {
            qCWarning(lcStart).noquote() << "loading" << setting.name << "failed, keeping the default:" << error.what();
        } catch (...) {
            // Reached by a thrown value not derived from std::exception, which offers no what() to
            // log.
            qCWarning(lcStart).noquote() << "loading" << setting.name << "failed, keeping the default";
        }
    }
}

} // namespace lumivare::ui
