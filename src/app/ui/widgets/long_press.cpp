/*
 * Filters a widget's events to time how long the left button stays down on it. A press starts a
 * timer, whatever ends the hold drops it, and its expiry posts the action to the event loop.
 */
#include "ui/widgets/long_press.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

namespace lumivare::ui {

LongPress::LongPress(QWidget &target, std::function<void()> action, Clock &clock)
    : QObject(&target), action_(std::move(action)), clock_(clock)
{
    target.installEventFilter(this);
}

LongPress::~LongPress() = default;

void LongPress::cancel()
{
    timer_.reset();
}

bool LongPress::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A press of another button neither starts a hold nor ends one under way.
        if (mouse->button() != Qt::LeftButton)
            break;
        downAt_ = mouse->position();
        const Milliseconds hold(QGuiApplication::styleHints()->mousePressAndHoldInterval());
        // The action runs from the event loop, after the timer's own callback has returned: it
        // may well delete the widget, and with it this watcher and the timer.
        timer_ = clock_.singleShot(hold, [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (action_)
                        action_();
                },
                Qt::QueuedConnection);
        });
        break;
    }
    case QEvent::MouseMove:
        // Travel counts from the press point as |dx| + |dy|: with a drag distance of 10, 6 across
        // and 5 down make 11 and cancel.
        if (timer_ && (static_cast<QMouseEvent *>(event)->position() - downAt_).manhattanLength() >
                          QApplication::startDragDistance())
            cancel();
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::Hide:
    case QEvent::Leave:
        cancel();
        break;
    default:
        break;
    }
    // The base filter returns false, so the widget still receives the event.
    return QObject::eventFilter(watched, event);
}

} // namespace lumivare::ui
