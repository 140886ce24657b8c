/*
 * Shows three sliders from 0 to 1, one for each clothing field of the photo's adjustments, in a
 * section that can reset them. A table ties each slider to its field, and building, editing and
 * refreshing all go through that tie. An edit passes a full copy of the adjustments to the edit
 * callback, and the library's change signal brings the stored values back into the sliders.
 */
#include "ui/panels/clothing_panel.h"

#include "controller/app_controller.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/panel_reset.h"
#include "ui/widgets/tool_section.h"

#include <QVBoxLayout>

#include <array>

namespace lumivare::ui {

namespace {

struct ClothingRow {
    const char *key;
    const char *label;
    // A pointer to member names the field without a photo, so one loop serves all rows.
    double Adjustments::*field;
};

const std::array<ClothingRow, 3> kClothingRows = {{
    {"clothing-wrinkle", "Remove clothing wrinkles", &Adjustments::clothWrinkle},
    {"clothing-smooth", "Clothing smoothing", &Adjustments::clothSmooth},
    {"clothing-blemish", "Remove spots & lint", &Adjustments::clothBlemish},
}};

} // namespace

// The photo must not be null, since its adjustments are read right here. The edit callback is made
// from the member photo_, which is declared before edit_ and so already holds the moved pointer.
ClothingPanel::ClothingPanel(AppController &app, PhotoPtr photo, Clock &clock, QWidget *parent)
    : QWidget(parent), photo_(std::move(photo)), edit_(editorFor(app, photo_, QStringLiteral("Clothing")))
{
    setObjectName(QStringLiteral("clothing-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 8);
    column->setSpacing(8);
    QList<QWidget *> children;
    for (const ClothingRow &row : kClothingRows) {
        const auto field = row.field;
        auto *slider = new AdjustSlider({
            .label = l10n::tr(QString::fromUtf8(row.label)),
            .value = photo_->adjustments.*field,
            .min = 0,
            .max = 1,
            .onChanged =
                [this, field](double value) {
                    // Copied at the time of the edit, not when the slider was made, so changes
                    // made since to other fields are kept.
                    Adjustments next = photo_->adjustments;
                    next.*field = value;
                    edit_(next);
                },
        });
        slider->setObjectName(QString::fromLatin1(row.key));
        sliders_.append({slider, field});
        children.append(slider);
    }
    auto *section = new ToolSection(
        QStringLiteral("Clothing wrinkle removal"), children,
        [this] { edit_(studio_panels::resetClothing(photo_->adjustments)); }, true, clock, this);
    section->setObjectName(QStringLiteral("clothing-section"));
    column->addWidget(section);
    column->addStretch(1);
    connect(&app.library(), &Library::changed, this, &ClothingPanel::refresh);
}

PanelFrame::BodyMaker ClothingPanel::maker()
{
    return [](AppController &app, const PhotoPtr &photo, QWidget *parent) -> QWidget * {
        // Without a photo there is no body to show, and the constructor is never reached.
        if (!photo)
            return nullptr;
        return new ClothingPanel(app, photo, app.clock(), parent);
    };
}

void ClothingPanel::refresh()
{
    // Every slider is set on any library change, whichever photo it concerned, and the widgets
    // stay in place.
    for (const Slider &slider : sliders_)
        slider.widget->setValue(photo_->adjustments.*slider.field);
}

} // namespace lumivare::ui
