#pragma once
// The kiosk page as the studio opens it: a window's route stack with the studio at its root, the
// page pushed over it by openKiosk, the controller over the fake backend (KioskRig), the host's
// end of the window channel recording every lock, and a usage queue that records screen views.

#include "channel/method_channel.h"
#include "cloud/account/kiosk_account.h"
#include "kiosk/controls/kiosk_canvas.h"
#include "kiosk/page/kiosk_page.h"
#include "kiosk_session/kiosk_rig.h"
#include "platform/usage.h"
#include "support/canvas_clicks.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace lumivare::testing {

class PageRig : public KioskRig {
protected:
    static constexpr const char *kStaffPin = "2468";

    void SetUp() override
    {
        KioskRig::SetUp();
        if (HasFatalFailure())
            return;
        app_->kiosk().update(
            {.staffPin = QString::fromLatin1(kStaffPin), .recordVideo = false, .themeId = QStringLiteral("classic")});
        window_.setHandler([this](const channel::MethodCall &call, channel::MethodResult result) {
            if (call.method == QLatin1String("setKiosk"))
                locks_.push_back(call.arguments.toBool());
            result.success();
        });
        // Recording is off in automated runs; this queue records for the test and sends nowhere.
        const QByteArray marker = qgetenv("LUMIVARE_AUTOMATED");
        qunsetenv("LUMIVARE_AUTOMATED");
        usage_ = std::make_unique<Usage>(usageClock_, QUrl());
        if (!marker.isNull())
            qputenv("LUMIVARE_AUTOMATED", marker);
        usage_->setRootScreenName(QStringLiteral("library"));
        windowStack_ = std::make_unique<ui::RouteStack>(nullptr, usage_.get());
        ui::applyTheme(*windowStack_, ui::buildTheme(ui::Brightness::light, false));
        studio_ = new QWidget;
        windowStack_->setRoot(studio_);
        // The start's own account refresh is over before a page asks for one.
        ASSERT_TRUE(processEventsUntil([this] { return !app_->account().refreshing(); }));
    }

    void TearDown() override
    {
        windowStack_.reset();
        drainEvents();
        KioskRig::TearDown();
    }

    // Opens the page through openKiosk in a window of that size, faded in.
    void open(QSize window = {1280, 800})
    {
        windowStack_->resize(window);
        windowStack_->show();
        windowStack_->activateWindow();
        opening_.emplace(openKiosk(*studio_, *app_, usage_.get()));
        page_ = qobject_cast<KioskPage *>(windowStack_->top());
        ASSERT_TRUE(page_);
        drainEvents();
        advance(KioskPage::kFadeIn);
        drainEvents();
    }

    // The page is gone (a removed route is deleted once the event loop is back).
    void waitClosed()
    {
        ASSERT_TRUE(processEventsUntil([this] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return page_.isNull();
        }));
    }

    KioskController &controller() const { return page_->kiosk(); }
    KioskCanvas &canvas() const { return page_->canvas(); }
    QWidget *keyed(const QString &key) const { return keyedInCanvas(page_->canvas(), key); }
    bool shown(const QString &key) const
    {
        QWidget *control = keyed(key);
        return control && control->isVisibleTo(canvas().content());
    }
    void click(const QString &key)
    {
        clickInCanvas(page_->canvas(), key);
        drainEvents();
    }
    // A tap at a point of the design box (in layout units).
    void tapAt(QPointF units)
    {
        QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, (units * canvas().scale()).toPoint());
        drainEvents();
    }
    // The keyed control inside the keyed container (a dialog over a screen with the same keys).
    void clickWithin(const QString &container, const QString &key)
    {
        QWidget *outer = keyed(container);
        ASSERT_TRUE(outer) << container.toStdString();
        QWidget *control = outer->findChild<QWidget *>(key);
        ASSERT_TRUE(control) << key.toStdString();
        QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, onScreenCentre(canvas(), *control));
        drainEvents();
    }
    void typePin(const QString &pin, const QString &within = QStringLiteral("kiosk-welcome"))
    {
        for (const QChar digit : pin)
            clickWithin(within, QStringLiteral("pin-") + digit);
    }
    // Digits typed on the keyboard's main row, with their text, to the window's focus.
    static void typeKeys(const QString &digits)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        for (const QChar digit : digits) {
            const int key = Qt::Key_0 + digit.digitValue();
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(digit));
            QApplication::sendEvent(focus, &down);
            QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(digit));
            QApplication::sendEvent(focus, &up);
        }
        drainEvents();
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
    // Escape, the staff PIN and "Exit the kiosk".
    void exitByStaff()
    {
        press(Qt::Key_Escape);
        ASSERT_TRUE(keyed(QStringLiteral("staff-pin-dialog")));
        typePin(QString::fromLatin1(kStaffPin), QStringLiteral("staff-pin-dialog"));
        ASSERT_TRUE(processEventsUntil([this] { return keyed(QStringLiteral("staff-menu")) != nullptr; }));
        click(QStringLiteral("kiosk-staff-exit"));
    }
    // The booking of that PIN is found: the order step with its screen.
    void toOrder(const QString &pin = QStringLiteral("135790"))
    {
        addOrder(pin, QStringLiteral("LV-") + pin.left(4));
        typePin(pin);
        ASSERT_TRUE(processEventsUntil([this] { return controller().step() == KioskStep::order; }));
        drainEvents();
    }
    // One photo through the shooting screen's shutter: the camera is asked for it, the shot
    // arrives as that file of the session folder and the shutter is free again.
    void shootThroughShutter(const QString &file)
    {
        const int calls = host_.callCount("capture");
        click(QStringLiteral("kiosk-shutter"));
        ASSERT_TRUE(processEventsUntil([&] { return host_.callCount("capture") == calls + 1; }));
        const qsizetype before = controller().shots().size();
        host_.sendShot(writeJpeg(QDir(*controller().sessionFolder()).filePath(file)));
        ASSERT_TRUE(processEventsUntil([&] { return controller().shots().size() == before + 1; }));
        ASSERT_TRUE(processEventsUntil([this] { return !app_->shutter().busy(); }));
        drainEvents();
    }

    QStringList screenViews() const
    {
        QStringList views;
        for (const UsageEvent &event : usage_->waiting())
            if (event.type == QLatin1String("view"))
                views << event.page;
        return views;
    }

    channel::MethodChannel window_{link_.hostSide(), "lumivare/window"};
    std::vector<bool> locks_;
    ManualClock usageClock_;
    std::unique_ptr<Usage> usage_;
    std::unique_ptr<ui::RouteStack> windowStack_;
    QWidget *studio_ = nullptr;
    QPointer<KioskPage> page_;
    std::optional<QCoro::Task<>> opening_;
};

} // namespace lumivare::testing
