#include "ui/widgets/route_stack.h"

#include "platform/usage.h"
#include "ui/widgets/modal_overlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace lumivare::ui {

RouteStack::RouteStack(QWidget *parent, Usage *usage)
    : QWidget(parent), observer_(usage ? AnalyticsRouteObserver(*usage) : AnalyticsRouteObserver())
{
    setObjectName(QStringLiteral("route-stack"));
}

RouteStack::~RouteStack()
{
    // The children go with the stack; their destroyed signals must not find it half gone.
    for (Route &route : routes_)
        if (route.widget)
            disconnect(route.widget, nullptr, this, nullptr);
}

void RouteStack::setRoot(QWidget *root, const RouteInfo &info)
{
    Q_ASSERT(routes_.isEmpty());
    routes_.append(Route{root, info, {}, {}});
    root->setParent(this);
    connect(root, &QObject::destroyed, this, &RouteStack::forget);
    arrange();
    emit changed();
}

void RouteStack::push(QWidget *route, const RouteInfo &info, RouteOptions options)
{
    if (!routes_.isEmpty()) {
        QWidget *focused = QApplication::focusWidget();
        routes_.last().focus = focused && isAncestorOf(focused) ? focused : nullptr;
    }
    routes_.append(Route{route, info, options, {}});
    route->setParent(this);
    connect(route, &QObject::destroyed, this, &RouteStack::forget);
    arrange();
    focusTop();
    observer_.didPush(info);
    emit changed();
}

bool RouteStack::pop()
{
    if (routes_.size() <= 1)
        return false;
    drop(routes_.size() - 1);
    observer_.didPop(routes_.last().info);
    emit changed();
    return true;
}

int RouteStack::popToRoot()
{
    const int removed = int(routes_.size()) - 1;
    if (removed <= 0)
        return 0;
    // From the top down, so that no route below the top is ever shown again on the way.
    while (routes_.size() > 1)
        drop(routes_.size() - 1);
    observer_.didPop(routes_.last().info);
    emit changed();
    return removed;
}

bool RouteStack::back()
{
    if (routes_.size() <= 1 || routes_.last().options.refusesBack)
        return false;
    if (const auto *overlay = qobject_cast<const ModalOverlay *>(routes_.last().widget.data());
        overlay && overlay->isHeld())
        return false;
    return pop();
}

void RouteStack::remove(QWidget *route)
{
    const qsizetype index = indexOf(route);
    if (index <= 0 || routes_[index].widget != route)
        return;
    drop(index);
    emit changed();
}

bool RouteStack::isTop(const QWidget *place) const
{
    return !routes_.isEmpty() && indexOf(place) == routes_.size() - 1;
}

QWidget *RouteStack::top() const
{
    return routes_.isEmpty() ? nullptr : routes_.last().widget.data();
}

RouteStack *RouteStack::of(const QWidget *place)
{
    for (QWidget *widget = place ? place->parentWidget() : nullptr; widget; widget = widget->parentWidget())
        if (auto *stack = qobject_cast<RouteStack *>(widget))
            return stack;
    return nullptr;
}

void RouteStack::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void RouteStack::mousePressEvent(QMouseEvent *event)
{
    // Controls leave every button but their own to their parents, so a back press anywhere on
    // the routes ends up here.
    if (event->button() == Qt::BackButton) {
        back();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void RouteStack::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Back || event->matches(QKeySequence::Back)) {
        back();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool RouteStack::focusNextPrevChild(bool next)
{
    // Tab moves within the top route; the routes below an overlay stay visible but take no input.
    QWidget *route = top();
    if (!route)
        return QWidget::focusNextPrevChild(next);
    QWidget *current = QApplication::focusWidget();
    QWidget *candidate = current && route->isAncestorOf(current) ? current : route;
    for (int guard = 0; guard < 10000; ++guard) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == current)
            break;
        if (route->isAncestorOf(candidate) && candidate->isVisibleTo(route) && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void RouteStack::arrange()
{
    // From the top down every route shows until the first page, which covers what lies below.
    bool covered = false;
    for (qsizetype i = routes_.size() - 1; i >= 0; --i) {
        QWidget *widget = routes_[i].widget;
        if (!widget)
            continue;
        widget->setGeometry(rect());
        widget->setVisible(!covered);
        // Overlays keep the routes below on screen, but only the top route takes input.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents, i != routes_.size() - 1);
        covered = covered || !routes_[i].options.overlay;
    }
    for (const Route &route : routes_)
        if (route.widget && route.widget->isVisible())
            route.widget->raise();
}

void RouteStack::focusTop()
{
    Route &route = routes_.last();
    if (!route.widget)
        return;
    QWidget *target = route.focus ? route.focus.data() : route.widget->focusWidget();
    if (!target || !route.widget->isAncestorOf(target))
        target = route.widget;
    target->setFocus(Qt::OtherFocusReason);
}

void RouteStack::drop(qsizetype index)
{
    QWidget *widget = routes_[index].widget;
    routes_.removeAt(index);
    if (widget) {
        disconnect(widget, nullptr, this, nullptr);
        widget->hide();
        widget->deleteLater();
    }
    arrange();
    if (index == routes_.size())
        focusTop();
}

void RouteStack::forget(QObject *gone)
{
    // A widget sends destroyed from its own destructor, where its guard may not be cleared yet.
    for (qsizetype i = 0; i < routes_.size(); ++i)
        if (routes_[i].widget.isNull() || routes_[i].widget.data() == gone) {
            const bool wasTop = i == routes_.size() - 1;
            routes_.removeAt(i);
            arrange();
            if (wasTop && !routes_.isEmpty())
                focusTop();
            emit changed();
            return;
        }
}

qsizetype RouteStack::indexOf(const QWidget *place) const
{
    for (qsizetype i = routes_.size() - 1; i >= 0; --i) {
        const QWidget *widget = routes_[i].widget;
        if (widget && place && (widget == place || widget->isAncestorOf(place)))
            return i;
    }
    return -1;
}

} // namespace lumivare::ui
