#pragma once
// The editor window's keyboard shortcuts: which press does what, and the rows of the shortcuts
// sheet that tell the user.

#include <QList>
#include <QString>

#include <optional>

class QKeyEvent;

namespace lumivare::ui {

enum class HomeAction {
    previousPhoto,
    nextPhoto,
    compare,
    showOriginal,
    fit,
    mark,
    histogram,
    mirror,
    shoot,
    undo,
    redo,
    zoomIn,
    zoomOut,
    exportDialog,
    settings,
    rate, // with the stars; 0 clears
};

struct HomeKey {
    HomeAction action;
    int stars = 0;

    bool operator==(const HomeKey &other) const = default;
};

// The action of a key press, none when the press is no shortcut. Held keys repeat, so repeated
// presses count too.
std::optional<HomeKey> homeKeyFor(const QKeyEvent &event);

// One row of the shortcuts sheet: the key text, shown as it stands, and the English description,
// translated when shown.
struct ShortcutRow {
    QString keys;
    QString description;
};
const QList<ShortcutRow> &shortcutRows();

} // namespace lumivare::ui
