/*
 * Lets staff act on a running event from behind its page. The path starts at the callback from
 * entry, which calls start; that runs the run coroutine detached, with its errors logged. run asks
 * for the staff PIN, then shows the menu, and applies the answer to the event controller. Each
 * wait can outlast the page, so the flow checks after each one that it and the page are still
 * there before it goes on.
 */
#include "event/screens/event_staff.h"

#include "base/errors.h"
#include "event/event_controller.h"
#include "event/event_log.h"
#include "kiosk/settings/kiosk_settings.h"
#include "kiosk/staff/open_flag.h"
#include "kiosk/staff/staff_menu.h"
#include "kiosk/staff/staff_pin_dialog.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/theme/text_styles.h"
#include "ui/widgets/route_stack.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace lumivare {

namespace {

constexpr char32_t kClearGlyph = 0xE8AD; // print
constexpr char32_t kLeaveGlyph = 0xE879; // exit
constexpr char32_t kEndGlyph = 0xE047;   // stop

// Nobody awaits this task, so an exception that got out of it would be lost; it is caught and
// logged here instead. The guarded pointer is a by-value parameter and so lives in the coroutine's
// own frame.
QCoro::Task<> runLogged(QPointer<EventStaffFlow> flow)
{
    try {
        co_await flow->run();
    } catch (const std::exception &error) {
        qCWarning(lcEvent).noquote() << QStringLiteral("[event] staff action failed: ") + errorText(error);
    }
}

QString actionName(EventStaffAction action)
{
    switch (action) {
    case EventStaffAction::clearError:
        return QStringLiteral("clearError");
    case EventStaffAction::end:
        return QStringLiteral("end");
    case EventStaffAction::leave:
        // Leaves the switch for the return below it, so the function returns a name on every path.
        break;
    }
    return QStringLiteral("leave");
}

} // namespace

EventStaffMenu::EventStaffMenu(const EventController &event, QWidget *parent) : KioskModal(kWidth, parent)
{
    setObjectName(QStringLiteral("event-staff-menu"));
    const ui::StudioThemeData &theme = ui::StudioTheme::of(this);
    cardLayout()->setSpacing(8);

    auto *title = new QLabel(l10n::tr(QStringLiteral("Staff menu")), card());
    title->setObjectName(QStringLiteral("event-staff-title"));
    ui::applyTextStyle(*title, theme.text.headlineSmall);
    cardLayout()->addWidget(title);

    // The numbers are read once, while the menu is built, and are not updated while it is open.
    // With no event the name is empty; otherwise the line reads like "Summer party: 12 shots, 5
    // prints".
    auto *counts = new QLabel(l10n::tr(QStringLiteral("{name}: {shots} shots, {prints} prints"),
                                       {{"name", event.event() ? event.event()->name : QString()},
                                        {"shots", QString::number(event.shots().size())},
                                        {"prints", QString::number(event.printsMade())}}),
                              card());
    counts->setObjectName(QStringLiteral("event-staff-counts"));
    counts->setWordWrap(true);
    ui::TextStyle small = theme.text.bodySmall;
    small.color = theme.colors.textMuted;
    ui::applyTextStyle(*counts, small);
    cardLayout()->addWidget(counts);

    struct Row {
        EventStaffAction action;
        char32_t glyph;
        QString title;
        QString subtitle;
    };
    QList<Row> rows;
    // The clear row comes first, and only when the controller holds a failed job. Its subtitle is
    // the job's own error, or a general sentence when the error is missing or empty.
    if (const std::shared_ptr<EventPrintJob> failed = event.lastFailed()) {
        const QString why = failed->error && !failed->error->isEmpty()
                                ? *failed->error
                                : l10n::tr(QStringLiteral("The print did not go through."));
        rows.append(
            {EventStaffAction::clearError, kClearGlyph, l10n::tr(QStringLiteral("Clear the print error")), why});
    }
    rows.append(
        {EventStaffAction::leave, kLeaveGlyph, l10n::tr(QStringLiteral("Leave the selfbooth")),
         l10n::tr(QStringLiteral("Back to the start screen. The event goes on when the selfbooth opens again."))});
    rows.append({EventStaffAction::end, kEndGlyph, l10n::tr(QStringLiteral("End the event")),
                 l10n::tr(QStringLiteral("Closes the event. Photos and prints keep uploading to Drive."))});
    for (const Row &row : std::as_const(rows)) {
        auto *button = new StaffMenuRow(row.glyph, row.title, row.subtitle, card());
        button->setObjectName(QStringLiteral("event-staff-") + actionName(row.action));
        // The action is captured by value, because rows is gone by the time a button is clicked.
        // It travels as the modal's integer result, and choose casts it back.
        connect(button, &QAbstractButton::clicked, this, [this, action = row.action] { finish(int(action)); });
        cardLayout()->addWidget(button);
    }

    auto *cancel = new QPushButton(l10n::tr(QStringLiteral("Cancel")), card());
    cancel->setObjectName(QStringLiteral("event-staff-cancel"));
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    connect(cancel, &QPushButton::clicked, this, [this] { dismiss(); });
    cardLayout()->addWidget(cancel, 0, Qt::AlignRight);
}

QCoro::Task<std::optional<EventStaffAction>> EventStaffMenu::choose(ui::RouteStack &routes,
                                                                    const EventController &event)
{
    const std::optional<int> code =
        co_await KioskModal::run(new EventStaffMenu(event), routes, QStringLiteral("event-staff-menu"));
    // Tests whether there is a code, not its value: clearError is 0 and is a valid answer.
    if (!code)
        co_return std::nullopt;
    co_return static_cast<EventStaffAction>(*code);
}

// The page becomes the QObject parent, so the flow is destroyed with it. Page and route stack are
// held as guarded pointers, while the controller and settings are plain references and must
// outlive the flow.
EventStaffFlow::EventStaffFlow(EventController &event, KioskSettings &settings, QWidget &page, ui::RouteStack &dialogs)
    : QObject(&page), event_(event), settings_(settings), page_(&page), dialogs_(&dialogs)
{
}

bool EventStaffFlow::pageShown() const
{
    return page_ && page_->isVisible() && dialogs_;
}

void EventStaffFlow::closePage()
{
    if (page_)
        if (ui::RouteStack *stack = ui::RouteStack::of(page_))
            stack->remove(page_);
}

QCoro::Task<> EventStaffFlow::run()
{
    if (open_ || !dialogs_)
        co_return;
    // Taken before the first wait: the flow may be destroyed while a dialog is open, and members
    // must not be touched until this pointer has been tested.
    const QPointer<EventStaffFlow> self(this);
    const OpenFlag flag(this, open_);

    const std::optional<bool> right = co_await StaffPinDialog::ask(*dialogs_, settings_.staffPin());
    // A cancelled PIN dialog (no value) and a false answer both stop here. self has to be tested
    // first, since pageShown reads members.
    if (!self || right != true || !pageShown())
        co_return;
    const std::optional<EventStaffAction> action = co_await EventStaffMenu::choose(*dialogs_, event_);
    if (!self || !action || !pageShown())
        co_return;
    switch (*action) {
    case EventStaffAction::clearError:
        event_.clearFailed();
        break;
    case EventStaffAction::leave:
        // The controller is told first and the page closed last, because removing the page can
        // destroy it and this flow with it. Nothing after closePage may use members.
        event_.leave();
        closePage();
        break;
    case EventStaffAction::end:
        event_.end();
        closePage();
        break;
    }
}

void EventStaffFlow::start()
{
    runLogged(this);
}

std::function<void()> EventStaffFlow::entry()
{
    // The callback may be kept longer than the flow; once the flow is gone, calling it does
    // nothing.
    return [self = QPointer<EventStaffFlow>(this)] {
        if (self)
            self->start();
    };
}

} // namespace lumivare
