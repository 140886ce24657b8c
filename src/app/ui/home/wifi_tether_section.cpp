/*
 * Shows the Wi-Fi tethering row and the help sheet it opens, both as views of one WifiTether. The
 * tether's changed signal, like a change of language, makes each view read its state again and set
 * it on widgets that the constructor built once. User input goes the other way: the switch starts
 * a coroutine that asks the controller to set the tether, and the row then shows what the
 * preferences hold. Colours and fonts wait until a theme is found, which every style or parent
 * change tries again.
 */
#include "ui/home/wifi_tether_section.h"

#include "base/errors.h"
#include "base/preferences.h"
#include "camera/camera_service.h"
#include "controller/app_controller.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/home/grid_glyphs.h"
#include "ui/home/home_log.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/switch_row.h"
#include "ui/widgets/wrapped_label.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

namespace lumivare::ui {

namespace {

constexpr int kWifiIcon = 22;
constexpr int kInfoIcon = 18;
// Both the first column's minimum width and the digit's fixed width. Each step has a grid of its
// own, so this shared number is what lines the texts up from step to step.
constexpr int kNumberColumn = 22;
constexpr int kStepSpacing = 12;

struct Step {
    const char *title;
    const char *text;
    const char *example; // nullptr: none
};

// The source texts are the keys handed to tr, so a changed wording needs its translations changed
// too. {camera} is filled in by refresh. The constructor makes one row for each entry and refresh
// finds the entry again by index, so a step can be added here alone.
const Step kSteps[] = {
    {"Same Wi-Fi", "Join {camera} to the same network as this computer: your router, or this computer's hotspot.",
     "Fujifilm: SET UP › CONNECTION SETTING › NETWORK SETTING › ACCESS POINT SETTING."},
    {"Turn on wireless tethering", "Set the camera's PC connection mode to wireless tethered shooting.",
     "Fujifilm: SET UP › CONNECTION SETTING › PC CONNECTION MODE › WIRELESS TETHER SHOOTING FIXED."},
    {"Keep Lumivare open", "The camera connects by itself and every shot arrives here.", nullptr},
};

QColor toneColour(StatusTone tone, const StudioColors &colors)
{
    switch (tone) {
    case StatusTone::muted:
        return colors.textMuted;
    case StatusTone::warning:
        return colors.warn;
    case StatusTone::success:
        return colors.ok;
    case StatusTone::error:
        return colors.danger;
    }
    // Reached only by a value outside the enumerators.
    return colors.textMuted;
}

} // namespace

// Only connecting and failed show the tether's own error text. Off and searching ignore an error,
// so an old message can't replace their wording. The error text is shown as it comes, without
// translation.
WifiStatusLine wifiStatusLine(WifiTetherStatus status, const std::optional<QString> &error,
                              const std::optional<QString> &camera)
{
    // An empty error counts as none, otherwise the status line would go blank.
    const bool hasError = error && !error->isEmpty();
    switch (status) {
    case WifiTetherStatus::off:
        return {l10n::tr(QStringLiteral("Off")), StatusTone::muted};
    case WifiTetherStatus::searching:
        return {l10n::tr(QStringLiteral("Waiting for the camera…")), StatusTone::warning};
    case WifiTetherStatus::connecting:
        // An error here keeps the warning tone, since the connection is still being tried. The
        // same text under failed takes the error tone.
        return {hasError ? *error : l10n::tr(QStringLiteral("Connecting to the camera…")), StatusTone::warning};
    case WifiTetherStatus::ready: {
        const QString name = camera && !camera->isEmpty() ? *camera : l10n::tr(QStringLiteral("Camera"));
        return {l10n::tr(QStringLiteral("{camera} connected — shoot away"), {{QStringLiteral("camera"), name}}),
                StatusTone::success};
    }
    case WifiTetherStatus::failed:
        return {hasError ? *error : l10n::tr(QStringLiteral("Connection lost, retrying…")), StatusTone::error};
    }
    // A status without a case gives an empty, muted line.
    return {};
}

QStringList newestLogLines(const QStringList &log, int count)
{
    // With 10 lines and a count of 6 the copy starts at index 4 and holds the last six. With 4
    // lines the difference is -2, which is raised to 0, so the whole log comes back.
    return log.mid(qMax<qsizetype>(0, log.size() - count));
}

// The tether is kept in a QPointer and may go away before the sheet does. usbCamera is called
// again on each refresh, so it must stay callable as long as the sheet lives. It may also be
// empty.
ConnectInfoSheet::ConnectInfoSheet(WifiTether &tether, std::function<std::optional<QString>()> usbCamera,
                                   QWidget *parent)
    : ModalOverlay(QSize(kWidth, 4000), parent), tether_(&tether), usbCamera_(std::move(usbCamera))
{
    setObjectName(QStringLiteral("connect-info-sheet"));
    setBottomSheet(true);
    column()->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(card());
    scroll->setObjectName(QStringLiteral("connect-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent. The scroll area takes ownership in setWidget below, once the rows are
    // in place.
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("connect-content"));
    auto *rows = new QVBoxLayout(content_);
    rows->setContentsMargins(24, 24, 24, 24);
    rows->setSpacing(kStepSpacing);
    title_ = wrappedLabel(content_, QStringLiteral("connect-title"));
    rows->addWidget(title_);
    int number = 1;
    // The rows get their structure here and their texts in refresh, so a change of language needs
    // no new widgets.
    for (const Step &step : kSteps) {
        auto *row = new QWidget(content_);
        // Numbered from 1 like the digit on screen, so the first row is "connect-step-1" although
        // its index in the lists is 0.
        row->setObjectName(QStringLiteral("connect-step-%1").arg(number));
        auto *grid = new QGridLayout(row);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(2);
        grid->setColumnMinimumWidth(0, kNumberColumn);
        grid->setColumnStretch(1, 1);
        auto *digit = new QLabel(QString::number(number), row);
        digit->setObjectName(QStringLiteral("connect-step-number"));
        digit->setFixedWidth(kNumberColumn);
        QLabel *heading = wrappedLabel(row, QStringLiteral("connect-step-title"));
        QLabel *text = wrappedLabel(row, QStringLiteral("connect-step-text"));
        grid->addWidget(digit, 0, 0, Qt::AlignTop);
        grid->addWidget(heading, 0, 1);
        grid->addWidget(text, 1, 1);
        QLabel *example = nullptr;
        if (step.example) {
            example = wrappedLabel(row, QStringLiteral("connect-step-example"));
            grid->addWidget(example, 2, 1);
        }
        rows->addWidget(row);
        numbers_ << digit;
        stepTitles_ << heading;
        stepTexts_ << text;
        // Appended even when null, so that index i means the same step in all four lists and in
        // kSteps.
        examples_ << example;
        ++number;
    }
    address_ = wrappedLabel(content_, QStringLiteral("connect-address"));
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rows->addWidget(address_);
    log_ = new QLabel(content_);
    log_->setObjectName(QStringLiteral("connect-log"));
    // Plain text keeps QLabel from reading a log line that contains tags as rich text.
    log_->setTextFormat(Qt::PlainText);
    log_->setWordWrap(true);
    log_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rows->addWidget(log_);
    rows->addStretch(1);
    scroll->setWidget(content_);
    column()->addWidget(scroll);
    connect(&tether, &WifiTether::changed, this, &ConnectInfoSheet::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &ConnectInfoSheet::refresh);
    // Texts first, then styles. Both need log_, the last label made, so neither can run earlier in
    // the constructor.
    refresh();
    restyle();
}

// Fills all texts from the tether's present state. It keeps nothing between calls, so it can be
// run at any time and as often as needed.
void ConnectInfoSheet::refresh()
{
    // tether_ turns null when the tether is destroyed, and the sheet then keeps its last texts. A
    // null log_ means the labels are still being made.
    if (!tether_ || !log_)
        return;
    std::optional<QString> camera = tether_->camera();
    // The name on Wi-Fi wins, then the one on USB, then the general words "the camera". An empty
    // name counts as missing at both stages.
    if (!camera || camera->isEmpty())
        camera = usbCamera_ ? usbCamera_() : std::nullopt;
    const QString cameraName = camera && !camera->isEmpty() ? *camera : l10n::tr(QStringLiteral("the camera"));
    title_->setText(l10n::tr(QStringLiteral("Connect over Wi-Fi")));
    for (qsizetype i = 0; i < stepTitles_.size(); ++i) {
        const Step &step = kSteps[i];
        stepTitles_[i]->setText(l10n::tr(QString::fromUtf8(step.title)));
        stepTexts_[i]->setText(l10n::tr(QString::fromUtf8(step.text), {{QStringLiteral("camera"), cameraName}}));
        if (examples_[i])
            examples_[i]->setText(l10n::tr(QString::fromUtf8(step.example)));
    }
    const std::optional<QString> address = tether_->address();
    const bool known = address && !address->isEmpty();
    // Hidden rather than only emptied, because a visible empty label would still take its place
    // and spacing in the column.
    address_->setVisible(known);
    address_->setText(
        known ? l10n::tr(QStringLiteral("This computer: {address}"), {{QStringLiteral("address"), *address}})
              : QString());
    const QStringList lines = newestLogLines(tether_->log(), kLogLines);
    log_->setVisible(!lines.isEmpty());
    log_->setText(lines.join(QLatin1Char('\n')));
    // Comes last, because the texts and the visibility set above decide the height that
    // cardHeightFor works out.
    placeCard();
}

int ConnectInfoSheet::cardHeightFor(int width) const
{
    // Asked once before the content exists, while the overlay is being made.
    if (!content_)
        return 0;
    // The card's 1 px outline on each side narrows the content.
    const int inner = qMax(0, width - 2);
    QLayout *layout = content_->layout();
    // Wrapped labels grow taller as they get narrower, so the height is asked for the inner width.
    // At a width of 560 the content is measured at 558 and the two outline pixels are added back
    // to its height.
    return 2 + (layout->hasHeightForWidth() ? layout->totalHeightForWidth(inner) : layout->totalSizeHint().height());
}

// Sets fonts and colours only, never texts. Without a theme it does nothing, and the next style or
// parent change tries again.
void ConnectInfoSheet::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    // restyling_ keeps a style event raised by the changes below from entering the method a second
    // time. Testing log_ is enough for all the labels, as it is the last one made.
    if (restyling_ || !theme || !log_)
        return;
    restyling_ = true;
    const StudioColors &colors = theme->colors;
    TextStyle title = theme->text.titleLarge;
    title.weight = 700;
    title.color = colors.text;
    applyTextStyle(*title_, title);
    TextStyle heading = theme->text.titleSmall;
    heading.color = colors.text;
    TextStyle body = theme->text.bodyMedium;
    body.color = colors.text;
    TextStyle small = theme->text.bodySmall;
    small.color = colors.textMuted;
    for (QLabel *label : std::as_const(numbers_))
        applyTextStyle(*label, heading);
    for (QLabel *label : std::as_const(stepTitles_))
        applyTextStyle(*label, heading);
    for (QLabel *label : std::as_const(stepTexts_))
        applyTextStyle(*label, body);
    for (QLabel *label : std::as_const(examples_))
        if (label)
            applyTextStyle(*label, small);
    applyTextStyle(*address_, body);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    // The hint lets Qt choose another fixed-width font where the named family isn't installed.
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(11);
    log_->setFont(mono);
    // The selector names the label, so the rule stays off other widgets. QColor::name gives the
    // colour without its alpha, so the box is drawn opaque.
    const QString box = QStringLiteral("QLabel#connect-log { background: %1; color: %2; border-radius: 6px;"
                                       " padding: 8px; }")
                            .arg(colors.panel.name(), colors.text.name());
    // Setting a sheet makes Qt style the widget again even when the text is the same, so an equal
    // one is skipped.
    if (log_->styleSheet() != box)
        log_->setStyleSheet(box);
    // Bound to the object name, because a bare background rule would pass on to every label
    // inside.
    const QString clear = QStringLiteral("QWidget#connect-content { background: transparent; }");
    if (content_->styleSheet() != clear)
        content_->setStyleSheet(clear);
    restyling_ = false;
}

void ConnectInfoSheet::changeEvent(QEvent *event)
{
    ModalOverlay::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange)
        restyle();
}

InfoButton::InfoButton(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("wifi-info"));
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
    setIconSize(QSize(kInfoIcon, kInfoIcon));
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &InfoButton::retranslate);
    retranslate();
    restyle();
}

void InfoButton::retranslate()
{
    setToolTip(l10n::tr(QStringLiteral("How to connect")));
    // The button shows only an icon, so the tooltip also serves as the name for screen readers.
    setAccessibleName(toolTip());
}

void InfoButton::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    // A button made before it has a themed parent stays without an icon until ParentChange brings
    // it back here.
    if (restyling_ || !theme)
        return;
    restyling_ = true;
    setIcon(Glyph::icon(kInfoGlyph, kInfoIcon, theme->colors.textMuted));
    restyling_ = false;
}

void InfoButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange)
        restyle();
}

WifiTetherSection::WifiTetherSection(AppController &controller, QWidget *parent)
    : QWidget(parent), controller_(controller)
{
    setObjectName(QStringLiteral("wifi-section"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("wifi-icon"));
    icon_->setFixedSize(kWifiIcon, kWifiIcon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(4);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("wifi-title"));
    info_ = new InfoButton(this);
    connect(info_, &QToolButton::clicked, this, [this] { showInfo(); });
    titleRow->addWidget(title_);
    titleRow->addWidget(info_);
    titleRow->addStretch(1);
    status_ = wrappedLabel(this, QStringLiteral("wifi-status"));
    texts->addLayout(titleRow);
    texts->addWidget(status_);
    switch_ = new SwitchRow(this);
    switch_->setObjectName(QStringLiteral("wifi-switch"));
    switch_->setFixedWidth(SwitchRow::kTrackWidth + 4);
    connect(switch_, &SwitchRow::toggled, this, [this](bool on) {
        // The lambda captures nothing and takes its values as parameters. Parameters are copied
        // into the coroutine's frame, while captures would live in the lambda object, which is
        // gone once this statement ends and the task may still be running.
        [](QPointer<AppController> owner, bool enable) -> QCoro::Task<> {
            if (!owner)
                co_return;
            try {
                // Named: g++ 12 destroys a temporary inside a co_await expression twice.
                QCoro::Task<> switching = owner->setWifiTether(enable);
                co_await std::move(switching);
            } catch (const std::exception &error) {
                qCWarning(lcHome).noquote() << "Wi-Fi tether switch failed:" << errorText(error);
            }
        }(&controller_, on);
        // Doesn't wait for the task to finish. It sets the switch back to the stored choice at
        // once, and later progress arrives through the tether's changed signal.
        refresh();
    });
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    row->addWidget(switch_, 0, Qt::AlignVCenter);
    connect(&controller_.wifi(), &WifiTether::changed, this, &WifiTetherSection::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &WifiTetherSection::refresh);
    refresh();
}

// Two sources meet here: the switch shows the stored preference, the status line shows what the
// tether is doing. They may differ, for example when the choice is on while the connection has
// failed.
void WifiTetherSection::refresh()
{
    // switch_ is the last widget made, so the ones used below exist whenever it does.
    if (!switch_)
        return;
    const WifiTether &tether = controller_.wifi();
    const bool enabled = controller_.preferences().truth(AppController::kWifiTetherKey, false);
    // Must not emit toggled: that signal calls setWifiTether and then this method again.
    switch_->setCheckedQuietly(enabled);
    title_->setText(l10n::tr(QStringLiteral("Connect over Wi-Fi")));
    switch_->setAccessibleName(title_->text());
    const WifiStatusLine line = wifiStatusLine(tether.status(), tether.error(), tether.camera());
    status_->setText(line.text);
    const StudioThemeData *theme = StudioTheme::find(this);
    // The texts above are set before this test, so they are right even without a theme. Only
    // colours, fonts and the icon wait for one.
    if (!theme || restyling_)
        return;
    restyling_ = true;
    const QColor tone = toneColour(line.tone, theme->colors);
    TextStyle title = theme->text.bodyLarge;
    title.weight = 600;
    title.color = theme->colors.text;
    applyTextStyle(*title_, title);
    TextStyle status = theme->text.bodyMedium;
    status.size = 12;
    status.color = tone;
    applyTextStyle(*status_, status);
    // Drawn again on each refresh, since its colour follows both the status and the switch. The
    // label's pixel ratio keeps it sharp on dense screens.
    icon_->setPixmap(
        Glyph::pixmap(kWifiGlyph, kWifiIcon, enabled ? tone : theme->colors.textMuted, icon_->devicePixelRatioF()));
    restyling_ = false;
}

// Opens at most one sheet at a time. The coroutine stays suspended while the sheet is shown, and
// nothing is left to do after it.
QCoro::Task<> WifiTetherSection::showInfo()
{
    // A QPointer, so it clears itself when the sheet is deleted and the next click can open a new
    // one.
    if (sheet_)
        co_return;
    // The sheet calls this back on later refreshes, so it holds a guarded pointer and reports no
    // camera once the service is gone.
    const QPointer<CameraService> camera(&controller_.camera());
    auto *sheet = new ConnectInfoSheet(controller_.wifi(), [camera]() -> std::optional<QString> {
        return camera ? camera->cameraName() : std::nullopt;
    });
    // Stored before showModal, so that infoSheet and the test above see the sheet from the start.
    sheet_ = sheet;
    QCoro::Task<> showing = showModal(this, sheet, QStringLiteral("connect_info"));
    co_await std::move(showing);
}

void WifiTetherSection::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange)
        refresh();
}

} // namespace lumivare::ui
