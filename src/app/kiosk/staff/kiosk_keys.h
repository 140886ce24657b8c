#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

class QKeyEvent;

namespace lumivare {

// One trigger key with the exact state of Ctrl, Shift, Alt and Meta; the keypad flag is ignored.
struct KioskShortcut {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

    bool accepts(const QKeyEvent &event) const;
};

using KioskShortcutMap = QList<std::pair<KioskShortcut, std::function<void()>>>;

// Keyboard shortcuts that work anywhere in the application while the view they serve is shown
// and lies in the top route of every route stack that holds it (no dialog or page above it). The
// first shortcut of the map that accepts a key press runs, and the press reaches nothing else.
// While an editable text field has the focus only Escape is taken, so typing stays typing.
class KioskKeys : public QObject {
    Q_OBJECT
public:
    // Lives as long as the view (its parent).
    KioskKeys(QWidget &view, KioskShortcutMap shortcuts);
    ~KioskKeys() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The view is shown and on top wherever it is stacked, through the kiosk canvas's scene too.
    static bool onTop(const QWidget &view);
    // The keyboard focus lies in a text field that can be edited (inside a canvas too).
    static bool typingInText();

private:
    QPointer<QWidget> view_;
    KioskShortcutMap shortcuts_;
};

} // namespace lumivare
