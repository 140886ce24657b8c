#pragma once
// The running event as kept under "event.current", so that it survives leaving the event page
// and restarting the app.

#include "cloud/studio_event.h"
#include "event/event_setup.h"

#include <QtGlobal>

#include <optional>

namespace lumivare {

class Preferences;

struct SavedEvent {
    StudioEvent event;
    EventSetup setup;
    qint64 prints = 0; // prints made

    // None when nothing is saved or any part of it cannot be read: a damaged record is no event.
    static std::optional<SavedEvent> load(const Preferences &preferences);
    void save(Preferences &preferences) const;
    static void forget(Preferences &preferences);
};

} // namespace lumivare
