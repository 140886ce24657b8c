/*
 * Turns a key press into an action of the editor window, or into nothing. homeKeyFor() sorts by
 * modifiers first and hands the press to withControl() or plain(), which look at the key alone or
 * with Shift. The rows of the shortcuts sheet are a separate list written by hand, so a change to
 * a binding has to be made in both places.
 */
#include "ui/home/home_keys.h"

#include <QKeyEvent>

namespace lumivare::ui {

namespace {

// The keypad flag is left out, so a keypad press is not turned away as a modified one; plain()
// reads that flag from the event itself.
constexpr Qt::KeyboardModifiers kCounted = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

// Shift selects redo for Z, makes no difference for Plus and rules out the other keys.
std::optional<HomeKey> withControl(const QKeyEvent &event, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (event.key()) {
    case Qt::Key_Z:
        return HomeKey{shift ? HomeAction::redo : HomeAction::undo};
    case Qt::Key_Plus:
        // "+" needs Shift on most layouts, and the keypad has its own.
        return HomeKey{HomeAction::zoomIn};
    // On many layouts "+" is Shift with this key, so Ctrl and "=" zooms in without the need for
    // Shift.
    case Qt::Key_Equal:
        return shift ? std::nullopt : std::optional<HomeKey>(HomeKey{HomeAction::zoomIn});
    case Qt::Key_Minus:
        return shift ? std::nullopt : std::optional<HomeKey>(HomeKey{HomeAction::zoomOut});
    case Qt::Key_E:
        return shift ? std::nullopt : std::optional<HomeKey>(HomeKey{HomeAction::exportDialog});
    case Qt::Key_Comma:
        return shift ? std::nullopt : std::optional<HomeKey>(HomeKey{HomeAction::settings});
    default:
        return std::nullopt;
    }
}

std::optional<HomeKey> plain(const QKeyEvent &event)
{
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    const int key = event.key();
    // The digit codes are consecutive, so Key_3 - Key_0 gives 3 stars and Key_0 gives 0. Keypad
    // digits rate nothing, and 6 to 9 fall through to the switch and find no case.
    if (key >= Qt::Key_0 && key <= Qt::Key_5)
        return keypad ? std::nullopt : std::optional<HomeKey>(HomeKey{HomeAction::rate, key - Qt::Key_0});
    switch (key) {
    case Qt::Key_Left:
        return HomeKey{HomeAction::previousPhoto};
    case Qt::Key_Right:
        return HomeKey{HomeAction::nextPhoto};
    case Qt::Key_C:
        return HomeKey{HomeAction::compare};
    case Qt::Key_Backslash:
        return HomeKey{HomeAction::showOriginal};
    case Qt::Key_F:
        return HomeKey{HomeAction::fit};
    case Qt::Key_M:
        return HomeKey{HomeAction::mark};
    case Qt::Key_H:
        return HomeKey{HomeAction::histogram};
    case Qt::Key_X:
        return HomeKey{HomeAction::mirror};
    case Qt::Key_Space:
        return HomeKey{HomeAction::shoot};
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<HomeKey> homeKeyFor(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & kCounted;
    // Comes before the Control test, so Ctrl+Alt is no shortcut either; Windows reports AltGr that
    // way, and typing with it must not trigger an action.
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    if (modifiers & Qt::ControlModifier)
        return withControl(event, modifiers);
    // Only Shift can be left at this point: Shift+C, for example, does nothing.
    if (modifiers != Qt::NoModifier)
        return std::nullopt;
    return plain(event);
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const QList<ShortcutRow> &shortcutRows()
{
    static const QList<ShortcutRow> rows = {
        {QStringLiteral("← / →"), QStringLiteral("Previous / next photo")},
        {QStringLiteral("C"), QStringLiteral("Before / after compare")},
        {QStringLiteral("\\"), QStringLiteral("Show the original (hold the eye button to peek)")},
        {QStringLiteral("F"), QStringLiteral("Fit to screen")},
        {QStringLiteral("Ctrl + / Ctrl −"), QStringLiteral("Zoom in / out")},
        {QStringLiteral("Ctrl+Z / Shift+Ctrl+Z"), QStringLiteral("Undo / redo")},
        {QStringLiteral("1 – 5"), QStringLiteral("Star rating (same number clears)")},
        {QStringLiteral("M"), QStringLiteral("Mark / unmark")},
        {QStringLiteral("H"), QStringLiteral("Histogram")},
        {QStringLiteral("X"), QStringLiteral("Mirror (flip left to right)")},
        {QStringLiteral("Space"), QStringLiteral("Shoot (with the countdown from Settings)")},
        {QStringLiteral("Ctrl+E"), QStringLiteral("Export")},
        {QStringLiteral("Ctrl+,"), QStringLiteral("Settings")},
    };
    return rows;
}

} // namespace lumivare::ui
