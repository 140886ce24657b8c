#pragma once

#include "kiosk/style/controller_style_views.h"

namespace lumivare {

class EventController;

// The event controller as the style views' host: the style sheet over the event's shooting
// screen. An event takes no sample shot.
class EventStyleViews : public ControllerStyleViews {
public:
    explicit EventStyleViews(EventController &event);

    bool sampling() const override;

    EventController &event() const { return event_; }

protected:
    void watchController(QObject *receiver, const std::function<void()> &refresh) override;

private:
    EventController &event_;
};

} // namespace lumivare
