// The editor window's top bars: the wide bar, the compact bar, and what they ask of the window
// (live view, the working folder, the selfbooth, the account and Drive dialogs).
#include "base/errors.h"
#include "camera/camera_service.h"
#include "controller/app_controller.h"
#include "l10n/tr.h"
#include "platform/file_picker.h"
#include "ui/account/account_dialog.h"
#include "ui/home/compact_top_bar.h"
#include "ui/home/drive_dialog.h"
#include "ui/home/home_log.h"
#include "ui/home/home_page.h"
#include "ui/home/top_bar.h"
#include "ui/widgets/route_stack.h"
#include "ui/widgets/toast.h"

#include <QDebug>
#include <QDesktopServices>
#include <QLayout>
#include <QPointer>
#include <QUrl>

#include <exception>

namespace lumivare::ui {

namespace {

// Runs on after the click that started it, and the window may close while the chooser is open or
// the folder loads. The page is therefore a QPointer, tested again after each wait before it is
// used.
QCoro::Task<> chooseWorkingFolder(QPointer<HomePage> page, AppController *controller)
{
    if (!page)
        co_return;
    const std::optional<QString> folder = co_await pickFolder(page->filePicker());
    // No folder means nothing was chosen, and the open folder stays as it is.
    if (!folder || !page)
        co_return;
    try {
        co_await controller->openFolder(*folder);
    } catch (const std::exception &error) {
        // Logged even when the window is gone by now; the toast needs the window as its place.
        qCWarning(lcHome).noquote() << "could not open the folder:" << errorText(error);
        if (page)
            showToast(page,
                      l10n::tr(QStringLiteral("Could not open the folder: {error}"),
                               {{QStringLiteral("error"), errorText(error)}}),
                      controller->clock());
    }
}

} // namespace

// False when there is no route stack, when the window is the bottom route, or when another route
// lies on top of it.
bool HomePage::pushedOverStart() const
{
    // The window as a page over another screen: the route stack holds something below it.
    const RouteStack *stack = RouteStack::of(this);
    return stack && stack->depth() > 1 && stack->isTop(this);
}

void HomePage::buildTopBars()
{
    // The hooks are copied into both bars and hold the page through this QPointer, so a call that
    // comes after the page is gone finds null.
    const QPointer<HomePage> self(this);
    AppController *controller = &controller_;
    // Designated initialisers must follow the order in which TopBarHooks declares its members; a
    // hook added in the middle there needs the same place here.
    TopBarHooks hooks{
        .redraw =
            [self] {
                if (self)
                    self->refresh();
            },
        .run =
            [self](HomeAction action) {
                // Wrapped as a HomeKey so that a click on the bar takes the same run() path as a
                // key.
                if (self)
                    self->run(HomeKey{action});
            },
        .setZoom =
            [self](double zoom) {
                if (self)
                    self->_setZoom(zoom);
            },
        .select =
            [self](StudioPanel panel) {
                if (self)
                    self->_select(panel);
            },
        .shoot =
            [self] {
                if (self)
                    self->_shoot();
            },
        .toggleLive =
            [self] {
                if (self)
                    self->_toggleLive();
            },
        .chooseFolder = [self, controller] { chooseWorkingFolder(self, controller); },
        .selfbooth =
            [self] {
                if (!self)
                    return;
                // Over another screen the button means going back, so the window is popped and
                // neither open action runs. selfboothGoesBack answers from the same test, which
                // keeps what the bar is told in line with what the click does.
                if (self->pushedOverStart()) {
                    RouteStack::of(self)->pop();
                    return;
                }
                // openSelfbooth wins when both actions are given; with neither, the click does
                // nothing.
                if (self->actions_.openSelfbooth)
                    self->actions_.openSelfbooth(self);
                else if (self->actions_.openKiosk)
                    self->actions_.openKiosk(self);
            },
        .selfboothGoesBack = [self] { return self && self->pushedOverStart(); },
        .openExport =
            [self] {
                if (self)
                    self->_openExport();
            },
        .openAccount =
            [self, controller] {
                if (self)
                    showAccountDialog(self, *controller);
            },
        .openDrive =
            [self] {
                if (self)
                    showDriveDialog(self);
            },
        .openOnDesktop =
            [self](const QString &folder) {
                // The desktop service is the fallback both when the window has no action of its
                // own and when the window is gone.
                if (self && self->actions_.openOnDesktop)
                    self->actions_.openOnDesktop(folder);
                else
                    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
            },
        .openTether =
            [self] {
                if (!self)
                    return;
                // The compact layout shows the panel in a sheet, so selecting the camera panel
                // alone would not bring it into view there.
                self->state_.compactPanelOpen = true;
                self->_select(StudioPanel::camera);
            },
        .pickFiles =
            [self] {
                if (self)
                    self->_pickFiles();
            },
        .help =
            [self] {
                if (self)
                    self->_showHelp();
            },
    };
    // This bar gets a copy of the hooks and the compact bar below takes the original by move.
    // Swapping the two without moving std::move as well would leave this bar with emptied hooks.
    topBarWidget_ = new HomeTopBar(controller_, state_, hooks, topBar_);
    topBar_->layout()->addWidget(topBarWidget_);
    compactTopBar_->setFixedHeight(CompactTopBar::kHeight);
    compactBarWidget_ = new CompactTopBar(controller_, state_, std::move(hooks), compactTopBar_);
    compactTopBar_->layout()->addWidget(compactBarWidget_);
}

void HomePage::refreshTopBars()
{
    // Both bars are made together in buildTopBars(), so this one check covers both.
    if (!topBarWidget_)
        return;
    // Only the bar of the current layout is refreshed; the other may hold old values, so a layout
    // change has to be followed by a refresh.
    if (layout_ == HomeLayout::wide)
        topBarWidget_->refresh();
    else
        compactBarWidget_->refresh();
}

// Stopping is finished within the call, while starting waits for the camera. The refresh at the
// end runs after success and failure alike, so the bars show the state the camera really reached.
QCoro::Task<> HomePage::_toggleLive()
{
    CameraService &camera = controller_.camera();
    if (camera.liveViewActive()) {
        camera.stopLiveView();
        refresh();
        co_return;
    }
    const QPointer<HomePage> self(this);
    // The result is an error text, or nothing when live view started. The page may be destroyed
    // during the wait, so from here on it is reached through self.
    const std::optional<QString> error = co_await camera.startLiveView();
    if (!self)
        co_return;
    // A hidden window gets no toast but is still refreshed below.
    if (error && self->isVisible())
        showToast(self, l10n::tr(QStringLiteral("Live view: {error}"), {{QStringLiteral("error"), *error}}),
                  self->controller_.clock());
    self->refresh();
}

} // namespace lumivare::ui
