/*
 * Runs an event from opening to closing: it builds the canvas, locks the window, starts the
 * controller and swaps screens as the controller's step changes. Controller and language changes
 * both lead to follow(), which shows either the step's screen or the start error. Starting and
 * locking are coroutines that nobody awaits, so each catches its own failures. Teardown has a
 * fixed order, because the screens and the staff flow refer to the controller and the caches.
 */
#include "event/screens/event_page.h"

#include "base/errors.h"
#include "controller/app_controller.h"
#include "engine/thumbnails/thumbnail_cache.h"
#include "event/event_controller.h"
#include "event/event_log.h"
#include "event/screens/event_print_screen.h"
#include "event/screens/event_share_dialog.h"
#include "event/screens/event_shoot_screen.h"
#include "event/screens/event_staff.h"
#include "kiosk/controls/kiosk_canvas.h"
#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/looks/kiosk_theme.h"
#include "kiosk/settings/kiosk_settings.h"
#include "kiosk/staff/kiosk_keys.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "platform/kiosk_window.h"
#include "ui/theme/studio_theme.h"
#include "ui/theme/text_styles.h"
#include "ui/widgets/route_stack.h"
#include "ui/widgets/widget_closed.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <coroutine>
#include <exception>

namespace lumivare {

namespace {

constexpr Milliseconds kFadeFrame{16};
constexpr int kErrorSide = 120;

// Called without awaiting, so a failure is logged here and the event goes on unlocked. The
// coroutine holds the window but not the page, which lets the destructor start an unlock that
// finishes after the page is gone; the window must outlive it.
QCoro::Task<> lockWindow(KioskWindow &window, bool on)
{
    try {
        co_await window.lock(on);
    } catch (const std::exception &error) {
        qCWarning(lcEvent).noquote() << QStringLiteral("[event] window lock failed: ") + errorText(error);
    }
}

// Takes the skin of the first built-in theme, so that list must not be empty.
KioskLookTheme eventLook(ui::Brightness brightness)
{
    return {ui::buildTheme(brightness, true), KioskTheme::builtIn().front().skin};
}

// The black ground under the step's screen, which fills it.
class EventStage : public QWidget {
public:
    explicit EventStage(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("event-stage"));
        setFocusPolicy(Qt::StrongFocus);
    }

    void setScreen(QWidget *screen)
    {
        screen_ = screen;
        place();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        place();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
    }

private:
    void place()
    {
        if (screen_)
            screen_->setGeometry(rect());
    }

    // Goes null when a replaced screen is deleted, so a later resize does not touch it.
    QPointer<QWidget> screen_;
};

} // namespace

EventPage::EventPage(AppController &app, StudioEvent event, EventSetup setup, qint64 prints, QWidget *parent)
    : QWidget(parent), app_(app), event_(std::make_unique<EventController>(app)),
      small_(std::make_unique<ThumbnailCache>()),
      large_(std::make_unique<ThumbnailCache>(ThumbnailCacheOptions::largeImages())), canvas_(new KioskCanvas(this)),
      stage_(new EventStage)
{
    setObjectName(QStringLiteral("event-page"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(canvas_);
    canvas_->setLook(eventLook(ui::Brightness::light));
    canvas_->setBackgroundBrush(Qt::black);
    canvas_->routes()->setRoot(stage_, {QStringLiteral("event"), RouteKind::page});
    // The flow is given the canvas's routes and has to exist before follow(), which passes its
    // entry to the shooting screen.
    staff_ = new EventStaffFlow(*event_, app_.kiosk(), *this, *canvas_->routes());
    new KioskKeys(*stage_, {{KioskShortcut{Qt::Key_Escape}, staff_->entry()},
                            {KioskShortcut{Qt::Key_Return, Qt::ControlModifier}, staff_->entry()},
                            {KioskShortcut{Qt::Key_Space}, [this] { event_->shoot(); }}});
    connect(event_.get(), &EventController::changed, this, &EventPage::follow);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &EventPage::follow);

    lockWindow(app_.kioskWindow(), true);
    // Puts a screen up at once, without waiting for the start to finish.
    follow();
    // A controller that already holds the event with this id is not started a second time.
    if (!event_->event() || event_->event()->id != event.id)
        begin(this, std::move(event), std::move(setup), prints);
    fadeStart_ = app_.clock().now();
    fadeTimer_ = app_.clock().periodic(kFadeFrame, [this] { fade(); });
    // The first step sets the opacity near 0 now rather than one timer tick later, so the page
    // does not flash up in full.
    fade();
}

EventPage::~EventPage()
{
    // The unlock is only set going here; the teardown below does not wait for it.
    lockWindow(app_.kioskWindow(), false);
    // The timer's callback walks the canvas's scene, so it stops before the canvas is deleted.
    fadeTimer_.reset();
    // The flow and the screens hold the controller and the caches: they go first.
    delete staff_;
    delete canvas_;
    event_->dispose();
}

// Static and given a guarded pointer, because the page may be closed while the start is awaited.
// After the await the pointer is tested before any use. Failure arrives in two ways, as a returned
// text or as an exception, and both end in the same message.
QCoro::Task<> EventPage::begin(QPointer<EventPage> self, StudioEvent event, EventSetup setup, qint64 prints)
{
    std::optional<QString> failure;
    try {
        auto starting = self->event_->start(std::move(event), std::move(setup), prints);
        failure = co_await starting;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!self || !failure)
        co_return;
    qCWarning(lcEvent).noquote() << QStringLiteral("[event] start failed: ") + *failure;
    self->startError_ = failure;
    // Forgets the step that was shown; with startError_ set, follow() now replaces the screen with
    // the error.
    self->screenStep_.reset();
    self->follow();
}

bool EventPage::staffOpen() const
{
    return staff_->open();
}

// Takes the focus on the first showing only, so a later one does not pull it away from another
// widget. The canvas comes first, as the stage lives inside its scene and gets keys only through
// it.
void EventPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    canvas_->setFocus();
    stage_->setFocus();
}

// Safe to call repeatedly: while the step is unchanged it returns early and keeps the screen, with
// whatever the guest has done on it. A start error takes precedence over any step. Its label is
// made once, but the text is set on each call, so a language change translates it.
void EventPage::follow()
{
    auto *stage = static_cast<EventStage *>(stage_);
    if (startError_) {
        if (screen_) {
            screen_->hide();
            screen_->deleteLater();
        }
        if (!error_) {
            error_ = new QLabel(stage_);
            error_->setObjectName(QStringLiteral("event-page-error"));
            error_->setWordWrap(true);
            error_->setAlignment(Qt::AlignCenter);
            error_->setContentsMargins(kErrorSide, 0, kErrorSide, 0);
            ui::TextStyle style = ui::buildTheme(ui::Brightness::dark, true).text.headlineSmall;
            style.color = Qt::white;
            ui::applyTextStyle(*error_, style);
            stage->setScreen(error_);
            error_->show();
        }
        error_->setText(l10n::tr(QStringLiteral("Could not start the event: {error}"), {{"error", *startError_}}));
        return;
    }
    const EventStep step = event_->step();
    // The screen is tested too, so one that has been deleted is made again for the same step.
    if (screenStep_ == step && screen_)
        return;
    screenStep_ = step;
    if (screen_) {
        // The old screen may be the sender of this change: it goes once the event loop is back.
        screen_->hide();
        screen_->deleteLater();
    }
    if (step == EventStep::print) {
        screen_ = new EventPrintScreen(
            *event_, *small_, [this] { share(); }, stage_);
        applyKioskTheme(*screen_, eventLook(ui::Brightness::light));
    } else {
        screen_ = new EventShootScreen(*event_, staff_->entry(), *small_, *large_, stage_);
        applyKioskTheme(*screen_, eventLook(ui::Brightness::dark));
    }
    stage->setScreen(screen_);
    screen_->show();
}

void EventPage::share()
{
    if (screen_)
        showEventShare(*screen_, *event_);
}

void EventPage::fade()
{
    // The opacity follows elapsed time rather than ticks, so late ticks do not lengthen the fade:
    // 100 of 200 ms give 0.5. The clamp also covers a clock set back, which would give a negative
    // share.
    const qreal done = std::clamp(qreal(fadeStart_.msecsTo(app_.clock().now())) / qreal(kFadeIn.count()), 0.0, 1.0);
    for (QGraphicsItem *item : canvas_->scene()->items())
        if (!item->parentItem())
            item->setOpacity(done);
    // Stopped but not destroyed, because this may be running inside the timer's own callback.
    if (done >= 1 && fadeTimer_)
        fadeTimer_->stop();
}

// The view is used only before the await, so it need not outlive the event page.
QCoro::Task<> openEvent(QWidget &view, AppController &app, StudioEvent event, EventSetup setup, qint64 prints)
{
    ui::RouteStack *stack = ui::RouteStack::of(&view);
    if (!stack) {
        qCWarning(lcEvent) << "[event] the event page needs a window with routes to open in";
        co_return;
    }
    auto *page = new EventPage(app, std::move(event), std::move(setup), prints);
    // Set up before the page is pushed, so that its closing cannot be missed.
    ui::WidgetClosed closed(page);
    stack->push(page, {QStringLiteral("event"), RouteKind::page}, {.refusesBack = true});
    co_await closed;
}

} // namespace lumivare
