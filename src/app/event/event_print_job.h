#pragma once

#include "booth/core/strip_layout.h"
#include "library/photo.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumivare {

enum class EventStep { shooting, print };

// The usage state's step name: "shooting", "print".
QString eventStepName(EventStep step);

enum class EventPrintState { composing, printing, done, failed };

// One print a guest asked for; it runs on by itself, independently of the other jobs.
struct EventPrintJob {
    StripLayout layout = StripLayout::single4x6;
    QList<PhotoPtr> photos; // the picks when the print was asked for
    EventPrintState state = EventPrintState::composing;
    std::optional<QString> error;

    bool running() const { return state == EventPrintState::composing || state == EventPrintState::printing; }
};

} // namespace lumivare
