/*
 * Builds the slider panels that edit a photo's Adjustments. Each panel keeps its own copy, and a
 * moved slider makes a changed copy, stores it and hands the whole value to onChanged_. Values
 * from outside come in through setAdjustments, which moves the sliders and doesn't call onChanged_
 * itself. HslPanel edits one colour band at a time: its swatches choose the band, and the three
 * sliders are made anew for each choice.
 */
#include "ui/panels/adjust_panel.h"

#include "l10n/tr.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/panel_section.h"
#include "ui/theme/text_styles.h"
#include "ui/widgets/flow_layout.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace lumivare::ui {

namespace {

// Colours for the slider tracks. They don't touch the edit itself, but passing a track to slider()
// also sets that slider's step.
const QList<QColor> kTemperatureTrack{QColor::fromRgba(0xFF4A86E8), QColor::fromRgba(0xFFB8B8B8),
                                      QColor::fromRgba(0xFFF2B33D)};
const QList<QColor> kTintTrack{QColor::fromRgba(0xFF4CC46A), QColor::fromRgba(0xFFB8B8B8),
                               QColor::fromRgba(0xFFD65BC8)};
const QList<QColor> kVibranceTrack{QColor::fromRgba(0xFF9A9A9A), QColor::fromRgba(0xFFB9A58F),
                                   QColor::fromRgba(0xFFF08A3C)};
const QList<QColor> kSaturationTrack{QColor::fromRgba(0xFF9A9A9A), QColor::fromRgba(0xFFC9A0A0),
                                     QColor::fromRgba(0xFFE8453C)};
constexpr double kNudgeStep = 0.01;

// A value -1..1 of the sections; gradient when given colours.
AdjustSlider *slider(const QString &label, double value, std::function<void(double)> onChanged,
                     QList<QColor> gradient = {})
{
    // The label is translated here, so callers pass the source text. The slider has no parent yet,
    // and whoever lays it out has to take it over.
    AdjustSlider::Options options{
        .label = l10n::tr(label), .value = value, .onChanged = std::move(onChanged), .gradient = std::move(gradient)};
    // Without a gradient the step stays at the default of Options.
    if (!options.gradient.isEmpty())
        options.step = kNudgeStep;
    return new AdjustSlider(std::move(options));
}

} // namespace

QString exposureText(double ev)
{
    // A value that rounds to zero from below still reads "+0.00".
    const double rounded = std::round(ev * 100) / 100;
    // Only the plus is added by hand, a minus comes with the number: 1.256 gives "+1.26 EV" and
    // -0.5 gives "-0.50 EV". For -0.004 the rounding yields a negative zero, which passes the >= 0
    // test and is replaced by a plain 0.0.
    return (rounded >= 0 ? QStringLiteral("+") : QString()) + QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2) +
           QStringLiteral(" EV");
}

// Whole degrees without a plus sign. Halves round away from zero, so -7.5 reads as -8 and 12.6 as
// 13.
QString hueShiftText(double degrees)
{
    const double rounded = std::round(degrees);
    return QString::number(static_cast<int>(rounded == 0 ? 0 : rounded)) + QChar(0x00B0);
}

AdjustPanel::AdjustPanel(const Adjustments &adjustments, EditCallback onChanged, QWidget *parent)
    : QWidget(parent), adjustments_(adjustments), onChanged_(std::move(onChanged))
{
    setObjectName(QStringLiteral("adjust-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const Adjustments &a = adjustments_;
    // Turns a function that changes one field into a slider callback. The callback reads
    // adjustments_ when the slider moves, not when it is built, so edits made since with other
    // sliders are kept.
    auto field = [this](auto apply) { return [this, apply](double v) { change(apply(adjustments_, v)); }; };

    // Written out instead of using slider(), because exposure has its own range and text.
    // Designated initialisers must follow the order in which Options declares its fields.
    AdjustSlider::Options exposure{
        .label = l10n::tr(QStringLiteral("Exposure")),
        .value = a.exposure,
        .min = -3,
        .max = 3,
        .onChanged = field([](const Adjustments &from, double v) { return from.copyWith({.exposure = v}); }),
        .format = exposureText};
    exposure_ = new AdjustSlider(std::move(exposure));
    contrast_ = slider(QStringLiteral("Contrast"), a.contrast,
                       field([](const Adjustments &from, double v) { return from.copyWith({.contrast = v}); }));
    highlights_ = slider(QStringLiteral("Highlights"), a.highlights,
                         field([](const Adjustments &from, double v) { return from.copyWith({.highlights = v}); }));
    shadows_ = slider(QStringLiteral("Shadows"), a.shadows,
                      field([](const Adjustments &from, double v) { return from.copyWith({.shadows = v}); }));
    auto *reset = new QPushButton(l10n::tr(QStringLiteral("Reset")));
    reset->setObjectName(QStringLiteral("adjust-light-reset"));
    reset->setCursor(Qt::PointingHandCursor);
    connect(reset, &QPushButton::clicked, this, [this] {
        // Everything but the geometry and the colour bands goes back to neutral, in one step.
        Adjustments next = adjustments_.geometryOnly();
        // Copied back by hand, because geometryOnly leaves the colour bands out. The button stands
        // in the Light section, yet white balance and colour are reset with it.
        next.hsl = adjustments_.hsl;
        change(next);
    });
    column->addWidget(
        new PanelSection(QStringLiteral("Light"), {exposure_, contrast_, highlights_, shadows_}, reset, this));

    temperature_ = slider(QStringLiteral("Temperature"), a.temperature,
                          field([](const Adjustments &from, double v) { return from.copyWith({.temperature = v}); }),
                          kTemperatureTrack);
    tint_ = slider(QStringLiteral("Tint"), a.tint,
                   field([](const Adjustments &from, double v) { return from.copyWith({.tint = v}); }), kTintTrack);
    column->addWidget(new PanelSection(QStringLiteral("White balance"), {temperature_, tint_}, nullptr, this));

    vibrance_ =
        slider(QStringLiteral("Vibrance"), a.vibrance,
               field([](const Adjustments &from, double v) { return from.copyWith({.vibrance = v}); }), kVibranceTrack);
    saturation_ = slider(QStringLiteral("Saturation"), a.saturation,
                         field([](const Adjustments &from, double v) { return from.copyWith({.saturation = v}); }),
                         kSaturationTrack);
    column->addWidget(new PanelSection(QStringLiteral("Color"), {vibrance_, saturation_}, nullptr, this));
}

// The copy is stored before the callback runs, so a setAdjustments call from inside it has the
// last word. The sliders aren't moved here: a dragged one already shows its value, and after a
// reset they follow when the owner passes the value to setAdjustments.
void AdjustPanel::change(const Adjustments &next)
{
    adjustments_ = next;
    if (onChanged_)
        onChanged_(next);
}

void AdjustPanel::setAdjustments(const Adjustments &adjustments)
{
    // Stored along with the slider values, since the next edit starts from this copy. Otherwise it
    // would bring back the old values of the other fields.
    adjustments_ = adjustments;
    exposure_->setValue(adjustments.exposure);
    contrast_->setValue(adjustments.contrast);
    highlights_->setValue(adjustments.highlights);
    shadows_->setValue(adjustments.shadows);
    temperature_->setValue(adjustments.temperature);
    tint_->setValue(adjustments.tint);
    vibrance_->setValue(adjustments.vibrance);
    saturation_->setValue(adjustments.saturation);
}

HslSwatch::HslSwatch(HslBand band, QWidget *parent) : QAbstractButton(parent), band_(band)
{
    setObjectName(QStringLiteral("hsl-swatch-") + hslBandName(band));
    setToolTip(hslBandLabel(band));
    setAccessibleName(hslBandLabel(band));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kSize, kSize);
}

void HslSwatch::setMarks(bool selected, bool shifted)
{
    // HslPanel calls this for all its swatches on every slider movement, so an unchanged swatch
    // skips the repaint.
    if (selected == selected_ && shifted == shifted_)
        return;
    selected_ = selected;
    shifted_ = shifted;
    update();
}

void HslSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(HslPanel::swatchColour(band_));
    painter.drawEllipse(box);
    if (selected_) {
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::NoBrush);
        // The 2 px pen reaches 1 px beyond its path, so the inset keeps the ring inside the
        // widget.
        painter.drawEllipse(box.adjusted(1, 1, -1, -1));
    }
    // Independent of the ring: a selected band that has been shifted shows both the ring and the
    // dot.
    if (shifted_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(box.center(), 3, 3);
    }
}

// The band's centre in degrees. Swatches and slider tracks both take their colour from it, so they
// always match. The steps between bands are uneven, such as 30 from red to orange and 60 from
// yellow to green.
double HslPanel::bandHue(HslBand band)
{
    switch (band) {
    case HslBand::red:
        return 0;
    case HslBand::orange:
        return 30;
    case HslBand::yellow:
        return 60;
    case HslBand::green:
        return 120;
    case HslBand::aqua:
        return 180;
    case HslBand::blue:
        return 225;
    case HslBand::purple:
        return 270;
    case HslBand::magenta:
        return 315;
    }
    // A band without a case is given red's hue.
    return 0;
}

QColor HslPanel::swatchColour(HslBand band)
{
    // fromHsvF wants the hue from 0 to 1, so blue at 225 degrees becomes 0.625.
    return QColor::fromHsvF(static_cast<float>(bandHue(band) / 360.0), 0.8f, 0.9f);
}

HslPanel::HslPanel(const Adjustments &adjustments, EditCallback onChanged, QWidget *parent)
    : QWidget(parent), adjustments_(adjustments), onChanged_(std::move(onChanged)), bandLabel_(new QLabel)
{
    setObjectName(QStringLiteral("hsl-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(0);

    auto *row = new QWidget;
    auto *flow = new FlowLayout(row, 8, 8);
    flow->setContentsMargins(0, 0, 0, 8);
    for (const HslBand band : kHslBands) {
        auto *swatch = new HslSwatch(band, row);
        connect(swatch, &QAbstractButton::clicked, this, [this, band] { select(band); });
        flow->addWidget(swatch);
        swatches_.append(swatch);
    }
    bandLabel_->setObjectName(QStringLiteral("hsl-band-label"));
    TextStyle bandStyle;
    bandStyle.size = 12;
    bandStyle.weight = 500;
    bandLabel_->setFont(bandStyle.font());
    // A container of its own for the sliders, so buildSliders can exchange them while the section
    // around them stays as it is.
    sliders_ = new QWidget;
    slidersColumn_ = new QVBoxLayout(sliders_);
    slidersColumn_->setContentsMargins(0, 0, 0, 0);
    slidersColumn_->setSpacing(4);

    auto *resetAll = new QPushButton(l10n::tr(QStringLiteral("Reset all")));
    resetAll->setObjectName(QStringLiteral("hsl-reset-all"));
    resetAll->setCursor(Qt::PointingHandCursor);
    connect(resetAll, &QPushButton::clicked, this, [this] {
        Adjustments next = adjustments_;
        // Clears the shifts of all bands, not only the selected one, and leaves the other
        // adjustments alone.
        next.hsl.clear();
        adjustments_ = next;
        refresh();
        if (onChanged_)
            onChanged_(next);
    });
    column->addWidget(new PanelSection(QStringLiteral("HSL"), {row, bandLabel_, sliders_}, resetAll, this));
    // Must come before refresh, which uses the three sliders without testing for null.
    buildSliders();
    refresh();
}

void HslPanel::select(HslBand band)
{
    // Clicking the selected swatch again would only replace the sliders with equal ones.
    if (band == selected_)
        return;
    // Set first, because buildSliders and refresh both read it. The choice is no edit, so
    // onChanged_ isn't called.
    selected_ = band;
    buildSliders();
    refresh();
}

void HslPanel::setAdjustments(const Adjustments &adjustments)
{
    adjustments_ = adjustments;
    refresh();
}

void HslPanel::buildSliders()
{
    // The tracks are coloured by the band, so a new band gets new sliders.
    for (AdjustSlider *old : {hue_, bandSaturation_, luminance_}) {
        // Null on the first call, from the constructor.
        if (old) {
            slidersColumn_->removeWidget(old);
            // deleteLater frees the slider only once the event loop runs again. Hiding it now
            // keeps the old one from showing next to its replacement.
            old->hide();
            old->deleteLater();
        }
    }
    const double hue = bandHue(selected_);
    const QColor swatch = swatchColour(selected_);
    const HslAdjust shift = adjustments_.hslFor(selected_);
    // The track is given the same 30 degrees as the range to either side of the band's hue, so the
    // two numbers have to change together. The callback doesn't name a band: change writes to
    // whichever is selected, which is right as long as every selection makes new sliders.
    hue_ = new AdjustSlider({.label = l10n::tr(QStringLiteral("Hue")),
                             .value = shift.hue,
                             .min = -30,
                             .max = 30,
                             .onChanged = [this](double v) { change({.hue = v}); },
                             .format = hueShiftText,
                             .gradient = AdjustSlider::hues(hue, 30),
                             .step = 1.0},
                            sliders_);
    bandSaturation_ = new AdjustSlider({.label = l10n::tr(QStringLiteral("Saturation")),
                                        .value = shift.saturation,
                                        .onChanged = [this](double v) { change({.saturation = v}); },
                                        .gradient = AdjustSlider::amount(swatch),
                                        .step = kNudgeStep},
                                       sliders_);
    const auto h = static_cast<float>(hue / 360.0);
    // The track runs from a dark tone through the swatch's own colour to a pale, bright one, all
    // in the band's hue.
    luminance_ =
        new AdjustSlider({.label = l10n::tr(QStringLiteral("Luminance")),
                          .value = shift.luminance,
                          .onChanged = [this](double v) { change({.luminance = v}); },
                          .gradient = {QColor::fromHsvF(h, 0.8f, 0.3f), swatch, QColor::fromHsvF(h, 0.25f, 1.0f)},
                          .step = kNudgeStep},
                         sliders_);
    for (AdjustSlider *slider : {hue_, bandSaturation_, luminance_})
        slidersColumn_->addWidget(slider);
}

// Brings swatches, label and sliders in line with adjustments_ and selected_. Both must be up to
// date before the call.
void HslPanel::refresh()
{
    // The second mark is on while the band's shift isn't neutral, so it goes away when the sliders
    // are moved back.
    for (HslSwatch *swatch : swatches_)
        swatch->setMarks(swatch->band() == selected_, !adjustments_.hslFor(swatch->band()).isNeutral());
    bandLabel_->setText(hslBandLabel(selected_));
    const HslAdjust shift = adjustments_.hslFor(selected_);
    hue_->setValue(shift.hue);
    bandSaturation_->setValue(shift.saturation);
    luminance_->setValue(shift.luminance);
}

// Takes only the value that moved. It is laid over the selected band's stored shift, so a new hue
// keeps that band's saturation and luminance, and the other bands aren't touched.
void HslPanel::change(const HslAdjustChanges &changes)
{
    const Adjustments next = adjustments_.withHsl(selected_, adjustments_.hslFor(selected_).copyWith(changes));
    // Stored before refresh, which would otherwise set the sliders back to the old shift. The
    // callback comes last and gets the local copy, which stays the same even if it calls
    // setAdjustments.
    adjustments_ = next;
    refresh();
    if (onChanged_)
        onChanged_(next);
}

} // namespace lumivare::ui
