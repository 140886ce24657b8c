#pragma once
// Clicks on widgets that a graphics view shows through a proxy (the kiosk's scaled design canvas),
// the way a person does: at the control's centre on screen, pressed on the view's viewport, so
// that the view's scale and the proxy's event mapping are part of what is tested.

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPoint>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace lumivare::testing {

// The control with that objectName in any widget the view's scene holds, or nullptr.
inline QWidget *keyedInCanvas(const QGraphicsView &view, const QString &key)
{
    if (!view.scene())
        return nullptr;
    for (QGraphicsItem *item : view.scene()->items()) {
        auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item);
        if (!proxy || !proxy->widget())
            continue;
        if (proxy->widget()->objectName() == key)
            return proxy->widget();
        if (auto *found = proxy->widget()->findChild<QWidget *>(key))
            return found;
    }
    return nullptr;
}

// The control with that objectName anywhere in the window below root: among its own children,
// else inside any graphics view among them (whose proxied widgets are no children of the window).
inline QWidget *findKeyed(const QWidget &root, const QString &key)
{
    if (auto *found = root.findChild<QWidget *>(key))
        return found;
    if (auto *view = qobject_cast<const QGraphicsView *>(&root))
        if (QWidget *found = keyedInCanvas(*view, key))
            return found;
    for (const QGraphicsView *view : root.findChildren<QGraphicsView *>())
        if (QWidget *found = keyedInCanvas(*view, key))
            return found;
    return nullptr;
}

// The point of the view's viewport where the centre of a proxied control lies on screen.
inline QPoint onScreenCentre(const QGraphicsView &view, const QWidget &control)
{
    const QWidget *top = control.window();
    QGraphicsProxyWidget *proxy = top->graphicsProxyWidget();
    if (!proxy)
        return {};
    const QPointF inTop = control.mapTo(top, QPointF(control.rect().center()) + QPointF(0.5, 0.5));
    return view.mapFromScene(proxy->mapToScene(inTop));
}

// Clicks the keyed control through the view; fails the test when there is no such control or
// when it lies outside the view.
inline void clickInCanvas(QGraphicsView &view, const QString &key, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *control = keyedInCanvas(view, key);
    ASSERT_TRUE(control) << "no control named " << key.toStdString() << " in the canvas";
    const QPoint at = onScreenCentre(view, *control);
    ASSERT_TRUE(view.viewport()->rect().contains(at)) << key.toStdString() << " lies outside the view";
    QTest::mouseClick(view.viewport(), button, {}, at);
}

} // namespace lumivare::testing
