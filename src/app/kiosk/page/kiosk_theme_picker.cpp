/*
 * Builds the modal in which a look is picked, and keeps its widgets in step with the focused look,
 * the previewed screen, the account, the kiosk settings and the language. The constructor creates
 * the widgets once; from then on a click changes focused_ or screen_ and calls refresh(), which
 * derives all texts and states anew. Account, settings and language notifications run that same
 * refresh(). Fonts and icon colours are kept apart in restyle(), which follows style changes.
 * Using a look either writes its id to the kiosk settings and closes, or hands over to the apply
 * dialog, which closes the picker only on success.
 */
#include "kiosk/page/kiosk_theme_picker.h"

#include "cloud/account/kiosk_account.h"
#include "controller/app_controller.h"
#include "kiosk/page/kiosk_look_places.h"
#include "kiosk/page/kiosk_theme_apply.h"
#include "kiosk/page/kiosk_theme_shot.h"
#include "kiosk/page/kiosk_theme_tiles.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lumivare {

namespace {

constexpr QSize kMaxSize(1080, 720);
constexpr int kWindowEdge = 32;
constexpr int kListWidth = 260;
constexpr int kUseHeight = 44;
constexpr int kCloseIcon = 20;
constexpr char32_t kCloseGlyph = 0xE5CD;

// One preview button: value is the key handed to KioskTheme::preview() and compared with screen_,
// label the untranslated text that refresh() passes through l10n::tr().
struct Segment {
    const char *value;
    const char *label;
};

// The order matters: segments_ is filled from this array and refresh() pairs the two by index.
const Segment kSegments[] = {
    {"welcome", "PIN screen"},
    {"shooting", "Shooting screen"},
    {"qr", "QR screen"},
};

// The apply dialog for the look; the picker closes when it ends with the look applied.
QCoro::Task<> applyLook(QPointer<ThemePicker> picker, AppController &controller, const KioskTheme &look)
{
    // The coroutine stays suspended while the dialog is open. The picker is held by QPointer
    // because it may be destroyed in that time; controller and look are plain references and have
    // to outlive the wait.
    auto applying = showThemeApplyDialog(picker, controller, look);
    const bool applied = co_await applying;
    if (applied && picker)
        picker->dismiss();
}

} // namespace

// focused_ starts at the look that current() gives for the stored theme id and the account. Only
// its address is kept, so the look must outlive the picker.
ThemePicker::ThemePicker(AppController &controller)
    : ModalOverlay(kMaxSize), controller_(controller),
      focused_(&KioskTheme::current(controller.kiosk().themeId(), controller.account().account()))
{
    setObjectName(QStringLiteral("theme-picker"));
    setEdge(kWindowEdge);

    auto *header = new QHBoxLayout;
    title_ = new QLabel(card());
    title_->setObjectName(QStringLiteral("theme-picker-title"));
    header->addWidget(title_, 1);
    close_ = new QPushButton(card());
    close_->setObjectName(QStringLiteral("theme-picker-close"));
    close_->setProperty("variant", QStringLiteral("text"));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setIconSize(QSize(kCloseIcon, kCloseIcon));
    header->addWidget(close_);
    column()->addLayout(header);

    auto *body = new QHBoxLayout;
    body->setSpacing(24);
    auto *list = new QScrollArea(card());
    list->setObjectName(QStringLiteral("theme-list"));
    list->setFixedWidth(kListWidth);
    list->setFrameShape(QFrame::NoFrame);
    list->setWidgetResizable(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither the viewport nor the content widget paints a background, so the card shows through
    // behind the tiles.
    list->viewport()->setAutoFillBackground(false);
    auto *listContent = new QWidget;
    listContent->setAutoFillBackground(false);
    auto *tiles = new QVBoxLayout(listContent);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(12);
    // Tiles are appended in builtIn() order, which refresh() relies on to find each tile's look by
    // index. The callback captures a reference to the list's element, so the list has to stay in
    // place as long as the tiles exist.
    for (const KioskTheme &look : KioskTheme::builtIn()) {
        auto *tile = new ThemeTile(
            look, [this, &look] { focus(look); }, listContent);
        tiles_.append(tile);
        tiles->addWidget(tile);
    }
    custom_ = new CustomLookCard(listContent);
    tiles->addWidget(custom_);
    // The stretch takes the spare height, so that a short list stays at the top instead of
    // spreading out.
    tiles->addStretch(1);
    list->setWidget(listContent);
    body->addWidget(list);

    auto *details = new QVBoxLayout;
    details->setSpacing(16);
    auto *segments = new QHBoxLayout;
    segments->setSpacing(0);
    segmentGroup_ = new QButtonGroup(this);
    // Exclusive, so a click on the segment already checked leaves it checked.
    segmentGroup_->setExclusive(true);
    for (const Segment &segment : kSegments) {
        auto *button = new QPushButton(card());
        const QString value = QString::fromLatin1(segment.value);
        button->setObjectName(QStringLiteral("theme-screen-") + value);
        button->setProperty("variant", QStringLiteral("segment"));
        button->setCheckable(true);
        // screen_ already has its in-class value here, so the "welcome" segment starts checked.
        button->setChecked(value == screen_);
        button->setCursor(Qt::PointingHandCursor);
        segmentGroup_->addButton(button);
        segments_.append(button);
        segments->addWidget(button);
        // value is captured by copy, since the loop's local is gone by the time of the click.
        connect(button, &QPushButton::clicked, this, [this, value] { showScreen(value); });
    }
    segments->addStretch(1);
    details->addLayout(segments);
    auto *previewBox = new QWidget(card());
    previewBox->setObjectName(QStringLiteral("theme-preview"));
    auto *previewLayout = new QVBoxLayout(previewBox);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    preview_ = new KioskThemeShot(*focused_, screen_, 4, previewBox);
    // The shot's own constructor asks for a Preferred height; Expanding lets it take what the
    // texts leave. The box need not be 16:10, as the shot centres its frame in it.
    preview_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    previewLayout->addWidget(preview_);
    details->addWidget(previewBox, 1);

    auto *info = new QHBoxLayout;
    info->setSpacing(16);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    name_ = new QLabel(card());
    name_->setObjectName(QStringLiteral("theme-name"));
    nameRow->addWidget(name_);
    badge_ = new LookBadge(card());
    nameRow->addWidget(badge_, 0, Qt::AlignVCenter);
    nameRow->addStretch(1);
    texts->addLayout(nameRow);
    description_ = new QLabel(card());
    description_->setObjectName(QStringLiteral("theme-description"));
    description_->setWordWrap(true);
    texts->addWidget(description_);
    where_ = new QLabel(card());
    where_->setObjectName(QStringLiteral("theme-where"));
    where_->setWordWrap(true);
    texts->addWidget(where_);
    info->addLayout(texts, 1);
    use_ = new QPushButton(card());
    use_->setObjectName(QStringLiteral("theme-use"));
    use_->setProperty("variant", QStringLiteral("filled"));
    use_->setFixedHeight(kUseHeight);
    use_->setCursor(Qt::PointingHandCursor);
    info->addWidget(use_, 0, Qt::AlignBottom);
    details->addLayout(info);
    body->addLayout(details, 1);
    column()->addLayout(body, 1);

    connect(close_, &QPushButton::clicked, this, &ModalOverlay::dismiss);
    connect(use_, &QPushButton::clicked, this, &ThemePicker::use);
    // These three sources can change while the picker is open. With this as the receiver, Qt drops
    // the connections when the picker is destroyed.
    connect(&controller_.account(), &KioskAccount::changed, this, &ThemePicker::refresh);
    connect(&controller_.kiosk(), &KioskSettings::changed, this, &ThemePicker::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &ThemePicker::refresh);
    // Fills the labels, which are empty until now, so it has to come after every widget exists.
    refresh();
    restyle();
}

int ThemePicker::cardHeightFor(int) const
{
    // As high as the window allows: the preview takes what the list and details leave.
    return kMaxSize.height();
}

// Changes only what is shown; nothing is stored until use().
void ThemePicker::focus(const KioskTheme &look)
{
    focused_ = &look;
    refresh();
}

void ThemePicker::showScreen(const QString &screen)
{
    screen_ = screen;
    refresh();
}

// Two ways to use a look. One with an entry in the account's store goes through the apply dialog,
// and the picker stays open behind it, so cancelling returns here. Any other look is written to
// the kiosk settings at once and the picker closes.
void ThemePicker::use()
{
    const std::optional<BoothAccount> &account = controller_.account().account();
    if (focused_->inStore(account)) {
        // The returned task is not awaited: a QCoro task starts at once and runs on after its
        // object is dropped.
        applyLook(this, controller_, *focused_);
        return;
    }
    controller_.kiosk().update({.themeId = focused_->id});
    dismiss();
}

// Safe to repeat at any time: it reads the current state and overwrites the widgets, keeping
// nothing from the run before.
void ThemePicker::refresh()
{
    const std::optional<BoothAccount> &account = controller_.account().account();
    const QString &themeId = controller_.kiosk().themeId();
    title_->setText(l10n::tr(QStringLiteral("Selfbooth look")));
    close_->setToolTip(l10n::tr(QStringLiteral("Close")));
    for (qsizetype i = 0; i < tiles_.size(); ++i) {
        const KioskTheme &look = KioskTheme::builtIn()[i];
        // The focused tile is found by address, not by id, so focused_ has to point into the
        // builtIn() list for a tile to be framed.
        tiles_[i]->refresh(LookPlaces::of(look, themeId, account), look.exclusive(account), &look == focused_);
    }
    custom_->refresh();
    for (qsizetype i = 0; i < segments_.size(); ++i) {
        segments_[i]->setText(l10n::tr(QString::fromLatin1(kSegments[i].label)));
        // In an exclusive group Qt ignores unchecking the checked button; it gives way when
        // another one is checked. The loop therefore ends with one segment checked, whatever the
        // order. setChecked() does not emit clicked, so showScreen() is not called again.
        segments_[i]->setChecked(QLatin1String(kSegments[i].value) == screen_);
    }
    // Costs little when neither look nor screen changed: setShot() returns early on an unchanged
    // path.
    preview_->setShot(*focused_, screen_);

    const LookPlaces places = LookPlaces::of(*focused_, themeId, account);
    const std::optional<StoreTheme> entry = focused_->inStore(account);
    name_->setText(focused_->name());
    badge_->refresh(focused_->exclusive(account));
    description_->setText(l10n::tr(focused_->description));
    where_->setVisible(entry.has_value());
    // A store entry lists the places it offers, and a tick marks those where the look is in use.
    // With kiosk and guest both set and only the booths using it, the line reads "Booths ✓  ·
    // Customer pages" and the button offers to change where it's used.
    if (entry) {
        const QString check = QStringLiteral(" ✓");
        QStringList parts;
        if (entry->kiosk)
            parts << l10n::tr(QStringLiteral("Booths")) + (places.booths ? check : QString());
        if (entry->guest)
            parts << l10n::tr(QStringLiteral("Customer pages")) + (places.customerPages ? check : QString());
        where_->setText(parts.join(QStringLiteral("  ·  ")));
        use_->setText(places.any() ? l10n::tr(QStringLiteral("Change where it’s used"))
                                   : l10n::tr(QStringLiteral("Use this look")));
        // Stays enabled even when the look is in use, because the dialog can still move it
        // elsewhere.
        use_->setEnabled(true);
    } else {
        // Without a store entry only the booths count: a look already used there has nothing left
        // to apply, so the button is disabled.
        use_->setText(places.booths ? l10n::tr(QStringLiteral("In use")) : l10n::tr(QStringLiteral("Use this look")));
        use_->setEnabled(!places.booths);
    }
}

// Does nothing until a theme is found. restyling_ keeps a StyleChange that arrives while the
// styles are being set from starting this over.
void ThemePicker::restyle()
{
    const ui::StudioThemeData *theme = ui::StudioTheme::find(this);
    if (!theme || restyling_)
        return;
    restyling_ = true;
    ui::applyTextStyle(*title_, theme->text.titleLarge);
    ui::applyTextStyle(*name_, theme->text.titleMedium);
    // A copy, so that muting the colour leaves the theme's own text style as it is.
    ui::TextStyle muted = theme->text.bodyMedium;
    muted.color = theme->colors.textMuted;
    ui::applyTextStyle(*description_, muted);
    ui::applyTextStyle(*where_, theme->text.bodySmall);
    // Passes the badge its own flag again, only to have it pick up the new theme's colours.
    badge_->refresh(badge_->exclusive());
    // The colour is drawn into the icon, so a theme change needs a new one.
    close_->setIcon(ui::Glyph::icon(kCloseGlyph, kCloseIcon, theme->colors.textMuted));
    restyling_ = false;
}

void ThemePicker::changeEvent(QEvent *event)
{
    ModalOverlay::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

QCoro::Task<> showKioskThemePicker(QWidget *screen, AppController &controller)
{
    // The result is dropped: callers learn only that the picker closed, not whether a look was
    // chosen.
    auto showing = ui::showModal(screen, new ThemePicker(controller), QStringLiteral("theme-picker"));
    co_await showing;
}

} // namespace lumivare
