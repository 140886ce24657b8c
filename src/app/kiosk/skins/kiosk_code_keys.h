#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

class QKeyEvent;
class QWidget;

namespace lumivare {

class KioskCodeEntry;

// The session code typed on the computer's own keyboard for a welcome screen that has no keypad.
// While the screen is shown it watches the application's key presses (auto-repeats too) and acts
// only while the screen's route is the top one wherever it is stacked, so a dialog over it (the
// staff PIN) gets its keys. Keys it does not take go on to the page's own shortcuts.
class KioskCodeKeys : public QObject {
    Q_OBJECT
public:
    // Lives as long as the screen (its parent).
    KioskCodeKeys(QWidget &screen, KioskCodeEntry &entry);
    ~KioskCodeKeys() override;

    // The digit a key press types: its text when that is one digit, else the digit of its key on
    // the main row or the numeric keypad.
    static std::optional<QChar> digitOf(const QKeyEvent &event);
    // What a key press does to the code; true when the press is taken. Digits, Backspace (drops
    // one), Delete (empties) and Enter (sends six digits) are taken even when they change nothing,
    // Enter with Ctrl or Meta held is not: that is the staff's shortcut.
    static bool apply(KioskCodeEntry &entry, const QKeyEvent &event);

    bool listening() const { return listening_; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void listen(bool on);

    QPointer<QWidget> screen_;
    KioskCodeEntry &entry_;
    bool listening_ = false;
};

} // namespace lumivare
