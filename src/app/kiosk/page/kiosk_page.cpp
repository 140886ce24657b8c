/*
 * Runs the booth as one page: the controller's step picks the screen, and the look in force
 * decides how it is made and painted. Changes of settings, account or language enter through
 * build(), which renews the layers when the look or the studio name differs and then ends in
 * follow(); the controller's own changes go to follow() directly. follow() swaps the screen and
 * hands the layers to the stage, which sizes and stacks them. Two clock timers run beside this,
 * for the account refresh and the opening fade. On the way out, whatever refers to the controller
 * and the caches is deleted before them.
 */
#include "kiosk/page/kiosk_page.h"

#include "base/clock.h"
#include "base/errors.h"
#include "cloud/account/kiosk_account.h"
#include "controller/app_controller.h"
#include "engine/thumbnails/thumbnail_cache.h"
#include "kiosk/controls/kiosk_canvas.h"
#include "kiosk/controls/kiosk_decoration.h"
#include "kiosk/controls/kiosk_look_theme.h"
#include "kiosk/controls/kiosk_studio.h"
#include "kiosk/page/kiosk_screen_family.h"
#include "kiosk/page/page_log.h"
#include "kiosk/screens/kiosk_order_screen.h"
#include "kiosk/screens/kiosk_shooting_screen.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "kiosk/staff/kiosk_keys.h"
#include "kiosk/staff/staff_flow.h"
#include "kiosk/style/style_screen.h"
#include "l10n/language.h"
#include "platform/kiosk_window.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"
#include "ui/widgets/widget_closed.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <coroutine>
#include <exception>

namespace lumivare {

namespace {

// A fade of 200 ms takes 12.5 of these frames, so it ends on the 13th tick, at 208 ms.
constexpr Milliseconds kFadeFrame{16};

// Started without being awaited, so an error ends here in the log. The call from the destructor
// may finish after the page is gone: it holds only the window, which has to outlive it.
QCoro::Task<> lockWindow(KioskWindow &window, bool on)
{
    try {
        co_await window.lock(on);
    } catch (const std::exception &error) {
        qCWarning(lcKioskPage).noquote() << "window lock failed:" << errorText(error);
    }
}

// Runs on by itself; the account reports its own state.
QCoro::Task<> refreshAccount(QPointer<KioskAccount> account)
{
    // The account is checked only before the start; nothing after the co_await touches it.
    if (!account)
        co_return;
    try {
        auto refresh = account->refresh();
        co_await refresh;
    } catch (const std::exception &error) {
        qCDebug(lcKioskPage).noquote() << "account refresh failed:" << errorText(error);
    }
}

} // namespace

// The page's full-size stack inside the scaled box: the screen of the step, then the time
// warning, then the idle prompt, over the palette's background and the skin's backdrop.
class KioskStage : public QWidget {
public:
    explicit KioskStage(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("kiosk-stage"));
        // The shortcuts for the staff flow are made on the stage, so it has to be able to hold the
        // focus.
        setFocusPolicy(Qt::StrongFocus);
    }

    void setBackdrop(std::optional<Backdrop> backdrop)
    {
        // build() comes here on every settings change, and an unchanged backdrop costs no repaint.
        if (backdrop == backdrop_)
            return;
        backdrop_ = std::move(backdrop);
        update();
    }

    // Every layer fills the stage, in the order given, the last on top.
    void setLayers(const QList<QWidget *> &layers)
    {
        // Null entries are left out, so the loop below can use each layer unchecked. Raising them
        // in list order is what puts the last on top.
        layers_.clear();
        for (QWidget *layer : layers)
            if (layer)
                layers_.append(layer);
        for (const QPointer<QWidget> &layer : layers_) {
            layer->setGeometry(rect());
            layer->raise();
        }
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // A layer may have been deleted since setLayers(), which leaves a null pointer in the list
        // until the next call.
        for (const QPointer<QWidget> &layer : layers_)
            if (layer)
                layer->setGeometry(rect());
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (const ui::StudioThemeData *theme = ui::StudioTheme::find(this))
            painter.fillRect(rect(), theme->colors.background);
        if (backdrop_)
            backdrop_->paint(painter, QRectF(rect()));
    }

private:
    std::optional<Backdrop> backdrop_;
    QList<QPointer<QWidget>> layers_;
};

KioskPage::KioskPage(AppController &app, QWidget *parent, Usage *usage)
    : QWidget(parent), app_(app), kiosk_(std::make_unique<KioskController>(app)),
      small_(std::make_unique<ThumbnailCache>()),
      large_(std::make_unique<ThumbnailCache>(ThumbnailCacheOptions::largeImages())),
      canvas_(new KioskCanvas(this, usage)), stage_(new KioskStage)
{
    setObjectName(QStringLiteral("kiosk-page"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(canvas_);
    canvas_->routes()->setRoot(stage_, {QStringLiteral("kiosk"), RouteKind::page});
    // Has to exist before build() runs: makeScreen() passes staff_->entry() on to the screens.
    staff_ = new StaffFlow(*kiosk_, app_.kiosk(), *this, *canvas_->routes());
    new KioskKeys(*stage_, {{KioskShortcut{Qt::Key_Escape}, staff_->entry()},
                            {KioskShortcut{Qt::Key_Return, Qt::ControlModifier}, staff_->entry()}});
    // The canvas sends it before the control under the pointer sees the press.
    connect(canvas_, &KioskCanvas::pressed, kiosk_.get(), &KioskController::touch);

    // These three may notify often: build() keeps the layers while the look and the studio stay
    // the same.
    connect(&app_.kiosk(), &KioskSettings::changed, this, &KioskPage::build);
    connect(&app_.account(), &KioskAccount::changed, this, &KioskPage::build);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &KioskPage::build);
    connect(kiosk_.get(), &KioskController::changed, this, &KioskPage::follow);
    build();

    lockWindow(app_.kioskWindow(), true);
    // A tick outside the welcome step is dropped, not kept for later, so after a session the next
    // refresh can be up to a minute away.
    accountTimer_ = app_.clock().periodic(kAccountRefresh, [this] {
        // A refreshed account may bring another look: never during a customer's session.
        if (kiosk_->step() == KioskStep::welcome)
            refreshAccount(&app_.account());
    });
    fadeStart_ = app_.clock().now();
    fadeTimer_ = app_.clock().periodic(kFadeFrame, [this] { fade(); });
    fade();
}

KioskPage::~KioskPage()
{
    // Not awaited. The timers go next, because their callbacks use the controller and the canvas
    // deleted below.
    lockWindow(app_.kioskWindow(), false);
    accountTimer_.reset();
    fadeTimer_.reset();
    // The flow and the screens hold the controller and the caches: they go first.
    delete staff_;
    delete canvas_;
    // Only ends the session. The object itself is freed after this body, when the members go in
    // reverse order: the caches first, then the controller.
    kiosk_->dispose();
}

bool KioskPage::testLaunch()
{
    return qgetenv("LUMIVARE_KIOSK_TEST") == "1";
}

const KioskTheme &KioskPage::look() const
{
    // Worked out anew on each call, so after a change it is ahead of lookId_, the look in which
    // the layers were made, until build() has run.
    return KioskTheme::current(app_.kiosk().themeId(), app_.account().account());
}

bool KioskPage::staffOpen() const
{
    return staff_->open();
}

void KioskPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing takes the focus and asks the backend; a page hidden and shown again
    // does neither.
    if (shown_)
        return;
    shown_ = true;
    canvas_->setFocus();
    stage_->setFocus();
    // After the first frame, so that the page shows before the backend is asked.
    QTimer::singleShot(0, this, [this] { refreshAccount(&app_.account()); });
}

void KioskPage::build()
{
    const KioskTheme &theme = look();
    const std::optional<BoothAccount> &account = app_.account().account();
    const QString studio = account ? account->studioName : QString();
    canvas_->setLook(screens(theme));
    canvas_->setStudio(KioskStudio{studio});
    stage_->setBackdrop(backdropDecoration(theme.skin));
    // studioName_ starts without a value, which differs even from the empty name of a missing
    // account, so the first call always gets in here.
    if (theme.id != lookId_ || studio != studioName_) {
        // Another look or studio: every layer is made anew in it.
        lookId_ = theme.id;
        studioName_ = studio;
        // Makes follow() replace the screen although the step is the same: at the welcome step it
        // would otherwise return early and leave the old look standing.
        screenStep_.reset();
        for (QPointer<QWidget> *layer : {&timeWarning_, &idlePrompt_}) {
            if (*layer) {
                (*layer)->hide();
                (*layer)->deleteLater();
            }
        }
        const KioskFamilyScreens &family = kioskFamilyScreens(theme.skin.family);
        // Only made here; follow() below puts them in the stage's layers, since screenStep_ is now
        // unset.
        timeWarning_ = family.timeWarning(*kiosk_, stage_);
        idlePrompt_ = family.idlePrompt(*kiosk_, stage_);
    }
    follow();
}

void KioskPage::follow()
{
    const KioskStep step = kiosk_->step();
    // The controller also notifies for things other than a step, such as the prompts. Without this
    // check each of those would throw the current screen away and lose what it holds.
    if (screenStep_ == step && screen_)
        return;
    screenStep_ = step;
    if (screen_) {
        // The old screen may be the sender of this change: it goes once the event loop is back.
        screen_->hide();
        screen_->deleteLater();
    }
    screen_ = makeScreen(step);
    stage_->setLayers({screen_, timeWarning_, idlePrompt_});
    // A child made under a visible parent stays hidden until it is shown.
    screen_->show();
}

QWidget *KioskPage::makeScreen(KioskStep step)
{
    const KioskTheme &theme = look();
    const KioskFamilyScreens &family = kioskFamilyScreens(theme.skin.family);
    switch (step) {
    case KioskStep::welcome:
        return family.welcome(*kiosk_, staff_->entry(), stage_);
    case KioskStep::order:
        return new OnlineOrderScreen(*kiosk_, staff_->entry(), stage_);
    case KioskStep::style:
        // The caches belong to the page, so they outlast the change from this screen to the
        // shooting screen, which uses the same two.
        return new StyleScreen(*kiosk_, StyleCaches{*small_, *large_}, stage_);
    case KioskStep::shooting: {
        auto *screen = new ShootingScreen(*kiosk_, *small_, *large_, stage_);
        // Only this screen gets a theme of its own; the others take the one build() set on the
        // canvas.
        applyKioskTheme(*screen, shooting(theme));
        return screen;
    }
    case KioskStep::qr:
        // The QR screen is made after the switch, so every path returns a screen.
        break;
    }
    return family.qr(*kiosk_, staff_->entry(), stage_);
}

void KioskPage::fade()
{
    // After 50 ms this is 50 / 200 = 0.25. The clamp holds a late tick at 1 and a clock that was
    // set back at 0.
    const qreal done = std::clamp(qreal(fadeStart_.msecsTo(app_.clock().now())) / qreal(kFadeIn.count()), 0.0, 1.0);
    // An item's opacity also applies to its children: set on both, 0.5 would show a child at 0.25.
    for (QGraphicsItem *item : canvas_->scene()->items())
        if (!item->parentItem())
            item->setOpacity(done);
    // Stopped and not destroyed, since this runs inside the timer's own callback.
    if (done >= 1 && fadeTimer_)
        fadeTimer_->stop();
}

QCoro::Task<> openKiosk(QWidget &place, AppController &app, Usage *usage)
{
    ui::RouteStack *stack = ui::RouteStack::of(&place);
    if (!stack) {
        qCWarning(lcKioskPage) << "the kiosk needs a window with routes to open in";
        co_return;
    }
    auto *page = new KioskPage(app, nullptr, usage);
    // Made before the push, so it watches the page before anything can close it.
    ui::WidgetClosed closed(page);
    stack->push(page, {QStringLiteral("kiosk"), RouteKind::page}, {.refusesBack = true});
    co_await closed;
}

} // namespace lumivare
