#include "platform/analytics.h"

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
    if (route.name == QLatin1String("/"))
        return usage_.rootScreenName();
    if (!route.name.isEmpty())
        return route.name;
    switch (route.kind) {
    case RouteKind::popup:
        return QStringLiteral("popup");
    case RouteKind::page:
        return QStringLiteral("page");
    case RouteKind::other:
        break;
    }
    return QStringLiteral("route");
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
    if (shownAgain)
        usage_.screenView(routeName(*shownAgain));
}

} // namespace lumivare
