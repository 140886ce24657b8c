#pragma once
// The selfbooth start page on a controller with the manual clock, the fake studio backend and the
// scripted camera host, shown as the root of a window's route stack. Each part of readiness is
// set up by its own helper, through the services, as a user would get there.

#include "shell_fixture.h"

#include "camera/camera_service.h"
#include "cloud/account/kiosk_account.h"
#include "fakes/fake_studio_backend.h"
#include "kiosk/settings/kiosk_settings.h"
#include "support/event_loop.h"
#include "ui/shell/selfbooth_start_page.h"
#include "ui/shell/start_readiness.h"
#include "ui/shell/start_step.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace lumivare::testing {

class StartPageRig : public ShellFixture {
protected:
    StartPageRig()
    {
        appClock_ = &clock_;
        EXPECT_TRUE(backend_.listen());
        apiBase_ = backend_.apiBase();
        ui::applyTheme(*qApp, ui::buildTheme(ui::Brightness::light, false));
        ui::AutoOpenOffer::ofThisRun().reset();
        makeController();
    }
    ~StartPageRig() override
    {
        // The controller's timers run on the rig's clock, which goes before the fixture's end.
        endController();
        ui::AutoOpenOffer::ofThisRun().reset();
    }

    // Closes the window and ends the controller once the account's reads have been answered.
    void endController()
    {
        window_.reset();
        if (controller_) {
            EXPECT_TRUE(processEventsUntil([&] { return !controller_->account().refreshing(); }));
            drainEvents();
        }
        controller_.reset();
        drainEvents();
    }

    // A new controller on a fresh install: no settings, no account, no secrets.
    void freshController()
    {
        endController();
        prefs_.remove(kKioskSettingsKey);
        prefs_.remove(kKioskAccountKey);
        await(credentials_.remove(kStaffPinItem));
        await(credentials_.remove(kKioskKeyItem));
        makeController();
    }

    // The backend knows the kiosk and the kiosk holds the account it reported.
    void signIn(bool driveReady = true)
    {
        backend_.account = QJsonObject{
            {"kiosk", QJsonObject{{"name", "Front desk"}}},
            {"account", QJsonObject{{"email", "owner@hoa.example"}}},
            {"studio", QJsonObject{{"name", "hoa studio"}}},
            {"drive", QJsonObject{{"connected", driveReady}, {"ready", driveReady}, {"email", "photos@hoa.example"}}},
        };
        controller_->kiosk().update({.kioskKey = backend_.addKioskKey()});
        await(controller_->account().refresh());
        ASSERT_TRUE(controller_->account().account().has_value());
    }
    void cameraStatus(const QString &status, const QVariantMap &keys = {})
    {
        cameraHost_.sendStatus(status, keys);
        const std::optional<CameraStatus> wanted = cameraStatusFromName(status);
        ASSERT_TRUE(processEventsUntil([&] { return controller_->camera().status() == wanted; }));
        drainEvents();
    }
    void cameraReady()
    {
        cameraStatus(QStringLiteral("ready"), {{"name", "X-T5"}, {"supportsLiveView", true}, {"canCapture", true}});
    }
    void changePin() { controller_->kiosk().update({.staffPin = QStringLiteral("4821")}); }
    void makeReady()
    {
        signIn();
        cameraReady();
        changePin();
    }

    ui::SelfboothStartPage &showPage(ui::SelfboothStartActions actions = {}, QSize size = QSize(1440, 900))
    {
        window_ = std::make_unique<ui::RouteStack>(nullptr, usage_.get());
        page_ = new ui::SelfboothStartPage(*controller_, std::move(actions));
        window_->setRoot(page_);
        window_->resize(size);
        window_->show();
        drainEvents();
        return *page_;
    }

    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        return page_ ? page_->findChild<T *>(name) : nullptr;
    }
    ui::StartStep *step(const QString &key) const { return find<ui::StartStep>(key); }
    QString text(const QString &name) const
    {
        auto *label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("(no %1)").arg(name);
    }
    QString countdownText() const
    {
        auto *row = find(QStringLiteral("start-countdown"));
        return row && row->isVisible() ? text(QStringLiteral("start-countdown-text")) : QString();
    }
    static void click(QWidget *widget)
    {
        ASSERT_TRUE(widget);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        drainEvents();
    }
    // The action button of a step, or none when it shows none.
    QPushButton *stepAction(const QString &key) const
    {
        ui::StartStep *found = step(key);
        auto *button = found ? found->findChild<QPushButton *>(QStringLiteral("step-action")) : nullptr;
        return button && button->isVisible() ? button : nullptr;
    }

    ManualClock clock_;
    FakeStudioBackend backend_;
    std::unique_ptr<ui::RouteStack> window_;
    QPointer<ui::SelfboothStartPage> page_;
};

} // namespace lumivare::testing
