#pragma once
// A kiosk design canvas in a look with one empty page at its root, for the controls to sit on.

#include "kiosk/controls/kiosk_canvas.h"
#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/looks/kiosk_theme.h"
#include "support/event_loop.h"
#include "ui/widgets/route_stack.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace lumivare::testing {

inline const KioskTheme &lookById(const QString &id)
{
    for (const KioskTheme &look : KioskTheme::builtIn())
        if (look.id == id)
            return look;
    return KioskTheme::builtIn().front();
}

struct ControlPage {
    explicit ControlPage(const KioskTheme &look = KioskTheme::builtIn().front(), QSize window = {1280, 800})
    {
        canvas.setLook(screens(look));
        page = new QWidget;
        canvas.routes()->setRoot(page, {QStringLiteral("kiosk"), RouteKind::page});
        canvas.resize(window);
        canvas.show();
        drainEvents();
    }

    // The part of the canvas's picture that the control covers, with what lies under it (at a
    // window of 1280 x 800 one design unit is one pixel).
    QImage picture(const QWidget &control)
    {
        drainEvents();
        const QImage whole = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint inContent = control.mapTo(canvas.content(), QPoint(0, 0));
        const QPoint onScreen = canvas.mapFromScene(QPointF(inContent));
        return whole.copy(QRect(onScreen, control.size()));
    }

    KioskCanvas canvas;
    QWidget *page = nullptr;
};

} // namespace lumivare::testing
