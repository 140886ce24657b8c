#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

class Usage;

// The usage reporting entry of the whole program; every call goes to the process-wide Usage.
class Analytics {
public:
    // Completes at once; the queue starts with the first event.
    static QCoro::Task<> init();
    // An action with a label on the current screen ("export_killed", or a tapped control's label).
    static void tap(const QString &label);
    // A change of screen.
    static void screenView(const QString &name);
    // A step change of an area ("kiosk", "event"); none when the area's controller goes away.
    static void state(const QString &area, const std::optional<QString> &step);
};

// What the shell knows of a screen it shows.
enum class RouteKind {
    popup, // menus, drop-down lists, dialogs, sheets
    page,  // full-page screens
    other,
};

struct RouteInfo {
    QString name; // empty when the screen has no name of its own
    RouteKind kind = RouteKind::page;
};

// Turns the shell's navigation into screen views: the shell calls it on every change of screen.
class AnalyticsRouteObserver {
public:
    explicit AnalyticsRouteObserver(Usage &usage);
    AnalyticsRouteObserver(); // the process-wide Usage

    void didPush(const RouteInfo &route);
    void didReplace(const RouteInfo &newRoute);
    // shownAgain: the screen below the one closed, when there is one.
    void didPop(const std::optional<RouteInfo> &shownAgain);

    // The name a screen reports under: the root screen's name for "/", its own name, else
    // "popup", "page" or "route" by its kind.
    QString routeName(const RouteInfo &route) const;

private:
    Usage &usage_;
};

} // namespace lumivare
