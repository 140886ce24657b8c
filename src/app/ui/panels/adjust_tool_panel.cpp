/*
 * Assembles the adjust controls for one photo and keeps them in step with it. Each control hands a
 * complete new Adjustments to the shared edit_ callback, and the controls' values are read back
 * from the photo in refresh(). That runs once at the end of construction and again on each
 * Library::changed, so edits made elsewhere show up too.
 */
#include "ui/panels/adjust_tool_panel.h"

#include "controller/app_controller.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/panels/adjust_panel.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/chips.h"
#include "ui/panels/curve_editor.h"
#include "ui/panels/panel_section.h"

#include <QVBoxLayout>

namespace lumivare::ui {

const WhiteBalancePreset *matchingWhiteBalance(double temperature, double tint)
{
    // Exact comparison works because the chips write these same constants. A temperature of 0.051
    // matches no preset and gives null.
    for (const WhiteBalancePreset &preset : kWhiteBalancePresets)
        if (preset.temperature == temperature && preset.tint == tint)
            return &preset;
    return nullptr;
}

// photo must not be null, as it is dereferenced here. edit_ is built from photo_, not from the
// moved-out parameter, which relies on photo_ being declared first.
AdjustToolPanel::AdjustToolPanel(AppController &app, PhotoPtr photo, QWidget *parent)
    : QWidget(parent), photo_(std::move(photo)), edit_(editorFor(app, photo_, QStringLiteral("Adjust")))
{
    setObjectName(QStringLiteral("adjust-tool-panel"));
    const Adjustments &a = photo_->adjustments;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 8);
    column->setSpacing(0);

    QList<QPushButton *> chips;
    for (const WhiteBalancePreset &preset : kWhiteBalancePresets) {
        // Capturing preset by reference is valid after the loop, since it refers to an element of
        // the static array.
        auto *chip = new ChoiceChip(l10n::tr(QLatin1String(preset.label)), false, [this, &preset] {
            // Reads the photo's adjustments at click time, so other edits survive, and sets both
            // values in one edit.
            edit_(photo_->adjustments.copyWith({.temperature = preset.temperature, .tint = preset.tint}));
        });
        chip->setObjectName(QStringLiteral("adjust-wb-") + QLatin1String(preset.key));
        presets_.append(chip);
        chips.append(chip);
    }
    column->addWidget(new PanelSection(QStringLiteral("White balance preset"), {chipFlow(chips)}, nullptr, this));

    adjust_ = new AdjustPanel(a, edit_, this);
    column->addWidget(adjust_);
    hsl_ = new HslPanel(a, edit_, this);
    column->addWidget(hsl_);
    curve_ = new CurveEditor(a, edit_, this);
    column->addWidget(new PanelSection(QStringLiteral("Tone curve"), {curve_}, nullptr, this));

    // Keeps the slider's default range of -1 to 1, while grain runs from 0 to 1.
    vignette_ = new AdjustSlider(
        {.label = l10n::tr(QStringLiteral("Vignette")), .value = a.vignette, .onChanged = [this](double v) {
             edit_(photo_->adjustments.copyWith({.vignette = v}));
         }});
    grain_ = new AdjustSlider({.label = l10n::tr(QStringLiteral("Grain")),
                               .value = a.grain,
                               .min = 0,
                               .max = 1,
                               .onChanged = [this](double v) { edit_(photo_->adjustments.copyWith({.grain = v})); }});
    column->addWidget(new PanelSection(QStringLiteral("Effects"), {vignette_, grain_}, nullptr, this));
    column->addStretch(1);
    connect(&app.library(), &Library::changed, this, &AdjustToolPanel::refresh);
    refresh();
}

PanelFrame::BodyMaker AdjustToolPanel::maker()
{
    return [](AppController &app, const PhotoPtr &photo, QWidget *parent) -> QWidget * {
        // The constructor needs a photo, so without one no panel is made.
        if (!photo)
            return nullptr;
        return new AdjustToolPanel(app, photo, parent);
    };
}

void AdjustToolPanel::refresh()
{
    const Adjustments &a = photo_->adjustments;
    const WhiteBalancePreset *current = matchingWhiteBalance(a.temperature, a.tint);
    // Chips were appended in array order, so index i names the same preset in both. A null current
    // unchecks them all.
    for (qsizetype i = 0; i < presets_.size(); ++i)
        presets_[i]->setChecked(current == &kWhiteBalancePresets[size_t(i)]);
    adjust_->setAdjustments(a);
    hsl_->setAdjustments(a);
    curve_->setAdjustments(a);
    // setValue() does not call onChanged, so this update does not write back to the photo.
    vignette_->setValue(a.vignette);
    grain_->setValue(a.grain);
}

} // namespace lumivare::ui
