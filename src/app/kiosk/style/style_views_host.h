#pragma once
// What the kiosk's style views (the style step's screen and the in-session sheet) ask of the
// controller they show: its booth style, whether it is taking a sample shot, the looks it offers
// and the look store. The kiosk controller and the event controller both answer it.

#include "base/clock.h"
#include "engine/model/adjustments.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>

namespace lumivare {

class BoothStyle;
class PresetStore;
class ThumbnailCache;

class StyleViewsHost {
public:
    virtual ~StyleViewsHost() = default;

    virtual BoothStyle &booth() = 0;
    // A sample shot is being taken.
    virtual bool sampling() const = 0;
    // The looks offered, in stored order (the empty id stands for no look).
    virtual QStringList lookIds() const = 0;
    virtual PresetStore &presets() const = 0;
    virtual Clock &clock() const = 0;
    // Calls refresh on every notification of the controller or of what the views read through
    // it, for as long as the receiver lives.
    virtual void watch(QObject *receiver, std::function<void()> refresh) = 0;
};

// Renders the photo with the adjustments at `longSide` pixels: JPEG bytes.
using StyleRenderer = std::function<QCoro::Task<QByteArray>(QString path, Adjustments adjustments, int longSide)>;

// The renders of the style views: the page's small thumbnail cache for the look tiles, its large
// preview cache for the settled big photo, and the live renders while a slider moves.
struct StyleCaches {
    ThumbnailCache &small;
    ThumbnailCache &large;
    StyleRenderer live{}; // empty: the engine's previews at normal priority

    // The live renderer in force.
    StyleRenderer liveRenderer() const;
};

} // namespace lumivare
