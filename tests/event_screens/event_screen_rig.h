/*
 * Starts a party on the fakes and puts one event screen into a design canvas, where tests find
 * controls by key, read them and click them. A test calls startParty first, since the screens work
 * on the running event's controller, and then showOnCanvas, which has to come before any lookup
 * because the lookups dereference the canvas. Clicks drain the event queue, so checks can follow
 * directly.
 */
#pragma once
// A running event on the fakes (the event rig) with an event screen shown through the design
// canvas: the shooting screen in the dark theme, the print screen in the light one.

#include "engine/thumbnails/thumbnail_cache.h"
#include "event/event_rig.h"
#include "kiosk/controls/kiosk_canvas.h"
#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/looks/kiosk_theme.h"
#include "support/canvas_clicks.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QAbstractButton>
#include <QLabel>

#include <memory>

namespace lumivare::testing {

class EventScreenRig : public EventRig {
protected:
    // The screen in the canvas uses the caches and the controller, so the canvas goes first and
    // its pending events are drained before they do. Left to the destructor, the caches would go
    // before the canvas, as members are destroyed in reverse order.
    void TearDown() override
    {
        canvas_.reset();
        drainEvents();
        small_.reset();
        large_.reset();
        EventRig::TearDown();
    }

    static KioskLookTheme darkLook()
    {
        const KioskTheme &look = KioskTheme::builtIn().front();
        return {ui::buildTheme(ui::Brightness::dark, true, {}), look.skin};
    }
    static KioskLookTheme lightLook() { return screens(KioskTheme::builtIn().front()); }

    // A party started with that setup and that many shots.
    void startParty(const EventSetup &setup = {}, int shots = 0, qint64 prints = 0)
    {
        party_ = addEvent(QStringLiteral("Mai's 30th"));
        ASSERT_EQ(startEvent(party_, setup, prints), std::nullopt);
        // Names count from 1 with four digits: three shots give DSC_0001.jpg to DSC_0003.jpg.
        for (int i = 0; i < shots; ++i)
            ASSERT_NO_FATAL_FAILURE(eventShot(QStringLiteral("DSC_%1.jpg").arg(i + 1, 4, 10, QChar(u'0'))));
        eventAdvance(std::chrono::milliseconds(2500));
    }

    void showOnCanvas(QWidget *screen, const KioskLookTheme &look, QSize window = {1280, 800})
    {
        canvas_ = std::make_unique<KioskCanvas>();
        canvas_->setLook(look);
        canvas_->routes()->setRoot(screen, {QStringLiteral("event"), RouteKind::page});
        canvas_->resize(window);
        canvas_->show();
        drainEvents();
    }

    template <typename Widget = QWidget>
    Widget *keyed(const QString &key) const
    {
        // Null means either that nothing has this key or that the control is of another type.
        return qobject_cast<Widget *>(keyedInCanvas(*canvas_, key));
    }

    bool shown(const QString &key) const
    {
        QWidget *control = keyedInCanvas(*canvas_, key);
        return control && control->isVisibleTo(canvas_->content());
    }

    QString textOf(const QString &key) const
    {
        if (auto *label = keyed<QLabel>(key))
            return label->text();
        if (auto *button = keyed<QAbstractButton>(key))
            return button->text();
        // The placeholder names the missing key, so a failed comparison tells which control was
        // not found.
        return QStringLiteral("<nothing keyed %1>").arg(key);
    }

    void click(const QString &key)
    {
        clickInCanvas(*canvas_, key);
        drainEvents();
    }

    StudioEvent party_;
    std::unique_ptr<KioskCanvas> canvas_;
    std::unique_ptr<ThumbnailCache> small_ = std::make_unique<ThumbnailCache>();
    std::unique_ptr<ThumbnailCache> large_ = std::make_unique<ThumbnailCache>();
};

} // namespace lumivare::testing
