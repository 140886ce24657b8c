#pragma once
// The kiosk as the staff meet it: a window's route stack with the studio at its root and the
// kiosk page over it, the page holding the design canvas with a screen at its root, the staff
// shortcuts on that screen and the staff flow on the controller over the fake backend.

#include "kiosk/controls/kiosk_canvas.h"
#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/looks/kiosk_theme.h"
#include "kiosk/staff/kiosk_keys.h"
#include "kiosk/staff/staff_flow.h"
#include "kiosk_session/kiosk_rig.h"
#include "support/canvas_clicks.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace lumivare::testing {

class StaffRig : public KioskRig {
protected:
    void SetUp() override
    {
        KioskRig::SetUp();
        if (HasFatalFailure())
            return;
        app_->kiosk().update({.staffPin = QStringLiteral("2468")});
        window_ = std::make_unique<ui::RouteStack>();
        ui::applyTheme(*window_, ui::buildTheme(ui::Brightness::light, false));
        window_->setRoot(new QWidget, {QStringLiteral("/"), RouteKind::page});
        page_ = new QWidget;
        auto *column = new QVBoxLayout(page_);
        column->setContentsMargins(0, 0, 0, 0);
        canvas_ = new KioskCanvas(page_);
        column->addWidget(canvas_);
        canvas_->setLook(screens(KioskTheme::builtIn().front()));
        screen_ = new QWidget;
        screen_->setFocusPolicy(Qt::StrongFocus);
        canvas_->routes()->setRoot(screen_, {QStringLiteral("kiosk"), RouteKind::page});
        window_->push(page_, {QStringLiteral("kiosk"), RouteKind::page}, {.refusesBack = true});
        flow_ = new StaffFlow(kiosk(), app_->kiosk(), *page_, *canvas_->routes());
        new KioskKeys(*screen_, {{KioskShortcut{Qt::Key_Escape}, flow_->entry()},
                                 {KioskShortcut{Qt::Key_Return, Qt::ControlModifier}, flow_->entry()}});
        window_->resize(1280, 800);
        window_->show();
        window_->activateWindow();
        canvas_->setFocus();
        drainEvents();
    }

    void TearDown() override
    {
        window_.reset();
        drainEvents();
        KioskRig::TearDown();
    }

    // A key press as the keyboard gives it, to the window's focus.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(focus, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(focus, &up);
        drainEvents();
    }

    QWidget *keyed(const QString &key) const { return keyedInCanvas(*canvas_, key); }
    void click(const QString &key)
    {
        clickInCanvas(*canvas_, key);
        drainEvents();
    }
    void typePin(const QString &pin)
    {
        for (const QChar digit : pin)
            click(QStringLiteral("pin-") + digit);
    }
    // Escape, then the staff PIN: the staff menu is open.
    void openMenu()
    {
        press(Qt::Key_Escape);
        ASSERT_TRUE(keyed(QStringLiteral("staff-pin-dialog")));
        typePin(app_->kiosk().staffPin());
        ASSERT_TRUE(processEventsUntil([this] { return keyed(QStringLiteral("staff-menu")) != nullptr; }));
    }

    std::unique_ptr<ui::RouteStack> window_;
    QPointer<QWidget> page_;
    KioskCanvas *canvas_ = nullptr;
    QWidget *screen_ = nullptr;
    // Both go with the page.
    QPointer<StaffFlow> flow_;
};

} // namespace lumivare::testing
