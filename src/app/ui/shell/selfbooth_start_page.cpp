/*
 * Shows what the selfbooth still needs and opens it, by button or by countdown. Notifications from
 * the account, kiosk settings, camera, tether settings and presets all end in refresh, which takes
 * one readiness reading, hands it to the steps and the summary and, once the page has been shown,
 * to considerCountdown. The first show starts the timers for the account and the capture card.
 * Ways out of the page cancel the countdown first, so it cannot open the selfbooth over another
 * screen. The coroutines hold weak pointers across their waits, because the page may be gone when
 * they resume.
 */
#include "ui/shell/selfbooth_start_page.h"

#include "camera/camera_service.h"
#include "camera/tether_settings.h"
#include "cloud/account/kiosk_account.h"
#include "cloud/cloud_log.h"
#include "cloud/update/update_check.h"
#include "controller/app_controller.h"
#include "event/screens/selfbooth_mode.h"
#include "kiosk/page/kiosk_settings_dialog.h"
#include "kiosk/page/kiosk_theme_picker.h"
#include "kiosk/settings/kiosk_settings.h"
#include "kiosk/style/selfbooth_style_panel.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "presets/preset_store.h"
#include "ui/account/account_dialog.h"
#include "ui/account/account_views.h"
#include "ui/panels/segmented.h"
#include "ui/shell/editor_gate.h"
#include "ui/shell/start_steps.h"
#include "ui/shell/start_summary.h"
#include "ui/shell/start_top_bar.h"
#include "ui/theme/studio_theme.h"
#include "ui/update/update_banner.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/route_stack.h"
#include "ui/widgets/switch_row.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace lumivare::ui {

namespace {

constexpr char32_t kSettingsGlyph = 0xE8B8; // settings
constexpr char32_t kEditorGlyph = 0xE3C9;   // edit
constexpr int kIcon = 20;

// Runs the opener and, when the page is still there once it returns, reads the account again.
QCoro::Task<> openAndRefresh(QPointer<QWidget> page, QPointer<KioskAccount> account,
                             std::function<QCoro::Task<>()> open)
{
    // The callers drop the returned task, so a failure is caught and logged here; nobody further
    // up would see it. The opener is a by-value parameter and therefore lives in the coroutine's
    // frame for as long as the wait lasts.
    try {
        co_await open();
    } catch (const std::exception &error) {
        qCWarning(lcAccount).noquote() << "a screen of the start page failed:" << error.what();
    }
    // Both pointers are weak and turn null if the page or the account was destroyed while the
    // screen was open.
    if (page && account)
        refreshAccountInBackground(account);
}

// The right-hand column: the surface colour with a rule along its left edge.
class StepsPane : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Uses find and accepts that there may be no theme, in which case nothing is painted.
        const StudioThemeData *theme = StudioTheme::find(this);
        if (!theme)
            return;
        QPainter painter(this);
        painter.fillRect(rect(), theme->colors.background);
        const DividerLook &rule = theme->controls.divider;
        painter.fillRect(QRectF(0, 0, rule.thickness, height()), rule.color);
    }
};

// The scroll area takes ownership of the content and is itself adopted by the layout or stack the
// caller adds it to. With no horizontal bar, the content has to fit the width it is given.
QScrollArea *plainScroll(QWidget *content, const QString &name)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

// The offer is a reference, bound here for the page's whole life. It is read from actions_, not
// from the parameter, which has been moved from by then; this relies on actions_ being declared
// before offer_.
SelfboothStartPage::SelfboothStartPage(AppController &controller, SelfboothStartActions actions, QWidget *parent)
    : QWidget(parent), controller_(controller), actions_(std::move(actions)),
      offer_(actions_.offer ? *actions_.offer : AutoOpenOffer::ofThisRun())
{
    setObjectName(QStringLiteral("selfbooth-start-page"));
    // Fills in the openers that were left empty, so the later calls need no check. openSettings
    // gets no default and is tested where it is clicked.
    if (!actions_.openSelfbooth)
        actions_.openSelfbooth = [&controller](QWidget *screen) { return openSelfbooth(*screen, controller); };
    if (!actions_.openSelfboothDirectly)
        actions_.openSelfboothDirectly = [&controller](QWidget *screen) {
            return lumivare::openSelfboothDirectly(*screen, controller);
        };

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    topBar_ = new StartTopBar(this);
    editor_ = new QPushButton(topBar_);
    editor_->setObjectName(QStringLiteral("start-open-editor"));
    editor_->setCursor(Qt::PointingHandCursor);
    editor_->setIconSize(QSize(kIcon, kIcon));
    topBar_->addButton(editor_);
    settings_ = new QToolButton(topBar_);
    settings_->setObjectName(QStringLiteral("start-settings"));
    settings_->setAutoRaise(true);
    settings_->setCursor(Qt::PointingHandCursor);
    settings_->setIconSize(QSize(kIcon + 4, kIcon + 4));
    topBar_->addButton(settings_);
    page->addWidget(topBar_);
    page->addWidget(new UpdateBanner(
        controller_.updates(), [](const QString &address) { QDesktopServices::openUrl(QUrl(address)); },
        controller_.clock(), this));

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    page->addLayout(body, 1);

    auto *summaryBox = new QWidget;
    summaryBox->setObjectName(QStringLiteral("start-summary-box"));
    // Side by side with a stretch, so the summary's height for a width is asked at its own width.
    auto *summaryColumn = new QHBoxLayout(summaryBox);
    summaryColumn->setContentsMargins(48, 32, 48, 28);
    summary_ = new StartSummary(
        controller_, {.openSelfbooth = [this] { openThen([this] { return actions_.openSelfbooth(this); }); },
                      .cancelCountdown = [this] { cancelCountdown(); },
                      .chooseLook = [this] { openThen([this] { return showKioskThemePicker(this, controller_); }); }});
    summary_->setMaximumWidth(ThemePreviewButton::kMaxWidth + 80);
    summaryColumn->addWidget(summary_, 1);
    summaryColumn->addStretch(0);
    body->addWidget(plainScroll(summaryBox, QStringLiteral("start-summary-scroll")), 1);

    auto *pane = new StepsPane(this);
    pane->setObjectName(QStringLiteral("start-steps-pane"));
    pane->setFixedWidth(kStepsWidth);
    auto *side = new QVBoxLayout(pane);
    // The left margin of 1 leaves room for the rule that StepsPane paints along that edge.
    side->setContentsMargins(1, 0, 0, 0);
    side->setSpacing(0);
    tabs_ = new Segmented([this](int index) { setTab(index); }, pane);
    tabs_->setObjectName(QStringLiteral("start-tab"));
    tabs_->setLabels({QStringLiteral("Setup"), QStringLiteral("Style & shooting")});
    // The segments carry the keys of their tabs.
    if (auto *setup = tabs_->findChild<QWidget *>(QStringLiteral("start-tab-0")))
        setup->setObjectName(QStringLiteral("start-tab-setup"));
    if (auto *style = tabs_->findChild<QWidget *>(QStringLiteral("start-tab-1")))
        style->setObjectName(QStringLiteral("start-tab-style"));
    tabs_->setCurrent(0);
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(24, 20, 24, 12);
    tabRow->addWidget(tabs_);
    side->addLayout(tabRow);

    pages_ = new QStackedWidget(pane);
    pages_->setObjectName(QStringLiteral("start-tab-pages"));
    auto *stepsBox = new QWidget;
    auto *stepsColumn = new QVBoxLayout(stepsBox);
    stepsColumn->setContentsMargins(24, 8, 24, 16);
    steps_ = new StartSteps(
        controller_,
        {.signIn = [this] { openThen([this] { return showAccountDialog(this, controller_); }); },
         .connectDrive = [this] { openDriveSetup(); },
         .tryCardAgain = [this] { tryCardAgain(); },
         .changePin = [this] { openThen([this] { return showKioskSettingsDialog(this, controller_); }); },
         .chooseLook = [this] { openThen([this] { return showKioskThemePicker(this, controller_); }); },
         .editStyle = [this] { setTab(1); }},
        stepsBox);
    stepsColumn->addWidget(steps_);
    pages_->addWidget(plainScroll(stepsBox, QStringLiteral("start-steps-scroll")));
    pages_->addWidget(new SelfboothStylePanel(controller_, pages_));
    side->addWidget(pages_, 1);

    autoOpen_ = new SwitchRow(pane);
    autoOpen_->setObjectName(QStringLiteral("start-auto-open"));
    auto *autoRow = new QHBoxLayout;
    autoRow->setContentsMargins(24, 10, 24, 16);
    autoRow->addWidget(autoOpen_);
    side->addLayout(autoRow);
    body->addWidget(pane);

    connect(editor_, &QPushButton::clicked, this, &SelfboothStartPage::openEditor);
    // Unlike the other ways out, this one leaves a running countdown alone.
    connect(settings_, &QToolButton::clicked, this, [this] {
        if (actions_.openSettings)
            actions_.openSettings(this);
    });
    // The new value travels through the kiosk settings, whose notification calls refresh, which
    // sets the switch again. That is why refresh uses the quiet setter: one that emitted toggled
    // would send the value round once more.
    connect(autoOpen_, &QAbstractButton::toggled, this,
            [this](bool on) { controller_.kiosk().update({.autoOpen = on}); });

    // One slot serves all five sources. It rebuilds the state from the controller each time, so
    // the order in which notifications arrive does not matter.
    connect(&controller_.account(), &KioskAccount::changed, this, &SelfboothStartPage::refresh);
    connect(&controller_.kiosk(), &KioskSettings::changed, this, &SelfboothStartPage::refresh);
    connect(&controller_.camera(), &CameraService::changed, this, &SelfboothStartPage::refresh);
    connect(&controller_.tether(), &TetherSettings::changed, this, &SelfboothStartPage::refresh);
    connect(&controller_.presets(), &PresetStore::changed, this, &SelfboothStartPage::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &SelfboothStartPage::retranslate);

    // Comes after all widgets exist, since retranslate ends in refresh, which touches the steps,
    // the summary and the switch. No countdown can begin here, because started_ is still false.
    restyle();
    retranslate();
}

SelfboothStartPage::~SelfboothStartPage()
{
    // No timer may fire into a page half gone.
    countdown_.reset();
    accountTimer_.reset();
    cardTimer_.reset();
}

std::optional<int> SelfboothStartPage::secondsLeft() const
{
    // The flag decides, not the number: after a cancel at 7, secondsLeft_ still holds 7 but the
    // answer is none.
    if (!counting_)
        return std::nullopt;
    return secondsLeft_;
}

void SelfboothStartPage::setTab(int tab)
{
    // Any index other than 1 falls back to the first tab. The control and the stack are both set,
    // so a call from the steps' edit action moves them together with a click on a segment.
    tab_ = tab == 1 ? 1 : 0;
    tabs_->setCurrent(tab_);
    pages_->setCurrentIndex(tab_);
}

void SelfboothStartPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A page can be shown many times, for example after being hidden; the timers must be set up
    // once.
    if (!started_)
        start();
}

void SelfboothStartPage::start()
{
    // Set before anything below can call refresh, which considers the countdown only when the page
    // has started.
    started_ = true;
    Clock &clock = controller_.clock();
    // The first read waits until the page has been drawn once.
    QMetaObject::invokeMethod(
        this, [this] { refreshAccountInBackground(&controller_.account()); }, Qt::QueuedConnection);
    accountTimer_ = clock.periodic(kAccountEvery, [this] { refreshAccountInBackground(&controller_.account()); });
    // The check never fails and reports through its own notifications; nobody waits for it.
    controller_.updates().check();
    cardTimer_ = clock.periodic(kCardEvery, [this] { lookForCard(); });
    // Looks at once, besides the periodic look. The refresh that follows is still needed, because
    // lookForCard refreshes only when the card has changed.
    lookForCard();
    refresh();
}

void SelfboothStartPage::retranslate()
{
    tabs_->setLabels({l10n::tr(QStringLiteral("Setup")), l10n::tr(QStringLiteral("Style & shooting"))});
    editor_->setText(l10n::tr(QStringLiteral("Open photo editor")));
    settings_->setToolTip(l10n::tr(QStringLiteral("Settings")));
    autoOpen_->setTitle(
        l10n::tr(QStringLiteral("Next time, open the selfbooth straight away when everything is ready")));
    refresh();
}

void SelfboothStartPage::refresh()
{
    // Read once, so that the steps, the summary and the countdown decision all judge the same
    // state.
    const StartReadiness readiness = readinessOf(controller_);
    autoOpen_->setCheckedQuietly(controller_.kiosk().autoOpen());
    steps_->refresh(readiness, card_, checkingCard_);
    summary_->refresh(readiness, secondsLeft());
    if (started_)
        considerCountdown(readiness);
}

// Starts the countdown if it was not yet offered, the setting allows it and everything is ready.
// An early return marks nothing, so a later refresh can still start it, for example when the
// account becomes ready after the camera.
void SelfboothStartPage::considerCountdown(const StartReadiness &readiness)
{
    if (offer_.offered() || !controller_.kiosk().autoOpen())
        return;
    if (!readiness.ready() || counting_)
        return;
    // Marked at the start rather than at the end, so a countdown that is broken off does not begin
    // again with the next refresh.
    offer_.markOffered();
    counting_ = true;
    secondsLeft_ = kCountdownSeconds;
    countdown_ = controller_.clock().periodic(kTick, [this] { tick(); });
    // The refresh that led here drew the summary before the countdown existed, so it is drawn
    // again with the 10 seconds.
    summary_->refresh(readiness, secondsLeft());
}

void SelfboothStartPage::tick()
{
    if (!counting_)
        return;
    // Readiness is read anew on each tick. If something drops out, such as the camera, the
    // countdown ends and the offer stays used up.
    const StartReadiness readiness = readinessOf(controller_);
    if (!readiness.ready()) {
        cancelCountdown();
        return;
    }
    // From 10, the first nine ticks show 9 down to 1; the tenth reaches 0 and goes on to open the
    // selfbooth, 10 seconds after the start.
    --secondsLeft_;
    if (secondsLeft_ >= 1) {
        summary_->refresh(readiness, secondsLeft());
        return;
    }
    // Stopped, not destroyed: this runs inside the timer's own callback.
    countdown_->stop();
    // Cleared before the opener runs, so that a refresh while the selfbooth is open shows no
    // countdown.
    counting_ = false;
    summary_->refresh(readiness, std::nullopt);
    openAndRefresh(this, &controller_.account(), [this] { return actions_.openSelfboothDirectly(this); });
}

// Uses up the offer even when nothing is counting: someone who has already opened a screen by hand
// is not surprised by a countdown later. The timer is stopped and not destroyed, as tick also
// calls this from within the timer's callback.
void SelfboothStartPage::cancelCountdown()
{
    offer_.markOffered();
    if (countdown_)
        countdown_->stop();
    if (!counting_)
        return;
    counting_ = false;
    summary_->refresh(readinessOf(controller_), std::nullopt);
}

void SelfboothStartPage::openThen(std::function<QCoro::Task<>()> open)
{
    // Goes first, because the opener may stay open for a long time and the timer would keep
    // ticking beneath it.
    cancelCountdown();
    openAndRefresh(this, &controller_.account(), std::move(open));
}

void SelfboothStartPage::openEditor()
{
    cancelCountdown();
    // Without a route stack around the page there is nowhere to push the editor, and the click
    // does no more than cancel the countdown.
    RouteStack *stack = RouteStack::of(this);
    if (!stack)
        return;
    auto *editor = new EditorGate(controller_, nullptr, HomeActions{.openSettings = actions_.openSettings});
    // Pushing gives no task to wait for, so the editor's destruction serves as the sign that it
    // has closed. With this page as the context, the connection is dropped if the page goes first.
    connect(editor, &QObject::destroyed, this, [this] { refreshAccountInBackground(&controller_.account()); });
    stack->push(editor, {QStringLiteral("editor"), RouteKind::page});
}

void SelfboothStartPage::openDriveSetup()
{
    cancelCountdown();
    // Does not read the account again afterwards, as openThen does; a change is picked up by the
    // periodic read.
    openOrToast(this, controller_.clock(), [this] { controller_.account().openDriveSetup(); });
}

QCoro::Task<> SelfboothStartPage::lookForCard()
{
    // The timer calls this every 5 seconds. When listing the inputs takes longer than that, the
    // next call ends here instead of starting a second listing.
    if (lookingForCard_)
        co_return;
    CameraService &camera = controller_.camera();
    const QString setting = controller_.tether().hdmiInput();
    std::optional<VideoInput> found;
    // Inputs are listed when the camera reports no live view of its own and the setting is not
    // "off". Otherwise found stays empty, and a card remembered from before is dropped below.
    if (camera.supportsLiveView() == false && setting != QLatin1String("off")) {
        const QPointer<SelfboothStartPage> self(this);
        lookingForCard_ = true;
        const QList<VideoInput> inputs = co_await camera.videoInputs();
        // The page may have been destroyed during the wait; touching a member before this check
        // would use freed memory.
        if (!self)
            co_return;
        lookingForCard_ = false;
        found = CameraService::pickHdmiInput(inputs, setting);
    }
    // Compares by id: no card before and one now is a change, so is another id or a card that has
    // gone; the same id or still none is not. This spares the page a refresh on each unchanged
    // look.
    const bool changed = found ? !card_ || card_->id != found->id : card_.has_value();
    if (!changed)
        co_return;
    card_ = found;
    refresh();
}

QCoro::Task<> SelfboothStartPage::tryCardAgain()
{
    CameraService &camera = controller_.camera();
    // A live view that is already running is left alone, since the check ends by stopping live
    // view. A second tap during a check is ignored too.
    if (checkingCard_ || camera.liveViewActive())
        co_return;
    const QPointer<SelfboothStartPage> self(this);
    const QPointer<CameraService> service(&camera);
    checkingCard_ = true;
    // Shows the running check before the wait begins; the refresh at the end takes it away again.
    refresh();
    // A start probes the chosen card anew; the camera service keeps what it found.
    try {
        co_await camera.startLiveView();
        // The service is tested by its own pointer, apart from the page: live view that was
        // started should be stopped even if the page has closed meanwhile.
        if (service)
            co_await camera.stopLiveView();
    } catch (const std::exception &error) {
        if (service)
            camera.note(QStringLiteral("Capture card check failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    // Reached after success and after a caught failure alike, so a failed check does not block the
    // next try.
    checkingCard_ = false;
    refresh();
}

void SelfboothStartPage::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme || restyling_)
        return;
    // Keeps a StyleChange that arrives while the icons are being set from entering again through
    // changeEvent.
    restyling_ = true;
    const StudioColors &colors = theme->colors;
    QColor dimmed = colors.textMuted;
    dimmed.setAlphaF(0.45);
    editor_->setIcon(Glyph::icon(kEditorGlyph, kIcon, colors.text, dimmed));
    // Drawn at 24, the icon size the constructor gives this button; the editor button's icon is
    // 20.
    settings_->setIcon(Glyph::icon(kSettingsGlyph, kIcon + 4, colors.text, dimmed));
    restyling_ = false;
}

void SelfboothStartPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

} // namespace lumivare::ui
