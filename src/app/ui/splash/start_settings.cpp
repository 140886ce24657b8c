#include "ui/splash/start_settings.h"

#include <QDebug>

#include <exception>

namespace lumivare::ui {

void loadSettingsOrDefaults(std::initializer_list<SettingsLoad> loads)
{
    for (const SettingsLoad &setting : loads) {
        try {
            setting.load();
        } catch (const std::exception &error) {
            qWarning().noquote() << "[start] loading" << setting.name << "failed, keeping the default:" << error.what();
        } catch (...) {
            qWarning().noquote() << "[start] loading" << setting.name << "failed, keeping the default";
        }
    }
}

} // namespace lumivare::ui
