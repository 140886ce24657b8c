/*
 * Turns key presses anywhere in the application into calls on the code entry while the screen is
 * shown. One object filters twice: on the screen for show and hide, and on the application for
 * keys, the second only between those two events.
 */
#include "kiosk/skins/kiosk_code_keys.h"

#include "kiosk/skins/kiosk_code_entry.h"
#include "kiosk/staff/kiosk_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace lumivare {

KioskCodeKeys::KioskCodeKeys(QWidget &screen, KioskCodeEntry &entry) : QObject(&screen), screen_(&screen), entry_(entry)
{
    screen.installEventFilter(this);
    // The screen may already be visible, in which case no show event would come to start the
    // listening.
    listen(screen.isVisible());
}

KioskCodeKeys::~KioskCodeKeys()
{
    listen(false);
}

void KioskCodeKeys::listen(bool on)
{
    // Keeps installing and removing in pairs, also when the destructor calls this after a hide.
    if (on == listening_)
        return;
    listening_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

std::optional<QChar> KioskCodeKeys::digitOf(const QKeyEvent &event)
{
    const QString text = event.text();
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9')
        return text[0];
    // The keypad's digits carry Qt::KeypadModifier and the same keys as the main row's.
    const int key = event.key();
    // For example, Qt::Key_7 - Qt::Key_0 is 7, which gives the character 7.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QChar(u'0' + (key - Qt::Key_0));
    return std::nullopt;
}

bool KioskCodeKeys::apply(KioskCodeEntry &entry, const QKeyEvent &event)
{
    if (const std::optional<QChar> digit = digitOf(event)) {
        entry.digit(*digit);
        return true;
    }
    switch (event.key()) {
    case Qt::Key_Backspace:
        entry.back();
        return true;
    case Qt::Key_Delete:
        entry.clear();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        entry.submit();
        return true;
    default:
        return false;
    }
}

bool KioskCodeKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == screen_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        listen(event->type() == QEvent::Show);
        // The screen still has to handle its own show or hide.
        return false;
    }
    // False lets the press carry on to its usual receiver.
    if (event->type() != QEvent::KeyPress || !listening_ || !screen_ || !KioskKeys::onTop(*screen_))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!apply(entry_, *key))
        return false;
    // Taken here, the press reaches nothing else: not the focus widget, nor its parents.
    key->accept();
    return true;
}

} // namespace lumivare
