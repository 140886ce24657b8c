#pragma once
// A Mirelo screen at the root of the design canvas under the Mirelo look, on the kiosk controller
// over the fake backend and the manual clock, with keys sent as the keyboard sends them.

#include "kiosk_skins/skin_screen_rig.h"

#include <QApplication>
#include <QKeyEvent>

namespace lumivare::testing {

class MireloScreenRig : public SkinScreenRig {
protected:
    MireloScreenRig() : SkinScreenRig(QStringLiteral("mirelo")) {}

    const KioskTheme &mireloLook() const { return look(); }

    void showMirelo(QWidget *screen, QSize window = {1280, 800}, const QString &studio = QStringLiteral("Mirelo"))
    {
        showOnCanvas(screen, window, studio);
    }

    // One key press and its release, sent to the canvas as the window system sends them.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {}, bool repeat = false)
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text, repeat);
        QApplication::sendEvent(canvas_.get(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text, repeat);
        QApplication::sendEvent(canvas_.get(), &up);
        drainEvents();
    }

    // Keys by words: a digit as the main row types it, "kp3" on the keypad, "rep7" held down
    // (an auto-repeat), "back", "del", "enter", "kpenter", a letter as itself.
    void type(const QString &keys)
    {
        for (const QString &word : keys.split(u' ', Qt::SkipEmptyParts)) {
            if (word == QLatin1String("back"))
                press(Qt::Key_Backspace);
            else if (word == QLatin1String("del"))
                press(Qt::Key_Delete);
            else if (word == QLatin1String("enter"))
                press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            else if (word == QLatin1String("kpenter"))
                press(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
            else if (word.startsWith(QLatin1String("kp")))
                press(Qt::Key_0 + word.back().digitValue(), Qt::KeypadModifier, word.right(1));
            else if (word.startsWith(QLatin1String("rep")))
                press(Qt::Key_0 + word.back().digitValue(), Qt::NoModifier, word.right(1), true);
            else if (word.size() == 1 && word[0].isDigit())
                press(Qt::Key_0 + word[0].digitValue(), Qt::NoModifier, word);
            else
                press(Qt::Key_A + (word[0].toUpper().unicode() - u'A'), Qt::NoModifier, word);
        }
    }
};

} // namespace lumivare::testing
