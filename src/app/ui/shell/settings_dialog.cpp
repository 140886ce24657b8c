/*
 * Builds the settings card once and then only rewrites it in place. Each segmented control turns
 * its part index into a value through a table and writes it to the owning service. The services'
 * changed signals lead back to refresh() or showStartMode(), which read the stored values again,
 * so a change made elsewhere shows up the same way as a click. Sections and captions are gathered
 * in two lists as they are added, and refresh() and restyle() walk these lists. The start mode is
 * the one choice that also leaves the dialog.
 */
#include "ui/shell/settings_dialog.h"

#include "camera/tether_settings.h"
#include "controller/app_controller.h"
#include "kiosk/page/kiosk_actions.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "platform/appearance.h"
#include "ui/home/dialog_header.h"
#include "ui/panels/segmented.h"
#include "ui/shell/hdmi_input_picker.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

namespace lumivare::ui {

namespace {

constexpr char32_t kSettingsGlyph = 0xE8B8;
constexpr char32_t kSystemGlyph = 0xE1AB; // brightness_auto
constexpr char32_t kLightGlyph = 0xE518;  // light_mode
constexpr char32_t kDarkGlyph = 0xE51C;   // dark_mode
constexpr int kSideMargin = 20;
constexpr int kTopMargin = 16;
constexpr int kBottomMargin = 24;
constexpr int kSectionGap = 24;
constexpr int kTitleGap = 8;
constexpr int kCaptionGap = 8;

// The position in each of these tables is the segment index. refresh() must list its labels and
// glyphs in the same order, or a click would store a different value from the one shown.
constexpr std::array<ThemeMode, 3> kModes = {ThemeMode::system, ThemeMode::light, ThemeMode::dark};
// Seconds, with 0 standing for no countdown. refresh() counts on the 0 being first, since it
// labels that part "Off" and builds the others from their numbers.
constexpr std::array<int, 4> kCountdowns = {0, 3, 5, 10};
constexpr std::array<l10n::AppLanguage, 3> kLanguages = {l10n::AppLanguage::system, l10n::AppLanguage::en,
                                                         l10n::AppLanguage::vi};
// The stored start mode values. startScreenFor() in the start gate compares against the same two
// spellings, so they must change together.
const QString kSelfbooth = QStringLiteral("selfbooth");
const QString kEditor = QStringLiteral("editor");

// Turns a stored value back into its segment index by a linear search: a countdown of 5 gives 2,
// while 7 is not in the table and gives -1.
template <typename T, size_t N>
int indexIn(const std::array<T, N> &values, T value)
{
    for (size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    return -1;
}

QString appearanceCaption(ThemeMode mode)
{
    // There is no default label, so a compiler that checks enum switches can point out a mode
    // added later. System leaves the switch and shares the final return, which also covers a value
    // outside the enum.
    switch (mode) {
    case ThemeMode::light:
        return l10n::tr(QStringLiteral("White, like the phone app."));
    case ThemeMode::dark:
        return l10n::tr(QStringLiteral("Black around the photo, easier on the eyes in a dim studio."));
    case ThemeMode::system:
        break;
    }
    return l10n::tr(QStringLiteral("Follows the desktop's light or dark mode."));
}

} // namespace

// The base class comes first in the initializer list because card() is already needed for the
// header, the divider and the scroll area. The content widget starts without a parent; the scroll
// area takes ownership of it in setWidget() below. No text is set here apart from the header's, as
// refresh() fills in the rest.
SettingsDialog::SettingsDialog(AppController &controller, QWidget *parent)
    : ModalOverlay(QSize(kWidth, kHeight), parent), controller_(controller),
      header_(new DialogHeader(
          kSettingsGlyph, QStringLiteral("Settings"), [this] { dismiss(); }, card())),
      divider_(new QWidget(card())), scroll_(new QScrollArea(card())), content_(new QWidget)
{
    setObjectName(QStringLiteral("settings-dialog"));
    column()->setContentsMargins(0, 0, 0, 0);
    column()->setSpacing(0);
    divider_->setObjectName(QStringLiteral("settings-divider"));
    divider_->setAttribute(Qt::WA_StyledBackground);
    divider_->setFixedHeight(1);
    column()->addWidget(header_);
    column()->addWidget(divider_);

    content_->setObjectName(QStringLiteral("settings-content"));
    content_->setAutoFillBackground(false);
    // The layout has to be on content_ before the first addSection() or addLabel(), since both
    // append to content_->layout(). The order of the calls below is therefore the order on screen.
    auto *layout = new QVBoxLayout(content_);
    layout->setContentsMargins(kSideMargin, kTopMargin, kSideMargin, kBottomMargin);
    layout->setSpacing(0);

    addSection(QStringLiteral("settings-section-appearance"));
    appearance_ = new Segmented([this](int index) { controller_.appearance().setMode(kModes[index]); }, content_);
    appearance_->setObjectName(QStringLiteral("settings-appearance"));
    layout->addWidget(appearance_);
    layout->addSpacing(kCaptionGap);
    appearanceCaption_ = addLabel(QStringLiteral("settings-appearance-caption"));

    layout->addSpacing(kSectionGap);
    addSection(QStringLiteral("settings-section-capture"));
    countdownCaption_ = addLabel(QStringLiteral("settings-countdown-caption"));
    layout->addSpacing(kCaptionGap);
    countdown_ = new Segmented([this](int index) { controller_.tether().setCountdown(kCountdowns[index]); }, content_);
    countdown_->setObjectName(QStringLiteral("settings-countdown"));
    layout->addWidget(countdown_);
    // The HDMI picker belongs to the capture section, so it gets 24 - 8 = 16 pixels instead of the
    // full gap that separates two sections.
    layout->addSpacing(kSectionGap - kCaptionGap);
    // The picker gets the camera and tether services itself. Nothing in refresh() updates it.
    hdmi_ = new HdmiInputPicker(controller_.camera(), controller_.tether(), content_);
    layout->addWidget(hdmi_);

    layout->addSpacing(kSectionGap);
    addSection(QStringLiteral("settings-section-language"));
    language_ = new Segmented([](int index) { l10n::Language::instance().set(kLanguages[index]); }, content_);
    language_->setObjectName(QStringLiteral("settings-language"));
    layout->addWidget(language_);

    layout->addSpacing(kSectionGap);
    addSection(QStringLiteral("settings-section-kiosk"));
    kioskCaption_ = addLabel(QStringLiteral("settings-kiosk-caption"));
    layout->addSpacing(12);
    layout->addWidget(new KioskActions(controller_, true, content_));
    layout->addSpacing(16);
    startModeCaption_ = addLabel(QStringLiteral("settings-start-mode-caption"));
    layout->addSpacing(kCaptionGap);
    startMode_ = new Segmented([this](int index) { chooseStartMode(index); }, content_);
    startMode_->setObjectName(QStringLiteral("settings-start-mode"));
    layout->addWidget(startMode_);
    // Takes up spare height when the viewport is taller than the content, so the sections stay
    // together at the top.
    layout->addStretch(1);

    scroll_->setObjectName(QStringLiteral("settings-scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which makes the captions wrap. That is what allows
    // the horizontal scroll bar to be off without cutting text away.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Comes after the layout is in place, because a scroll area does not show a widget whose
    // layout is added later.
    scroll_->setWidget(content_);
    scroll_->viewport()->setAutoFillBackground(false);
    column()->addWidget(scroll_, 1);

    // The dialog is the context object of these connections, so they end with it and no service
    // calls into a deleted dialog. A click in a control also arrives here once its service reports
    // the change.
    connect(&controller_.appearance(), &Appearance::changed, this, &SettingsDialog::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &SettingsDialog::refresh);
    connect(&controller_.tether(), &TetherSettings::changed, this, &SettingsDialog::refresh);
    connect(&controller_.kiosk(), &KioskSettings::changed, this, &SettingsDialog::showStartMode);
    // The first fill, as the signals only report later changes. restyle() may find no theme yet
    // when the dialog has no parent; changeEvent() then catches up.
    refresh();
    restyle();
}

// Appends an empty, wrapping label at the current end of the content and records it in captions_,
// from which restyle() gives it the caption style. The caller keeps the returned pointer so that
// refresh() can set the text.
QLabel *SettingsDialog::addLabel(const QString &key)
{
    auto *label = new QLabel(content_);
    label->setObjectName(key);
    label->setWordWrap(true);
    content_->layout()->addWidget(label);
    captions_.append(label);
    return label;
}

QLabel *SettingsDialog::addSection(const QString &key)
{
    auto *title = new QLabel(content_);
    title->setObjectName(key);
    // Vietnamese capitals carry their marks above the font's ascent: room for them above the line.
    title->setContentsMargins(0, 4, 0, 0);
    // addSpacing() belongs to the box layout and not to QLayout. The cast holds because the
    // constructor installs a QVBoxLayout on content_.
    auto *layout = static_cast<QVBoxLayout *>(content_->layout());
    layout->addWidget(title);
    layout->addSpacing(kTitleGap);
    // The position in this list picks the title in refresh(), so sections must be added in the
    // order of the titles there.
    sections_.append(title);
    return title;
}

// Sets every text again along with the selections, because a language change arrives here too. It
// reads from the services and never writes to them.
void SettingsDialog::refresh()
{
    using l10n::tr;
    // One title per addSection() call, in the same order. The loop runs over sections_, so a new
    // section needs its entry here or the index runs past the array.
    const char *const titles[] = {"APPEARANCE", "CAPTURE", "LANGUAGE", "CUSTOMER KIOSK"};
    for (qsizetype i = 0; i < sections_.size(); ++i)
        sections_[i]->setText(tr(QString::fromLatin1(titles[i])));

    const ThemeMode mode = controller_.appearance().mode();
    appearance_->setLabels({tr(QStringLiteral("System")), tr(QStringLiteral("Light")), tr(QStringLiteral("Dark"))});
    appearance_->setGlyphs({kSystemGlyph, kLightGlyph, kDarkGlyph});
    appearance_->setCurrent(indexIn(kModes, mode));
    appearanceCaption_->setText(appearanceCaption(mode));

    countdownCaption_->setText(tr(QStringLiteral("Countdown before the Shoot button fires the camera")));
    QStringList seconds{tr(QStringLiteral("Off"))};
    // Starts at 1 because "Off" already stands for the 0, giving Off, 3 s, 5 s and 10 s.
    for (size_t i = 1; i < kCountdowns.size(); ++i)
        seconds << tr(QStringLiteral("{n} s"), {{QStringLiteral("n"), kCountdowns[i]}});
    countdown_->setLabels(seconds);
    // A countdown set elsewhere to another value matches none of the parts.
    countdown_->setCurrent(indexIn(kCountdowns, controller_.tether().countdown()));

    // The languages' own names stay in their own language, so that anyone finds theirs.
    language_->setLabels(
        {tr(QStringLiteral("System")), l10n::label(l10n::AppLanguage::en), l10n::label(l10n::AppLanguage::vi)});
    language_->setCurrent(indexIn(kLanguages, l10n::Language::instance().language()));

    kioskCaption_->setText(tr(QStringLiteral(
        "A touch screen for self-portrait customers: they enter the PIN of an order made at the counter.")));
    startModeCaption_->setText(tr(QStringLiteral("The app opens into")));
    // Part 0 is the selfbooth and part 1 the editor; showStartMode() and chooseStartMode() both
    // rely on this order.
    startMode_->setLabels({tr(QStringLiteral("Selfbooth")), tr(QStringLiteral("Photo editor"))});
    showStartMode();
    // Comes last because new texts can wrap into a different number of lines and so change the
    // height that cardHeightFor() works out.
    placeCard();
}

void SettingsDialog::showStartMode()
{
    // Anything but the editor, the empty default of a fresh install included, opens the selfbooth.
    startMode_->setCurrent(controller_.kiosk().startMode() == kEditor ? 1 : 0);
}

// Stores the mode and then leaves the settings. With a route stack everything above its root is
// popped, this dialog's route included; without one the dialog only dismisses itself. The QPointer
// turns null if the stack is destroyed during the update.
void SettingsDialog::chooseStartMode(int index)
{
    // The route stack is looked up first: the screen under the dialog may go with the change.
    QPointer<RouteStack> routes = RouteStack::of(this);
    controller_.kiosk().update({.startMode = index == 1 ? kEditor : kSelfbooth});
    // Down to the start gate, which by now shows the chosen screen.
    if (routes)
        routes->popToRoot();
    else
        dismiss();
}

// Adds up the height the card would need to show everything without scrolling. The content is
// measured through its layout because the scroll area's own size hint does not give the full
// wrapped height. With a 1 pixel outline, a width of 480 leaves 478 for the text to wrap in, and
// the outline's top and bottom add 2 to the result.
int SettingsDialog::cardHeightFor(int width) const
{
    // The card's outline takes its share around the header and the scrolling content.
    const QMargins outline = card()->contentsMargins();
    const int inner = width - outline.left() - outline.right();
    return header_->sizeHint().height() + divider_->height() + content_->layout()->totalHeightForWidth(inner) +
           outline.top() + outline.bottom();
}

void SettingsDialog::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (restyling_ || !theme)
        return;
    // Applying styles can raise change events that lead back through changeEvent(). The flag makes
    // such a nested call return at once, so it must be cleared on every way out after this point.
    restyling_ = true;
    const QString line = QStringLiteral("background: %1;").arg(theme->colors.line.name());
    // Setting a style sheet makes Qt style the widget again even when the text is the same, so an
    // unchanged line colour is left alone.
    if (divider_->styleSheet() != line)
        divider_->setStyleSheet(line);
    TextStyle section = theme->text.labelSmall;
    section.color = theme->colors.textMuted;
    for (QLabel *title : std::as_const(sections_))
        applyTextStyle(*title, section);
    TextStyle caption = theme->text.bodySmall;
    caption.color = theme->colors.textMuted;
    for (QLabel *label : std::as_const(captions_))
        applyTextStyle(*label, caption);
    restyling_ = false;
}

void SettingsDialog::changeEvent(QEvent *event)
{
    // ParentChange matters because showSettingsDialog() creates the dialog without a parent, and
    // the theme is looked up from the widget itself.
    ModalOverlay::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ParentChange)
        restyle();
}

// The dialog keeps a reference to the controller, which must therefore outlive it and not just
// this call.
QCoro::Task<> showSettingsDialog(QWidget *screen, AppController &controller)
{
    co_await showModal(screen, new SettingsDialog(controller), QStringLiteral("settings"));
}

} // namespace lumivare::ui
