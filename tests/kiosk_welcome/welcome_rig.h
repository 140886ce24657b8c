/*
 * Puts a WelcomeScreen at the root route of a KioskCanvas and drives it as a visitor would, with
 * mouse clicks on the canvas viewport at the place where a keyed widget is shown. open() has to
 * run before the helpers, since canvas_ and screen_ are null until then. The helpers find widgets
 * by key, click them and drain the event queue, so a test can check the result on the next line.
 * The base rig supplies the controller, the fake backend and the manual clock that the screen
 * works with.
 */
#pragma once
// The welcome screen at the root of a kiosk design canvas in the classic look, on the kiosk
// controller over the fake backend.

#include "kiosk/controls/kiosk_canvas.h"
#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/controls/pin_pad.h"
#include "kiosk/looks/kiosk_theme.h"
#include "kiosk/screens/kiosk_welcome_parts.h"
#include "kiosk/screens/kiosk_welcome_screen.h"
#include "kiosk_session/kiosk_rig.h"
#include "support/canvas_clicks.h"
#include "ui/widgets/route_stack.h"

#include <QLabel>

#include <memory>

namespace lumivare::testing {

class WelcomeRig : public KioskRig {
protected:
    void open(QSize window = {1280, 800})
    {
        canvas_ = std::make_unique<KioskCanvas>();
        canvas_->setLook(screens(KioskTheme::builtIn().front()));
        screen_ = new WelcomeScreen(kiosk(), [this] { ++staffCalls_; });
        canvas_->routes()->setRoot(screen_, {QStringLiteral("kiosk"), RouteKind::page});
        canvas_->resize(window);
        canvas_->show();
        drainEvents();
        // An empty list counts as not ready: all_of is true for an empty range, so without the
        // isEmpty() test the wait could end before a sample exists.
        ASSERT_TRUE(processEventsUntil([this] {
            const QList<WelcomeSample *> samples = screen_->findChildren<WelcomeSample *>();
            return !samples.isEmpty() && std::ranges::all_of(samples, [](auto *s) { return s->loaded(); });
        }));
        drainEvents();
    }

    void TearDown() override
    {
        // The canvas goes before the base teardown because its screen was built on kiosk().
        // screen_ is a plain pointer that is not cleared here, so it is of use only between open()
        // and this reset.
        canvas_.reset();
        drainEvents();
        KioskRig::TearDown();
    }

    QWidget *keyed(const QString &key) const { return keyedInCanvas(*canvas_, key); }
    QString textOf(const QString &key) const
    {
        auto *label = qobject_cast<QLabel *>(keyed(key));
        return label ? label->text() : QStringLiteral("<none>");
    }
    void click(const QString &key)
    {
        clickInCanvas(*canvas_, key);
        drainEvents();
    }
    void type(const QString &digits)
    {
        for (const QChar digit : digits)
            click(QStringLiteral("pin-") + digit);
    }
    // Clicks a control of the dialog keyed `owner` (the screen below has keys of the same names).
    void clickWithin(const QString &owner, const QString &key)
    {
        QWidget *dialog = keyed(owner);
        ASSERT_TRUE(dialog) << owner.toStdString();
        QWidget *control = dialog->findChild<QWidget *>(key);
        ASSERT_TRUE(control) << key.toStdString();
        QTest::mouseClick(canvas_->viewport(), Qt::LeftButton, {}, onScreenCentre(*canvas_, *control));
        drainEvents();
    }
    PinDots *dots() const { return screen_->findChild<PinDots *>(); }

    std::unique_ptr<KioskCanvas> canvas_;
    WelcomeScreen *screen_ = nullptr;
    // Counts the calls of the staff callback that open() hands to the screen.
    int staffCalls_ = 0;
};

} // namespace lumivare::testing
