/*
 * Turns a static table of sections and sliders into the portrait panel and ties its widgets to the
 * photo's adjustments. Table rows name their field by a pointer to a member of Adjustments, so one
 * loop in the constructor can build, read and write all the table's sliders. An edit copies the
 * photo's current adjustments, changes the fields concerned and passes the result to the library.
 * refresh, run on the library's changed signal, pulls the values back into the widgets, so the
 * photo stays the source of what is shown.
 */
#include "ui/panels/portrait_panel.h"

#include "controller/app_controller.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/chips.h"
#include "ui/panels/panel_reset.h"
#include "ui/panels/panel_section.h"
#include "ui/panels/portrait_subject.h"
#include "ui/widgets/tool_section.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace lumivare::ui {

namespace {

using Field = double Adjustments::*;

// Picks the look of a slider's track: hairHue brings a hue gradient and a value text in degrees,
// hairIntensity only a gradient of two colours.
enum class Track { plain, hairHue, hairIntensity };

// A row that gives just label, key and field gets a plain track from 0 to 1. Only the hair color
// and its intensity set their own range, as both can go below zero.
struct SliderRow {
    const char *label;
    const char *key; // the end of the slider's element key
    Field field;
    double min = 0;
    double max = 1;
    Track track = Track::plain;
};

// The sliders and the resets are separate lists because they need not match: the eyes section also
// clears irisHue and irisBright, for which it has no slider, and the skin section leaves
// textureKeep out of its resets because 0 is not its neutral value.
struct SectionRow {
    const char *title;
    const char *key;
    std::vector<SliderRow> sliders;
    // Back to 0 on the section's reset (the skin and skin tone sections add their defaults).
    std::vector<Field> resets;
};

// The position is the value: an index into these arrays is cast to SkinFinishKind and compared
// with it, so both have to stay in the enum's order, starting with none.
constexpr std::array<const char *, 4> kFinishes = {"None", "Matte", "Satin", "Dewy"};
constexpr std::array<const char *, 4> kFinishKeys = {"none", "matte", "satin", "dewy"};
constexpr double kFinishStart = 0.6; // a finish chosen without a strength starts here
constexpr double kHairHueCentre = 25;
constexpr double kHairHueSpan = 60;

// The table is built on the first call and shared by all panels after that. A field added to a
// section needs an entry in its resets too, and one in resetPortrait for "Reset all" to reach it.
const std::array<SectionRow, 8> &sections()
{
    using A = Adjustments;
    static const std::array<SectionRow, 8> rows = {{
        {"Blemishes",
         "blemishes",
         {{"Blemish removal", "blemish", &A::blemish},
          {"Light & shadow smoothing", "evenTone", &A::evenTone},
          {"Shine removal", "shine", &A::shine}},
         {&A::blemish, &A::shine, &A::evenTone}},
        {"Skin",
         "skin",
         {{"Smooth skin", "skinSmooth", &A::skinSmooth},
          {"Texture retention", "textureKeep", &A::textureKeep},
          {"Remove stubble", "stubble", &A::stubble},
          {"Fade tattoos (auto)", "tattoo", &A::tattoo}},
         {&A::skinSmooth, &A::stubble, &A::tattoo}},
        {"Wrinkles",
         "wrinkles",
         {{"Forehead lines", "foreheadWrinkle", &A::foreheadWrinkle},
          {"Eye wrinkles", "eyeWrinkle", &A::eyeWrinkle},
          {"Eye bag removal", "eyeBags", &A::eyeBags},
          {"Nasolabial folds", "nasolabial", &A::nasolabial},
          {"Neck lines", "neckLines", &A::neckLines},
          {"Lip lines", "lipLines", &A::lipLines}},
         {&A::foreheadWrinkle, &A::eyeWrinkle, &A::eyeBags, &A::nasolabial, &A::neckLines, &A::lipLines}},
        {"Skin tone",
         "skin-tone",
         {{"Unify skin tone", "skinUnify", &A::skinUnify}, {"Lighten skin", "skinWhiten", &A::skinWhiten}},
         {&A::skinUnify, &A::skinWhiten, &A::skinTextureAmount}},
        {"Eyes",
         "eyes",
         {{"Brighten eyes", "eyeBrighten", &A::eyeBrighten},
          {"Whiten eyes", "eyeWhiten", &A::eyeWhiten},
          {"Enlarge eyes", "eyeEnlarge", &A::eyeEnlarge},
          {"Remove red-eye", "redEye", &A::redEye},
          {"Catchlights", "catchlight", &A::catchlight}},
         {&A::eyeBrighten, &A::eyeWhiten, &A::eyeEnlarge, &A::redEye, &A::catchlight, &A::irisHue, &A::irisBright}},
        {"Teeth", "teeth", {{"Whiten teeth", "teethWhiten", &A::teethWhiten}}, {&A::teethWhiten}},
        {"Hair",
         "hair",
         {{"Hair color", "hairHue", &A::hairHue, -kHairHueSpan, kHairHueSpan, Track::hairHue},
          {"Hair color intensity", "hairSaturation", &A::hairSaturation, -1, 1, Track::hairIntensity},
          {"Hair gloss", "hairGloss", &A::hairGloss},
          {"Cover grey hair", "whiteHair", &A::whiteHair}},
         {&A::hairHue, &A::hairSaturation, &A::hairGloss, &A::whiteHair}},
        {"Face shape",
         "face-shape",
         {{"Slim face", "faceSlim", &A::faceSlim},
          {"Slim nose", "noseSlim", &A::noseSlim},
          {"Fuller cheeks", "cheekPlump", &A::cheekPlump},
          {"Smile", "smile", &A::smile},
          {"Reduce double chin", "doubleChin", &A::doubleChin}},
         {&A::faceSlim, &A::noseSlim, &A::cheekPlump, &A::smile, &A::doubleChin}},
    }};
    return rows;
}

// Rounds to whole degrees with halves away from zero: 12.5 shows as 13° and -12.5 as -13°.
QString degreesText(double value)
{
    return QString::number(std::lround(value)) + QStringLiteral("°");
}

} // namespace

// The photo must not be null, as its adjustments are read straight away; maker checks this before
// it builds a panel. photo_ is declared before banner_, so it is already set when the banner
// receives it.
PortraitPanel::PortraitPanel(AppController &app, PhotoPtr photo, AnalysisBanner::Analyze analyze, Clock &clock,
                             QWidget *parent)
    : QWidget(parent), app_(app), photo_(std::move(photo)), banner_(new AnalysisBanner(app, photo_, analyze, this))
{
    setObjectName(QStringLiteral("portrait-panel"));
    const Adjustments &a = photo_->adjustments;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 8);
    column->setSpacing(8);
    column->addWidget(banner_);

    QList<QPushButton *> subjects;
    for (const Subject::Kind kind : Subject::kAll) {
        const Subject subject(kind);
        // The subject is captured by value and applied to the adjustments as they are at the
        // click. These chips call the library directly, not through store, to leave a label of
        // their own such as "Portrait: Child".
        auto *chip = new ActionChip(l10n::tr(subject.label()), [this, subject] {
            app_.library().setAdjustments(*photo_, subject.apply(photo_->adjustments),
                                          QStringLiteral("Portrait: ") + subject.label());
        });
        chip->setObjectName(QStringLiteral("portrait-subject-") + subject.key());
        subjects.append(chip);
    }
    auto *resetAll = new ActionChip(l10n::tr(QStringLiteral("Reset all")),
                                    [this] { store(studio_panels::resetPortrait(photo_->adjustments)); });
    resetAll->setObjectName(QStringLiteral("portrait-reset-all"));
    subjects.append(resetAll);
    column->addWidget(chipFlow(subjects));
    column->addWidget(
        new PanelHint(QStringLiteral("Pick the kind of subject for a natural starting point, then fine-tune.")));

    for (const SectionRow &row : sections()) {
        QList<QWidget *> children;
        for (const SliderRow &slider : row.sliders) {
            // A local copy for the callback, which runs long after this loop's references are
            // gone.
            const Field field = slider.field;
            AdjustSlider::Options options{
                .label = l10n::tr(QString::fromUtf8(slider.label)),
                .value = a.*field,
                .min = slider.min,
                .max = slider.max,
                .neutral = 0,
                .onChanged =
                    [this, field](double value) {
                        // Starts from the photo's present adjustments, not from those seen while
                        // building, so edits made elsewhere in the meantime are kept.
                        Adjustments next = photo_->adjustments;
                        next.*field = value;
                        store(next);
                    },
            };
            // kHairHueSpan sets both the slider's limits in the table and the span of this
            // gradient, which keeps the colours on the track in step with the values.
            if (slider.track == Track::hairHue) {
                options.format = degreesText;
                options.gradient = AdjustSlider::hues(kHairHueCentre, kHairHueSpan, 0.6, 0.6);
            } else if (slider.track == Track::hairIntensity) {
                options.gradient = {QColor::fromRgba(0xFF8A8A8A), QColor::fromRgba(0xFF8B4A2B)};
            }
            auto *widget = new AdjustSlider(std::move(options));
            widget->setObjectName(QStringLiteral("portrait-") + QLatin1String(slider.key));
            // refresh needs the pair to find the value that belongs to each widget.
            sliders_.append({widget, field});
            children.append(widget);
        }
        const QString key = QString::fromLatin1(row.key);
        // The finish controls are built by hand because skinTexture is an enum, which a Field,
        // being a pointer to a double, cannot name. finishStrength_ is created only here and
        // refresh uses it without a null check, so the table must keep a section with this key.
        if (key == QLatin1String("skin-tone")) {
            auto *title = new QLabel(l10n::tr(QStringLiteral("Skin finish")));
            title->setObjectName(QStringLiteral("portrait-finish-title"));
            QFont small = title->font();
            small.setPixelSize(12);
            small.setWeight(QFont::DemiBold);
            title->setFont(small);
            children.append(title);
            QList<QPushButton *> chips;
            for (size_t i = 0; i < kFinishes.size(); ++i) {
                auto *chip = new ChoiceChip(l10n::tr(QString::fromLatin1(kFinishes[i])),
                                            qint64(a.skinTexture) == qint64(i), [this, i] { chooseFinish(int(i)); });
                chip->setObjectName(QStringLiteral("portrait-finish-") + QLatin1String(kFinishKeys[i]));
                finishes_.append(static_cast<ChoiceChip *>(chip));
                chips.append(chip);
            }
            children.append(chipFlow(chips));
            // Dragging the strength to 0 leaves the finish kind as it is, so the slider stays
            // visible and can be pulled up again.
            finishStrength_ = new AdjustSlider({
                .label = l10n::tr(QStringLiteral("Finish strength")),
                .value = a.skinTextureAmount,
                .min = 0,
                .max = 1,
                .onChanged =
                    [this](double value) { store(photo_->adjustments.copyWith({.skinTextureAmount = value})); },
            });
            finishStrength_->setObjectName(QStringLiteral("portrait-skinTextureAmount"));
            children.append(finishStrength_);
        }
        // The reset closure gets its own copy of the list, and the two flags spare it from
        // comparing keys later.
        const std::vector<Field> resets = row.resets;
        const bool skin = key == QLatin1String("skin");
        const bool skinTone = key == QLatin1String("skin-tone");
        auto *section = new ToolSection(
            QString::fromUtf8(row.title), children,
            [this, resets, skin, skinTone] {
                // The listed fields go to 0 first, then the values for which 0 is not the answer
                // are set. In the skin tone section, a satin finish at 0.6 ends as none at 0.
                // Everything reaches the library in a single store call.
                Adjustments next = photo_->adjustments;
                for (const Field field : resets)
                    next.*field = 0;
                if (skin)
                    next.textureKeep = Adjustments::defaults().textureKeep;
                if (skinTone)
                    next.skinTexture = SkinFinishKind::none;
                store(next);
            },
            true, clock, this);
        section->setObjectName(QStringLiteral("portrait-section-") + key);
        column->addWidget(section);
    }
    column->addStretch(1);
    // Needed once by hand: building the finish slider does not set its visibility, and without
    // this call it would show even with no finish chosen.
    refresh();
    connect(&app_.library(), &Library::changed, this, &PortraitPanel::refresh);
}

// The analyze function is moved into the closure and handed on to each panel it makes. The clock
// is captured by reference, so it has to outlive the returned function.
PanelFrame::BodyMaker PortraitPanel::maker(AnalysisBanner::Analyze analyze, Clock &clock)
{
    return [analyze = std::move(analyze), &clock](AppController &app, const PhotoPtr &photo,
                                                  QWidget *parent) -> QWidget * {
        if (!photo)
            return nullptr;
        return new PortraitPanel(app, photo, analyze, clock, parent);
    };
}

// Sliders, finish chips and resets all write through here; of this panel's own controls only the
// subject chips do not.
void PortraitPanel::store(const Adjustments &adjustments)
{
    app_.library().setAdjustments(*photo_, adjustments, QStringLiteral("Portrait"));
}

// Keeps the kind and the strength in agreement. None forces the strength to 0, a finish picked at
// strength 0 starts at 0.6, and a strength already set survives a switch. From matte at 0.3, dewy
// is stored at 0.3; after none, satin begins at 0.6 again.
void PortraitPanel::chooseFinish(int finish)
{
    const Adjustments &a = photo_->adjustments;
    double amount = a.skinTextureAmount;
    if (finish == 0)
        amount = 0;
    else if (amount == 0)
        amount = kFinishStart;
    store(a.copyWith({.skinTexture = SkinFinishKind(finish), .skinTextureAmount = amount}));
}

// The adjustments are looked up afresh on each call, so the widgets show what the photo holds now,
// whichever control or tool changed it.
void PortraitPanel::refresh()
{
    const Adjustments &a = photo_->adjustments;
    for (const Slider &slider : sliders_)
        slider.widget->setValue(a.*slider.field);
    for (qsizetype i = 0; i < finishes_.size(); ++i)
        finishes_[i]->setChecked(qint64(a.skinTexture) == qint64(i));
    finishStrength_->setValue(a.skinTextureAmount);
    // A strength means nothing without a finish, so its slider is hidden while the kind is none.
    finishStrength_->setVisible(a.skinTexture != SkinFinishKind::none);
}

} // namespace lumivare::ui
