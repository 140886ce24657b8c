#include "kiosk/staff/kiosk_keys.h"

#include "ui/widgets/route_stack.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace lumivare {

namespace {

constexpr Qt::KeyboardModifiers kCounted = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

// The widget that a proxied widget tree is shown in: the view of its proxy's scene.
QWidget *viewShowing(const QWidget &topLevel)
{
    QGraphicsProxyWidget *proxy = topLevel.graphicsProxyWidget();
    if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty())
        return nullptr;
    return proxy->scene()->views().constFirst();
}

bool editable(const QWidget *widget)
{
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly();
    if (auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return !spin->isReadOnly();
    return false;
}

} // namespace

bool KioskShortcut::accepts(const QKeyEvent &event) const
{
    return event.key() == key && (event.modifiers() & kCounted) == (modifiers & kCounted);
}

KioskKeys::KioskKeys(QWidget &view, KioskShortcutMap shortcuts)
    : QObject(&view), view_(&view), shortcuts_(std::move(shortcuts))
{
    qApp->installEventFilter(this);
}

KioskKeys::~KioskKeys()
{
    qApp->removeEventFilter(this);
}

bool KioskKeys::onTop(const QWidget &view)
{
    if (!view.isVisible())
        return false;
    const QWidget *place = &view;
    while (place) {
        if (!place->isVisible())
            return false;
        if (ui::RouteStack *stack = ui::RouteStack::of(place)) {
            if (!stack->isTop(place))
                return false;
            place = stack;
            continue;
        }
        place = viewShowing(*place->window());
    }
    return true;
}

bool KioskKeys::typingInText()
{
    QWidget *focus = QApplication::focusWidget();
    // A canvas holds the focus for the widget inside its scene that has it.
    for (int depth = 0; focus && depth < 8; ++depth) {
        auto *view = qobject_cast<QGraphicsView *>(focus);
        if (!view || !view->scene())
            break;
        auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(view->scene()->focusItem());
        if (!proxy || !proxy->widget())
            return false;
        QWidget *inner = proxy->widget()->focusWidget();
        focus = inner ? inner : proxy->widget();
    }
    return focus && editable(focus);
}

bool KioskKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !view_)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->isAutoRepeat())
        return false;
    if (!onTop(*view_))
        return false;
    const bool typing = typingInText();
    for (const auto &[shortcut, action] : shortcuts_) {
        if (!shortcut.accepts(*key))
            continue;
        if (typing && key->key() != Qt::Key_Escape)
            return false;
        // Handled, the press goes no further: Qt offers an unhandled press again to each parent
        // of its receiver, so taking it here is what makes it act once.
        key->accept();
        // A copy: the action may end the view and with it this map.
        const std::function<void()> run = action;
        if (run)
            run();
        return true;
    }
    return false;
}

} // namespace lumivare
