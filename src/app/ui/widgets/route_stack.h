#pragma once

#include "platform/analytics.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace lumivare {
class Usage;
}

namespace lumivare::ui {

// How a route is shown, and whether back navigation may leave it.
struct RouteOptions {
    // A modal overlay lies over the routes below, which stay visible and take no input; a page
    // hides everything below it.
    bool overlay = false;
    // Back navigation (the mouse's back button, the Back key or Alt+Left) does not leave it; only
    // pop and remove do.
    bool refusesBack = false;
};

// The screens of one window as a stack of routes: a root at the bottom, then pages and modal
// overlays, each filling the stack. Only the top route gets keyboard focus and input; every push
// and pop is a screen view of the analytics (the pushed route, or the one shown again), removal
// is none. A popped or removed route's widget is deleted once the event loop is back.
class RouteStack : public QWidget {
    Q_OBJECT
public:
    // usage: where screen views go; none is the process-wide queue.
    explicit RouteStack(QWidget *parent = nullptr, Usage *usage = nullptr);
    ~RouteStack() override;

    // The bottom route, which is never popped. Its owner reports the view of it first showing. The
    // window's root is named "/", so that it reports as the root screen when shown again; a stack
    // inside a page (the kiosk's dialogs) names its root after the page.
    void setRoot(QWidget *root, const RouteInfo &info = {QStringLiteral("/"), RouteKind::page});
    // Takes ownership of the widget and shows it on top.
    void push(QWidget *route, const RouteInfo &info, RouteOptions options = {});
    // Removes the top route; false when only the root is left.
    bool pop();
    // Removes every route above the root, with one screen view of the root; the number removed.
    int popToRoot();
    // A request to leave the top route by back navigation: pops it unless it refuses.
    bool back();
    // Removes the route of that widget wherever it lies, without a screen view.
    void remove(QWidget *route);

    // The route that holds the place (the route's widget or anything inside it) is the top one.
    bool isTop(const QWidget *place) const;
    QWidget *top() const;
    // Routes including the root.
    int depth() const { return static_cast<int>(routes_.size()); }

    // The nearest stack that holds the place.
    static RouteStack *of(const QWidget *place);

signals:
    // A route was pushed, popped or removed.
    void changed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Route {
        QPointer<QWidget> widget;
        RouteInfo info;
        RouteOptions options;
        QPointer<QWidget> focus; // where the focus was when a route went over it
    };

    void arrange();
    void focusTop();
    void drop(qsizetype index);
    void forget(QObject *gone);
    qsizetype indexOf(const QWidget *place) const;

    AnalyticsRouteObserver observer_;
    QList<Route> routes_;
};

} // namespace lumivare::ui
