/*
 * Turns the mouse and touch events of the application into tap reports. The event filter stores
 * where and when a pointer went down, keyed by device and point, and a release takes that entry
 * out again and is tested for distance and time against it. A release that passes is resolved to a
 * control and a label through tap_label.h, and the label goes to the report callback. The map of
 * open presses is the only state carried from one event to the next.
 */
#include "platform_ui/tap_tracker.h"

#include "platform/analytics.h"
#include "platform/platform_log.h"
#include "platform_ui/tap_label.h"

#include <QApplication>
#include <QDebug>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWidget>

#include <cmath>
#include <exception>

namespace lumivare {

namespace {

qint64 deviceId(const QPointerEvent *event)
{
    // Devices live as long as the application; the address tells them apart.
    return static_cast<qint64>(reinterpret_cast<quintptr>(event->pointingDevice()));
}

} // namespace

TapTracker::TapTracker(Report report, QObject *parent)
    : QObject(parent), report_(report ? std::move(report) : Report([](const QString &label) { Analytics::tap(label); }))
{
    // A filter on the application object sees events before their widgets do, so no widget has to
    // register.
    qApp->installEventFilter(this);
}

TapTracker::~TapTracker()
{
    // qApp is null once the application object is gone, which can happen before the tracker is
    // destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool TapTracker::eventFilter(QObject *watched, QEvent *event)
{
    // Widgets only: an event also passes through its window first, and through each parent it
    // propagates to; the first release that finds its press is the one that counts.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        pressed({deviceId(mouse), mouse->point(0).id()}, mouse->globalPosition(), mouse->timestamp());
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        released({deviceId(mouse), mouse->point(0).id()}, widget, mouse->position(), mouse->globalPosition(),
                 mouse->timestamp());
        break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto *touch = static_cast<QTouchEvent *>(event);
        // One touch event carries several fingers, each in its own state; points that merely moved
        // or rested need no work here.
        for (const QEventPoint &point : touch->points()) {
            const PointerKey key{deviceId(touch), point.id()};
            if (point.state() == QEventPoint::Pressed)
                pressed(key, point.globalPosition(), touch->timestamp());
            else if (point.state() == QEventPoint::Released)
                released(key, widget, point.position(), point.globalPosition(), touch->timestamp());
        }
        break;
    }
    case QEvent::TouchCancel: {
        const qint64 device = deviceId(static_cast<QTouchEvent *>(event));
        // No release follows a cancelled touch, so the open presses of that device would otherwise
        // stay in the map.
        std::erase_if(down_, [device](const auto &entry) { return entry.first.first == device; });
        break;
    }
    default:
        break;
    }
    return false;
}

void TapTracker::pressed(PointerKey key, QPointF globalPos, quint64 timestamp)
{
    // A press that propagates to a parent writes the same key again with the same global position
    // and time, which changes nothing.
    down_[key] = Down{globalPos, timestamp};
}

void TapTracker::released(PointerKey key, QWidget *receiver, QPointF localPos, QPointF globalPos, quint64 timestamp)
{
    const auto it = down_.find(key);
    if (it == down_.end())
        return;
    const Down down = it->second;
    // Erased before the checks, so that the same release arriving at a parent finds no press and
    // cannot report a second time.
    down_.erase(it);
    const QPointF moved = globalPos - down.globalPos;
    // The time order is tested before the subtraction because unsigned values would wrap. A move
    // of (10, 14) is about 17.2 pixels and counts; (13, 13) is about 18.4 and does not.
    if (std::hypot(moved.x(), moved.y()) > kMaxMove || timestamp < down.timestamp ||
        timestamp - down.timestamp > kMaxPressMs)
        return;
    QString label;
    try {
        QWidget *control = tappedControl(receiver, localPos.toPoint());
        if (!control)
            return;
        label = tapLabelOf(control);
    } catch (const std::exception &e) {
        qCDebug(lcAnalytics).noquote() << "tap lookup failed:" << e.what();
        return;
    }
    // Called outside the try block, so an exception from the callback is not logged as a failed
    // lookup.
    report_(label);
}

} // namespace lumivare
