#pragma once
// What the top bars ask of the editor window; each hook not given does nothing.

#include "ui/home/home_keys.h"
#include "ui/panels/studio_panel.h"

#include <QString>

#include <functional>

namespace lumivare::ui {

struct TopBarHooks {
    // The bar changed the window's state (mode, original, peek, histogram, compare).
    std::function<void()> redraw{};
    // Runs a shortcut's action, as its key would (undo, redo, fit, mirror, histogram, compare...).
    std::function<void(HomeAction action)> run{};
    std::function<void(double zoom)> setZoom{};
    std::function<void(StudioPanel panel)> select{};
    std::function<void()> shoot{};
    std::function<void()> toggleLive{};
    std::function<void()> chooseFolder{};
    std::function<void()> selfbooth{};
    // Whether the selfbooth button goes back to the screen below instead.
    std::function<bool()> selfboothGoesBack{};
    std::function<void()> openExport{};
    std::function<void()> openAccount{};
    std::function<void()> openDrive{};
    // Opens a local folder in the desktop's file manager.
    std::function<void(const QString &folder)> openOnDesktop{};
    // The compact pill: retouch mode, the panel sheet open on the tethered capture entry.
    std::function<void()> openTether{};
    std::function<void()> pickFiles{};
    std::function<void()> help{};
};

} // namespace lumivare::ui
