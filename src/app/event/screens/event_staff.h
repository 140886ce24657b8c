#pragma once

#include "kiosk/staff/kiosk_modal.h"

#include <QCoro/QCoroTask>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lumivare {

class EventController;
class KioskSettings;

namespace ui {
class RouteStack;
}

enum class EventStaffAction { clearError, end, leave };

// What staff may do to the running event: clear the print error (only after a print failed),
// leave the booth with the event kept, or end the event. Built from the event as it is when the
// menu opens.
class EventStaffMenu : public KioskModal {
    Q_OBJECT
public:
    static constexpr qreal kWidth = 460;

    explicit EventStaffMenu(const EventController &event, QWidget *parent = nullptr);

    // The chosen action; none for Cancel or a dismissal.
    static QCoro::Task<std::optional<EventStaffAction>> choose(ui::RouteStack &routes, const EventController &event);
};

// The way staff get behind the event booth: the staff PIN, then the staff menu, then its action.
// One flow at a time; a request while one runs is ignored. Leaving and ending take the page off
// its route stack. Lives as long as the page (its parent); a page gone mid-flow ends it unacted.
class EventStaffFlow : public QObject {
    Q_OBJECT
public:
    EventStaffFlow(EventController &event, KioskSettings &settings, QWidget &page, ui::RouteStack &dialogs);

    bool open() const { return open_; }

    QCoro::Task<> run();
    // Starts run without waiting for it; an error is logged.
    void start();
    std::function<void()> entry();

private:
    bool pageShown() const;
    void closePage();

    EventController &event_;
    KioskSettings &settings_;
    QPointer<QWidget> page_;
    QPointer<ui::RouteStack> dialogs_;
    bool open_ = false;
};

} // namespace lumivare
