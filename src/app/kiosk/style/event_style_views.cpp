/*
 * Forwards the sampling query and the change signal of an event controller, which is held by
 * reference and must outlive this object.
 */
#include "kiosk/style/event_style_views.h"

#include "event/event_controller.h"

namespace lumivare {

EventStyleViews::EventStyleViews(EventController &event) : ControllerStyleViews(event.app(), event), event_(event) {}

bool EventStyleViews::sampling() const
{
    return event_.sampling();
}

void EventStyleViews::watchController(QObject *receiver, const std::function<void()> &refresh)
{
    QObject::connect(&event_, &EventController::changed, receiver, refresh);
}

} // namespace lumivare
