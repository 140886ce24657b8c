/*
 * Passes taps, screen changes and area steps on to the process-wide Usage, and turns navigation
 * into screen views. The observer reports whichever screen is on show after a push, replace or
 * pop, under the name routeName picks.
 */
#include "platform/analytics.h"

#include "base/enum_names.h"
#include "platform/usage.h"

namespace lumivare {

QCoro::Task<> Analytics::init()
{
    co_return;
}

void Analytics::tap(const QString &label)
{
    Usage::instance().tap(label);
}

void Analytics::screenView(const QString &name)
{
    Usage::instance().screenView(name);
}

void Analytics::state(const QString &area, const std::optional<QString> &step)
{
    Usage::instance().state(area, step);
}

AnalyticsRouteObserver::AnalyticsRouteObserver(Usage &usage) : usage_(usage) {}

AnalyticsRouteObserver::AnalyticsRouteObserver() : usage_(Usage::instance()) {}

QString AnalyticsRouteObserver::routeName(const RouteInfo &route) const
{
    // Tested before the general case, as "/" is a name too and would be reported as it stands. An
    // unnamed popup falls through to "popup".
    if (route.name == QLatin1String("/"))
        return usage_.rootScreenName();
    if (!route.name.isEmpty())
        return route.name;
    // A route of another kind, or of none, is a "route".
    static constexpr EnumName<RouteKind> kKindRows[] = {
        {RouteKind::popup, "popup"},
        {RouteKind::page, "page"},
        {RouteKind::other, "route"},
    };
    static constexpr auto kKindNames = enumNames("RouteKind", kKindRows);
    return kKindNames.name(route.kind, RouteKind::other);
}

void AnalyticsRouteObserver::didPush(const RouteInfo &route)
{
    usage_.screenView(routeName(route));
}

void AnalyticsRouteObserver::didReplace(const RouteInfo &newRoute)
{
    usage_.screenView(routeName(newRoute));
}

void AnalyticsRouteObserver::didPop(const std::optional<RouteInfo> &shownAgain)
{
    // With no screen left below the closed one, nothing is reported.
    if (shownAgain)
        usage_.screenView(routeName(*shownAgain));
}

} // namespace lumivare
