#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

namespace lumivare::ui {

struct SettingsLoad {
    QString name; // for the log
    std::function<void()> load;
};

// Runs every load in turn. One that fails is logged and leaves its setting at the default, so a
// broken store never keeps the program from reaching its first screen.
void loadSettingsOrDefaults(std::initializer_list<SettingsLoad> loads);

} // namespace lumivare::ui
