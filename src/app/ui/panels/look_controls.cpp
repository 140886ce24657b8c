/*
 * Shows the photo's look with its strength and the automatic look for new shots, and starts the
 * import and export of looks. LookControls::refresh() takes the photo, finds its look in the
 * preset store, fills the title and slider and passes look and strength on to
 * AutoApply::refresh(). User actions go the other way: the slider writes to the library, and the
 * switch and the "use" button write to the preset store. Both widgets keep the values of the last
 * refresh, and their handlers act on those.
 */
#include "ui/panels/look_controls.h"

#include "controller/app_controller.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "presets/preset_store.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/look_previews.h"
#include "ui/panels/look_transfers.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/switch_row.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace lumivare::ui {

namespace {

constexpr char32_t kCameraGlyph = 0xE412;

// The button has no text yet; the callers set it where they translate.
QPushButton *textButton(const QString &key, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(key);
    button->setProperty("variant", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

AutoApply::AutoApply(AppController &app, QWidget *parent)
    : QWidget(parent), app_(app), switch_(new SwitchRow(this)), use_(textButton(QStringLiteral("looks-auto-use"), this))
{
    setObjectName(QStringLiteral("looks-auto-apply"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *symbol = new QLabel(this);
    symbol->setObjectName(QStringLiteral("looks-auto-symbol"));
    // Without a theme the label simply stays empty.
    if (const StudioThemeData *theme = StudioTheme::find(this))
        symbol->setPixmap(Glyph::pixmap(kCameraGlyph, 20, theme->colors.textMuted));
    row->addWidget(symbol, 0, Qt::AlignTop);
    switch_->setObjectName(QStringLiteral("looks-auto-switch"));
    row->addWidget(switch_, 1);
    column->addLayout(row);
    column->addWidget(use_, 0, Qt::AlignLeft);
    // clicked comes from the user and not from setting the state in code, so refresh() can set the
    // switch without calling toggle() again.
    connect(switch_, &QAbstractButton::clicked, this, [this](bool on) { toggle(on); });
    connect(use_, &QPushButton::clicked, this, [this] {
        if (photoLook_)
            app_.presets().setAuto(true, photoStrength_, photoLook_->id());
    });
}

// Reads the automatic look from the store each time and keeps the photo's look and strength for
// toggle() and the "use" button.
void AutoApply::refresh(const std::optional<Preset> &photoLook, double photoStrength)
{
    photoLook_ = photoLook;
    photoStrength_ = photoStrength;
    const PresetStore &store = app_.presets();
    const std::optional<Preset> autoLook = store.autoLook();
    switch_->setTitle(l10n::tr(QStringLiteral("Apply to new shots")));
    // Enabled alone is not enough: if the store finds no automatic look, the switch shows off.
    switch_->setCheckedQuietly(store.autoEnabled() && autoLook);
    // The caption depends on there being a look, not on the switch, so a look that is set but
    // turned off is still named. Rounding matters: 0.29 * 100 is slightly below 29 in floating
    // point and would be cut to 28.
    switch_->setSubtitle(
        autoLook ? l10n::tr(QStringLiteral("{name} at {percent}%"),
                            {{QStringLiteral("name"), autoLook->name()},
                             {QStringLiteral("percent"), QString::number(std::lround(store.autoIntensity() * 100))}})
                 : l10n::tr(QStringLiteral("Off — pick a look, then turn this on.")));
    // The button is offered unless it would change nothing. With the automatic look at 0.5, the
    // same look on the photo at 0.8 still offers it, and at 0.5 it does not. Whether the switch is
    // on plays no part.
    const bool offerUse =
        photoLook && !(autoLook && autoLook->id() == photoLook->id() && store.autoIntensity() == photoStrength);
    if (photoLook)
        use_->setText(
            l10n::tr(QStringLiteral("Use “{name}” for new shots"), {{QStringLiteral("name"), photoLook->name()}}));
    use_->setVisible(offerUse);
}

// Turning on prefers the look the store already has; only without one does it take the photo's
// look and strength. With neither, the store is still asked, and the refresh below shows what came
// of it.
void AutoApply::toggle(bool on)
{
    PresetStore &store = app_.presets();
    if (!on)
        store.setAuto(false);
    else if (store.autoLook())
        store.setAuto(true);
    else if (photoLook_)
        store.setAuto(true, photoStrength_, photoLook_->id());
    else
        store.setAuto(true);
    // The switch shows the store, which may have refused to have it on (no look to apply).
    refresh(photoLook_, photoStrength_);
}

// app, picker and clock are held by reference, here or in the button handlers, so they must
// outlive this widget.
LookControls::LookControls(AppController &app, FilePicker &picker, Clock &clock, QWidget *parent)
    : QWidget(parent), app_(app), title_(new QLabel(this)), strength_(new QLabel(this)),
      autoApply_(new AutoApply(app, this)), export_(textButton(QStringLiteral("looks-export"), this))
{
    setObjectName(QStringLiteral("look-controls"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(10);

    auto *titleRow = new QHBoxLayout;
    title_->setObjectName(QStringLiteral("looks-title"));
    // Look names are shown literally; by default a label would render a name that looks like HTML
    // as rich text.
    title_->setTextFormat(Qt::PlainText);
    strength_->setObjectName(QStringLiteral("looks-strength-value"));
    QFont font = title_->font();
    font.setPointSizeF(13);
    font.setWeight(QFont::DemiBold);
    title_->setFont(font);
    strength_->setFont(font);
    titleRow->addWidget(title_, 1);
    titleRow->addWidget(strength_);
    column->addLayout(titleRow);

    slider_ = new AdjustSlider({.label = l10n::tr(QStringLiteral("Look strength")),
                                .value = 1,
                                .min = 0,
                                .max = 1,
                                .neutral = 1,
                                .onChanged =
                                    [this](double strength) {
                                        // The look is found again at each change, so the slider
                                        // acts on the photo of the last refresh and does nothing
                                        // once its look is no longer in the store.
                                        if (const std::optional<Preset> look = photoLook(); look && photo_)
                                            app_.library().applyLook(*photo_, look, strength);
                                    }},
                               this);
    slider_->setObjectName(QStringLiteral("looks-strength"));
    slider_->setAccessibleName(l10n::tr(QStringLiteral("Look strength")));
    column->addWidget(slider_);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName(QStringLiteral("looks-divider"));
    column->addWidget(divider);
    column->addWidget(autoApply_);

    auto *buttons = new QWidget(this);
    auto *flow = new FlowLayout(buttons);
    flow->setContentsMargins(0, 0, 0, 0);
    auto *lightroom = textButton(QStringLiteral("looks-import-lightroom"), buttons);
    auto *import = textButton(QStringLiteral("looks-import"), buttons);
    // export_ was created before this row existed, so it moves here from the panel.
    export_->setParent(buttons);
    flow->addWidget(lightroom);
    flow->addWidget(import);
    flow->addWidget(export_);
    column->addWidget(buttons);
    // Covers only the three fixed button texts; the title and the automatic look's texts are
    // translated in refresh().
    auto retranslate = [lightroom, import, this] {
        lightroom->setText(l10n::tr(QStringLiteral("Import Lightroom presets…")));
        import->setText(l10n::tr(QStringLiteral("Import looks…")));
        export_->setText(l10n::tr(QStringLiteral("Export my looks…")));
    };
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, retranslate);
    retranslate();
    connect(lightroom, &QPushButton::clicked, this,
            [this, &picker, &clock] { importLightroomLooks(this, app_, picker, clock); });
    connect(import, &QPushButton::clicked, this, [this, &picker, &clock] { importLooks(this, app_, picker, clock); });
    connect(export_, &QPushButton::clicked, this, [this, &picker, &clock] { exportLooks(this, app_, picker, clock); });
}

// Gives no look in three cases: no photo, a photo without a look id, or an id that the store does
// not know.
std::optional<Preset> LookControls::photoLook() const
{
    if (!photo_ || !photo_->lookId)
        return std::nullopt;
    return app_.presets().byId(*photo_->lookId);
}

void LookControls::refresh(const PhotoPtr &photo)
{
    photo_ = photo;
    const std::optional<Preset> look = photoLook();
    // Without a photo the strength counts as 1, the same as the slider's neutral value.
    const double strength = photo_ ? photo_->intensity : 1;
    if (!look)
        title_->setText(l10n::tr(QStringLiteral("No look")));
    else if (photo_->adjustments == expectedLookAdjustments(photo_->adjustments, *look, strength))
        title_->setText(look->name());
    else
        title_->setText(l10n::tr(QStringLiteral("{name} · edited"), {{QStringLiteral("name"), look->name()}}));
    strength_->setVisible(look.has_value());
    strength_->setText(strengthPercent(strength));
    // Without a look the slider and its percentage are hidden, but they still get their values, so
    // they are right when shown again.
    slider_->setVisible(look.has_value());
    slider_->setValue(strength);
    autoApply_->refresh(look, strength);
    // Only the user's own looks can be exported, so the button is disabled while there are none.
    export_->setEnabled(!app_.presets().userLooks().isEmpty());
}

} // namespace lumivare::ui
