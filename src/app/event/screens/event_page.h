#pragma once

#include "base/clock.h"
#include "cloud/studio_event.h"
#include "event/event_print_job.h"
#include "event/event_setup.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace lumivare {

class AppController;
class EventController;
class EventStaffFlow;
class KioskCanvas;
class ThumbnailCache;

// The locked full-screen page on which an event runs. While it is open it owns the event's
// controller and the two thumbnail caches, locks the app window, shows the shooting screen (dark)
// or the print screen (light) by the controller's step on the scaled design canvas over black,
// sends Escape and Ctrl+Return to the staff flow and Space to the shutter. Back navigation never
// leaves it: only the staff menu's leave or end removes it, and however it goes, the window is
// unlocked and the controller disposed.
class EventPage : public QWidget {
    Q_OBJECT
public:
    static constexpr Milliseconds kFadeIn{200};

    EventPage(AppController &app, StudioEvent event, EventSetup setup, qint64 prints = 0, QWidget *parent = nullptr);
    ~EventPage() override;

    EventController &controller() const { return *event_; }
    KioskCanvas &canvas() const { return *canvas_; }
    QWidget *screen() const { return screen_; }
    bool staffOpen() const;
    // Why the event could not be started, while that is so.
    const std::optional<QString> &startError() const { return startError_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void follow();
    void fade();
    void share();
    static QCoro::Task<> begin(QPointer<EventPage> self, StudioEvent event, EventSetup setup, qint64 prints);

    AppController &app_;
    std::unique_ptr<EventController> event_;
    std::unique_ptr<ThumbnailCache> small_;
    std::unique_ptr<ThumbnailCache> large_;
    KioskCanvas *canvas_;
    QWidget *stage_;
    EventStaffFlow *staff_;
    QPointer<QWidget> screen_;
    QLabel *error_ = nullptr;
    std::optional<EventStep> screenStep_;
    std::optional<QString> startError_;
    std::unique_ptr<Timer> fadeTimer_;
    QDateTime fadeStart_;
    bool shown_ = false;
};

// Pushes the event page on the route stack that holds the view, as the page "event", fading in;
// returns when the page has been closed (at once when the view is in no stack).
QCoro::Task<> openEvent(QWidget &view, AppController &app, StudioEvent event, EventSetup setup, qint64 prints = 0);

} // namespace lumivare
