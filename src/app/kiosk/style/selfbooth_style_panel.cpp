/*
 * Builds its widgets once and afterwards only pours stored values and translated texts into them.
 * A control's signal goes to a lambda that writes the kiosk or tether settings; the services'
 * changed signals lead back to refresh, which reads everything again. Look chips are matched to
 * the store by an id kept as a widget property, beauty sliders to the list of members by their
 * position. Fonts and colours are applied apart from the values, at construction and on style
 * changes.
 */
#include "kiosk/style/selfbooth_style_panel.h"

#include "booth/style/kiosk_style.h"
#include "camera/tether_settings.h"
#include "controller/app_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "kiosk/style/drop_down_button.h"
#include "kiosk/style/look_offer.h"
#include "kiosk/style/style_countdown.h"
#include "kiosk/style/style_level.h"
#include "kiosk/style/style_pick.h"
#include "kiosk/style/style_section.h"
#include "kiosk/style/style_toggle.h"
#include "kiosk/style/toggle_switch.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "presets/preset_store.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/flow_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr int kColumnWidth = 760;
constexpr int kSectionGap = 32;
constexpr char kLookIdProperty[] = "lookId";

QLabel *wrappedLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Only picks the three services out of the controller; delegating keeps the set-up in one place
// and lets the panel run without an AppController.
SelfboothStylePanel::SelfboothStylePanel(AppController &controller, QWidget *parent)
    : SelfboothStylePanel(StylePanelServices{controller.kiosk(), controller.tether(), controller.presets()}, parent)
{
}

SelfboothStylePanel::SelfboothStylePanel(StylePanelServices services, QWidget *parent)
    : QWidget(parent), services_(services)
{
    setObjectName(QStringLiteral("selfbooth-style-panel"));
    // The widgets must exist before refresh and restyle run, as both use them without a null
    // check. The services are held by reference and must outlive the panel.
    build();
    connect(&services_.kiosk, &KioskSettings::changed, this, &SelfboothStylePanel::refresh);
    connect(&services_.tether, &TetherSettings::changed, this, &SelfboothStylePanel::refresh);
    connect(&services_.presets, &PresetStore::changed, this, &SelfboothStylePanel::refresh);
    // All texts are fetched inside refresh, so a language change needs no path of its own.
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &SelfboothStylePanel::refresh);
    refresh();
    restyle();
}

void SelfboothStylePanel::build()
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("style-panel-scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width. With the horizontal bar off nothing could be
    // scrolled sideways, which is why the long hints wrap.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->addWidget(scroll_);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("style-panel-content"));
    auto *centre = new QHBoxLayout(content);
    centre->setContentsMargins(24, 24, 24, 32);
    auto *columnWidget = new QWidget(content);
    columnWidget->setMaximumWidth(kColumnWidth);
    // The column takes the width up to its maximum and the stretch after it gets the rest: in a
    // viewport of 1000 the margins leave 952, so the column has 760 and 192 stay empty on the
    // trailing side.
    centre->addWidget(columnWidget, 1);
    centre->addStretch(0);
    auto *column = new QVBoxLayout(columnWidget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // Titles, hints and toggles are created without text; the first refresh fills them in.
    filtersTitle_ = new StyleSection({}, columnWidget);
    filtersHint_ = wrappedLabel(columnWidget, QStringLiteral("style-filters-hint"));
    chipArea_ = new QWidget(columnWidget);
    chipArea_->setObjectName(QStringLiteral("style-offers"));
    chipFlow_ = new FlowLayout(chipArea_, 8, 8);
    // One line: beside the drop-down a wrapping label would be squeezed onto two.
    startLabel_ = new QLabel(columnWidget);
    startLabel_->setObjectName(QStringLiteral("style-default-label"));
    start_ = new DropDownButton(columnWidget);
    start_->setObjectName(QStringLiteral("style-default"));
    auto *startRow = new QHBoxLayout;
    startRow->setSpacing(16);
    startRow->addWidget(startLabel_);
    startRow->addWidget(start_);
    startRow->addStretch(1);
    noFilter_ = wrappedLabel(columnWidget, QStringLiteral("style-no-filter"));
    column->addWidget(filtersTitle_);
    column->addWidget(filtersHint_);
    column->addWidget(chipArea_);
    column->addSpacing(4);
    column->addLayout(startRow);
    column->addWidget(noFilter_);

    // The layout puts its own spacing between the neighbours as well, so only the difference is
    // added: 32 - 12 = 20 here, 32 in all.
    column->addSpacing(kSectionGap - column->spacing());
    beautyTitle_ = new StyleSection({}, columnWidget);
    beautyHint_ = wrappedLabel(columnWidget, QStringLiteral("style-beauty-hint"));
    column->addWidget(beautyTitle_);
    column->addWidget(beautyHint_);
    // One slider per member, appended in list order. refreshBeauty pairs sliders and members by
    // index and depends on this order.
    for (const KioskBeauty &member : KioskBeauty::all()) {
        auto *level = new StyleLevel(member.shownLabel(), member.defaultAmount, columnWidget);
        level->setObjectName(QStringLiteral("style-beauty-") + member.id);
        // The connection outlives the loop, so the lambda captures a copy of the id and not the
        // loop's reference.
        const QString id = member.id;
        connect(level, &StyleLevel::changed, this, [this, id](double amount) { setBeauty(id, amount); });
        levels_.append(level);
        column->addWidget(level);
    }

    column->addSpacing(kSectionGap - column->spacing());
    shootingTitle_ = new StyleSection({}, columnWidget);
    remote_ = new StyleToggle({}, {}, false, columnWidget);
    remote_->toggle()->setObjectName(QStringLiteral("start-remote-shutter"));
    countdown_ = new StyleCountdown(columnWidget);
    mirror_ = new StyleToggle({}, {}, false, columnWidget);
    mirror_->toggle()->setObjectName(QStringLiteral("style-mirror"));
    video_ = new StyleToggle({}, {}, false, columnWidget);
    video_->toggle()->setObjectName(QStringLiteral("style-record-video"));
    column->addWidget(shootingTitle_);
    column->addWidget(remote_);
    column->addWidget(countdown_);
    column->addWidget(mirror_);
    column->addWidget(video_);
    column->addStretch(1);
    // Set last, because a scroll area needs the widget's layout in place beforehand. It also takes
    // ownership of the content, which was created without a parent.
    scroll_->setWidget(content);

    // Each handler fills in only the field its control stands for. The starting look, remote and
    // video belong to the kiosk settings, mirror and countdown to the tether settings.
    connect(start_, &DropDownButton::chosen, this,
            [this](const QString &id) { services_.kiosk.update({.defaultLookId = id}); });
    connect(remote_, &StyleToggle::changed, this, [this](bool on) { services_.kiosk.update({.remoteShutter = on}); });
    connect(video_, &StyleToggle::changed, this, [this](bool on) { services_.kiosk.update({.recordVideo = on}); });
    connect(mirror_, &StyleToggle::changed, this, [this](bool on) { services_.tether.setMirror(on); });
    connect(countdown_, &StyleCountdown::chosen, this, [this](int seconds) { services_.tether.setCountdown(seconds); });
}

// Refreshes all sections whichever service reported, because they mix sources: the looks need the
// kiosk settings and the store, the shooting part the kiosk and tether settings.
void SelfboothStylePanel::refresh()
{
    refreshLooks();
    refreshBeauty();
    refreshShooting();
}

void SelfboothStylePanel::refreshLooks()
{
    filtersTitle_->setText(l10n::tr(QStringLiteral("Filters")));
    filtersHint_->setText(l10n::tr(QStringLiteral("Tap the filters customers may use; tap again to take one off.")));
    startLabel_->setText(l10n::tr(QStringLiteral("Each session starts with")));
    noFilter_->setText(l10n::tr(QStringLiteral("No filter added: customers shoot with the original colours only.")));

    // One chip per look of the store, the user's own first; a look id the store repeats shows once.
    // Chips of looks that stay are kept and only put in the new order.
    QHash<QString, StylePick *> kept;
    // Every chip leaves the flow, though not its parent, so that adding them back one by one
    // yields the store's order.
    for (StylePick *chip : std::as_const(chips_)) {
        kept.insert(chip->property(kLookIdProperty).toString(), chip);
        chipFlow_->removeWidget(chip);
    }
    chips_.clear();
    const QStringList offered = offeredLooks(services_.kiosk, services_.presets);
    QSet<QString> shown;
    for (const Preset &look : services_.presets.all()) {
        if (shown.contains(look.id()))
            continue;
        shown.insert(look.id());
        // take also removes the entry, so whatever remains in kept after the loop has no look any
        // more. With chips a, b, c and a store of c, a, d, the chips c and a are reused, d is
        // created and b is left over.
        StylePick *chip = kept.take(look.id());
        if (!chip) {
            chip = new StylePick(look.name(), false, chipArea_);
            chip->setObjectName(QStringLiteral("style-offer-") + look.id());
            chip->setProperty(kLookIdProperty, look.id());
            const QString id = look.id();
            connect(chip, &StylePick::clicked, this, [this, id] { toggleLook(id); });
            // A child created under a parent that is already visible stays hidden until it is
            // shown explicitly.
            chip->show();
        }
        // Set on reused chips too, since a look can change its name and keep its id.
        chip->setLabel(look.name());
        chip->setOn(offered.contains(look.id()));
        chipFlow_->addWidget(chip);
        chips_.append(chip);
    }
    // A chip of a look that went is taken out of the panel at once, and freed once any event it
    // is handling is done.
    for (StylePick *gone : std::as_const(kept)) {
        gone->hide();
        // Without a parent nothing else would delete the chip, so the deleteLater call has to
        // follow.
        gone->setParent(nullptr);
        gone->deleteLater();
    }
    chipFlow_->invalidate();

    // The first choice has the empty key, which is what shownStartLook returns when no offered
    // look is the start, so there is an item to show in that case too.
    QList<DropDownButton::Choice> choices{
        {QString(), l10n::tr(QStringLiteral("Original")), QStringLiteral("style-default-original")}};
    for (const QString &id : offered)
        if (const std::optional<Preset> look = services_.presets.byId(id))
            choices.append({id, look->name(), QStringLiteral("style-default-") + id});
    // The list goes in before the current key, because a key missing from the list shows nothing.
    start_->setChoices(choices);
    start_->setCurrent(shownStartLook(services_.kiosk, services_.presets));
    noFilter_->setVisible(offered.isEmpty());
}

void SelfboothStylePanel::refreshBeauty()
{
    beautyTitle_->setText(l10n::tr(QStringLiteral("Beauty")));
    beautyHint_->setText(l10n::tr(QStringLiteral("Where each session starts; customers can still change it.")));
    const QMap<QString, double> &stored = services_.kiosk.defaultBeauty();
    const QList<KioskBeauty> &members = KioskBeauty::all();
    int labelWidth = 0;
    for (int i = 0; i < levels_.size(); ++i) {
        // Labels are set before measuring, as a new language changes their widths.
        levels_[i]->setLabel(members[i].shownLabel());
        // A member without a stored amount shows its default; a stored 0 counts as an amount and
        // is shown as 0.
        levels_[i]->setValue(stored.value(members[i].id, members[i].defaultAmount));
        labelWidth = qMax(labelWidth, levels_[i]->labelWidthHint());
    }
    // The sliders start and end at the same place in every row.
    for (StyleLevel *level : std::as_const(levels_))
        level->setLabelWidth(labelWidth);
}

void SelfboothStylePanel::refreshShooting()
{
    const KioskSettings &kiosk = services_.kiosk;
    const TetherSettings &tether = services_.tether;
    shootingTitle_->setText(l10n::tr(QStringLiteral("Shooting setup")));
    remote_->setTexts(l10n::tr(QStringLiteral("Shoot with a remote")),
                      l10n::tr(QStringLiteral("Hides the shutter button on the shooting screen, and shots go at once "
                                              "without the countdown.")));
    remote_->setValue(kiosk.remoteShutter());
    // The countdown also gets the remote flag, since shots by remote go without a countdown.
    countdown_->showState(tether.countdown(), kiosk.remoteShutter());
    mirror_->setTexts(l10n::tr(QStringLiteral("Mirror the photos")),
                      l10n::tr(QStringLiteral("Customers see themselves as in a mirror, on screen and in the "
                                              "photos.")));
    mirror_->setValue(tether.mirror());
    video_->setTexts(l10n::tr(QStringLiteral("Make a video of the photos for the customer")),
                     l10n::tr(QStringLiteral("A short video of the session’s photos, uploaded to the order’s Video "
                                             "folder on Drive.")));
    video_->setValue(kiosk.recordVideo());
}

void SelfboothStylePanel::toggleLook(const QString &id)
{
    // The change is worked out from the stored settings at the time of the click, not from how the
    // chip looks.
    services_.kiosk.update(toggledLook(services_.kiosk, services_.presets, id));
}

void SelfboothStylePanel::setBeauty(const QString &id, double amount)
{
    // The update carries the whole map, so the stored one is copied and a single entry replaced: a
    // at 0.2 and b at 0.5 with b set to 0.3 becomes a at 0.2 and b at 0.3. Sending the one entry
    // alone would leave the other members out.
    QMap<QString, double> beauty = services_.kiosk.defaultBeauty();
    beauty.insert(id, amount);
    services_.kiosk.update({.defaultBeauty = beauty});
}

void SelfboothStylePanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Handling only StyleChange is enough for the colours and fonts set here; sizes and values do
    // not depend on it.
    if (event->type() == QEvent::StyleChange)
        restyle();
}

void SelfboothStylePanel::restyle()
{
    // Setting fonts and palettes below sends style events of their own.
    if (restyling_)
        return;
    restyling_ = true;
    const TextStyles &text = StudioTheme::text(this);
    const StudioColors &colors = StudioTheme::colors(this);
    // These are copies of the theme's styles, so changing the colour or weight stays local to the
    // labels.
    TextStyle hint = text.bodySmall;
    hint.color = colors.textMuted;
    for (QLabel *label : {filtersHint_, beautyHint_, noFilter_})
        applyTextStyle(*label, hint);
    TextStyle start = text.bodyMedium;
    start.weight = 500;
    start.color = colors.text;
    applyTextStyle(*startLabel_, start);
    restyling_ = false;
}

} // namespace lumivare::ui
