/*
 * Runs the staff PIN dialog, then the menu, then the chosen action on the session, as one
 * coroutine. The open flag spans the whole run, so a second start returns at once. After each wait
 * the flow checks that it, the page and the dialog routes are still there before it goes on.
 */
#include "kiosk/staff/staff_flow.h"

#include "base/errors.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "kiosk/staff/open_flag.h"
#include "kiosk/staff/staff_log.h"
#include "kiosk/staff/staff_menu.h"
#include "kiosk/staff/staff_pin_dialog.h"
#include "ui/widgets/route_stack.h"

#include <exception>

namespace lumivare {

namespace {

QCoro::Task<> runLogged(QPointer<StaffFlow> flow)
{
    try {
        co_await flow->run();
    } catch (const std::exception &error) {
        qCWarning(lcKioskStaff).noquote() << "staff action failed: " + errorText(error);
    }
}

} // namespace

StaffFlow::StaffFlow(KioskController &kiosk, KioskSettings &settings, QWidget &page, ui::RouteStack &dialogs)
    : QObject(&page), kiosk_(kiosk), settings_(settings), page_(&page), dialogs_(&dialogs)
{
}

bool StaffFlow::pageShown() const
{
    return page_ && page_->isVisible() && dialogs_;
}

QCoro::Task<> StaffFlow::run()
{
    if (open_ || !dialogs_)
        co_return;
    const QPointer<StaffFlow> self(this);
    const OpenFlag flag(this, open_);

    const std::optional<bool> right = co_await StaffPinDialog::ask(*dialogs_, settings_.staffPin());
    // self comes first, as pageShown reads members. Both false (closed) and none (dismissed)
    // differ from true and end the flow.
    if (!self || right != true || !pageShown())
        co_return;
    const std::optional<StaffAction> action = co_await StaffMenu::choose(*dialogs_, kiosk_);
    if (!self || !action || !pageShown())
        co_return;
    switch (*action) {
    case StaffAction::skip:
        kiosk_.staffSkip();
        break;
    case StaffAction::end:
        kiosk_.endSession();
        break;
    case StaffAction::exit:
        // The reset comes before the removal, which may delete the page and with it this flow; no
        // member is read after that.
        kiosk_.reset();
        if (page_)
            if (ui::RouteStack *stack = ui::RouteStack::of(page_))
                stack->remove(page_);
        break;
    }
}

void StaffFlow::start()
{
    runLogged(this);
}

std::function<void()> StaffFlow::entry()
{
    return [self = QPointer<StaffFlow>(this)] {
        if (self)
            self->start();
    };
}

} // namespace lumivare
