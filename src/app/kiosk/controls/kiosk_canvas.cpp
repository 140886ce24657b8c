/*
 * Shows a tree of ordinary widgets scaled to the window by embedding it in a graphics scene. The
 * constructor puts the route stack into a content widget, hands that to the scene through a proxy
 * and calls fit, which runs again on each resize and show. fit derives the widget size, scene
 * rectangle and view transform from the viewport's current size, so no scale is stored.
 */
#include "kiosk/controls/kiosk_canvas.h"

#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/controls/kiosk_studio.h"
#include "ui/widgets/route_stack.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lumivare {

KioskCanvas::KioskCanvas(QWidget *parent, Usage *usage)
    : QGraphicsView(parent), scene_(new QGraphicsScene(this)), content_(new QWidget),
      routes_(new ui::RouteStack(content_, usage))
{
    setObjectName(QStringLiteral("kiosk-canvas"));
    content_->setObjectName(QStringLiteral("kiosk-canvas-content"));
    auto *layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(routes_);
    setScene(scene_);
    // The widget must have no parent to be embedded. The proxy then owns it and the scene owns the
    // proxy, so the destructor has nothing to delete. fit uses proxy_ and must come after this.
    proxy_ = scene_->addWidget(content_);
    proxy_->setPos(0, 0);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    fit();
}

KioskCanvas::~KioskCanvas() = default;

qreal KioskCanvas::scaleFor(const QSizeF &window)
{
    if (window.width() <= 0 || window.height() <= 0)
        return 1;
    return std::min(window.width() / kDesignWidth, window.height() / kDesignHeight);
}

QSizeF KioskCanvas::layoutSizeFor(const QSizeF &window)
{
    if (window.width() <= 0 || window.height() <= 0)
        return {kDesignWidth, kDesignHeight};
    // A 1920 x 1080 window has the scale min(1.5, 1.35) = 1.35 and a box of about 1422.2 x 800.
    const qreal s = scaleFor(window);
    return {window.width() / s, window.height() / s};
}

void KioskCanvas::setLook(const KioskLookTheme &look)
{
    applyKioskTheme(*content_, look);
    setBackgroundBrush(look.theme.pageBackground);
}

void KioskCanvas::setStudio(const KioskStudio &studio)
{
    KioskStudio::place(*content_, studio);
}

void KioskCanvas::fit()
{
    const QSizeF box = layoutSize();
    const qreal s = scale();
    // Whole units for the widget, so that it never falls short of the window; the scene keeps
    // the exact box, so the view never scrolls by the fraction.
    const QSize units(static_cast<int>(std::ceil(box.width() - 1e-6)),
                      static_cast<int>(std::ceil(box.height() - 1e-6)));
    // For that box of 1422.2 x 800 the widget gets 1423 x 800. The 1e-6 taken off before rounding
    // up keeps floating-point noise just above 1280 from giving 1281.
    proxy_->resize(units);
    scene_->setSceneRect(QRectF(QPointF(0, 0), box));
    setTransform(QTransform::fromScale(s, s));
    // With both anchors off, the view does not reposition itself, so the origin is put back in the
    // top left corner here.
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void KioskCanvas::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fit();
}

void KioskCanvas::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    fit();
}

bool KioskCanvas::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt reports the second press of a quick pair as a double click, so without this case that
    // press would go unannounced.
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        emit pressed();
        break;
    default:
        break;
    }
    return QGraphicsView::viewportEvent(event);
}

} // namespace lumivare
