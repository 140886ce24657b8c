#pragma once

#include <QGraphicsView>
#include <QSizeF>

class QGraphicsProxyWidget;
class QGraphicsScene;

namespace lumivare {

class Usage;
namespace ui {
class RouteStack;
}

struct KioskLookTheme;
struct KioskStudio;

// The design canvas of every kiosk, event and skin screen: the screens are laid out on a
// 1280 x 800 design and drawn scaled to the window. With the window's width W and height H the
// scale is s = min(W / 1280, H / 800); the content is laid out in W / s by H / s units and drawn
// scaled by s, so the limiting side always measures 1280 (or 800) units and the other one grows.
//
// Qt Widgets cannot transform a widget tree, so the content is one ordinary widget embedded in a
// graphics scene through a proxy, and the view scales the scene. Everything inside behaves as
// ordinary widgets do: layouts, painting (text is drawn at the scaled size, not stretched),
// focus, keys, and mouse events mapped through the scale. The content has no parent widget, so
// it holds what the screens below it read from their context: the theme, the skin and the
// studio name. Controls are found by objectName under content().
//
// The content is a route stack: the page sets its screen as the root, and the kiosk's dialogs
// (staff PIN, staff menu, prompts) are modal overlays pushed on it, so they scale with the screen
// and never open as windows of their own, which some window managers put behind the locked
// full-screen window.
class KioskCanvas : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr qreal kDesignWidth = 1280;
    static constexpr qreal kDesignHeight = 800;

    // usage: where the dialogs' screen views go; none is the process-wide queue.
    explicit KioskCanvas(QWidget *parent = nullptr, Usage *usage = nullptr);
    ~KioskCanvas() override;

    // The root of the scaled content; the screens are its children.
    QWidget *content() const { return content_; }
    // The routes inside the content: the screen at the root, the dialogs over it.
    ui::RouteStack *routes() const { return routes_; }

    // The scale for a window of that size (1 for an empty window).
    static qreal scaleFor(const QSizeF &window);
    // The box the content is laid out in, in design units.
    static QSizeF layoutSizeFor(const QSizeF &window);
    qreal scale() const { return scaleFor(viewport()->size()); }
    QSizeF layoutSize() const { return layoutSizeFor(viewport()->size()); }

    // The theme and skin of the content (the page's colour also fills the window behind it).
    void setLook(const KioskLookTheme &look);
    void setStudio(const KioskStudio &studio);

signals:
    // A pointer went down anywhere on the canvas; sent before any control under it sees the press.
    void pressed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void fit();

    QGraphicsScene *scene_;
    QGraphicsProxyWidget *proxy_;
    QWidget *content_;
    ui::RouteStack *routes_;
};

} // namespace lumivare
