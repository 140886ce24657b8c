#pragma once
// A Mirelo screen at the root of the design canvas under the Mirelo look, on the kiosk controller
// over the fake backend and the manual clock, with keys sent as the keyboard sends them.

#include "kiosk/controls/kiosk_studio.h"
#include "kiosk_screens/screen_rig.h"
#include "l10n/language.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace lumivare::testing {

class MireloScreenRig : public ScreenRig {
protected:
    void SetUp() override
    {
        ScreenRig::SetUp();
        app_->kiosk().update({.themeId = QStringLiteral("mirelo")});
    }

    void TearDown() override
    {
        l10n::Language::instance().set(l10n::AppLanguage::en);
        ScreenRig::TearDown();
    }

    static const KioskTheme &mireloLook()
    {
        const QList<KioskTheme> &looks = KioskTheme::builtIn();
        return *std::ranges::find_if(looks, [](const KioskTheme &t) { return t.id == "mirelo"; });
    }

    void showMirelo(QWidget *screen, QSize window = {1280, 800}, const QString &studio = QStringLiteral("Mirelo"))
    {
        canvas_ = std::make_unique<KioskCanvas>();
        canvas_->setLook(screens(mireloLook()));
        canvas_->setStudio(KioskStudio{studio});
        canvas_->routes()->setRoot(screen, {QStringLiteral("kiosk"), RouteKind::page});
        canvas_->resize(window);
        canvas_->show();
        drainEvents();
    }

    void click(const QString &key)
    {
        clickInCanvas(*canvas_, key);
        drainEvents();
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

    // The texts of the keyed widget and of every label under it, in order, joined.
    QString textsUnder(const QString &key) const
    {
        QWidget *root = keyedInCanvas(*canvas_, key);
        if (!root)
            return QStringLiteral("<no %1>").arg(key);
        QString joined;
        if (auto *label = qobject_cast<QLabel *>(root))
            joined += label->text();
        for (QLabel *label : root->findChildren<QLabel *>())
            joined += label->text();
        return joined;
    }
};

} // namespace lumivare::testing
