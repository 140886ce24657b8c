/*
 * Builds the panel with the analysis banner, automatic colour, sky and background tools for one
 * photo, and keeps its controls in step with that photo. Controls never store a value of their own
 * for an edit: a callback copies the photo's present adjustments, changes its field and passes the
 * copy to edit_. In the other direction, Library::changed leads to refresh(), which reads the
 * photo back into the controls. Automatic colour runs as a coroutine beside this, with busy_
 * blocking a second start.
 */
#include "ui/panels/smart_tools_panel.h"

#include "base/errors.h"
#include "controller/app_controller.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/chips.h"
#include "ui/panels/panel_section.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/tool_section.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr char32_t kAutoColorGlyph = 0xE663; // auto_fix_high
constexpr char32_t kOriginalGlyph = 0xE14B;  // block: keep the background as it is
constexpr int kSwatchSide = 32;

// The position is cast to SkyStyle when a chip is clicked and compared with the stored style in
// refresh(), so the order must follow that enum.
constexpr std::array<const char *, 5> kSkyStyles = {"None", "Clear blue", "Sunset", "Dusk", "Overcast"};

// The pointer to member lets one loop create the sliders and another refresh them, with no code
// per field.
struct BackgroundRow {
    const char *label;
    double Adjustments::*field;
    // 0 for effects that only add, -1 for those that go both ways around a neutral 0. The maximum
    // is 1 for all rows.
    double min;
};

// The constructor gives out object names by position, so reordering rows here means reordering
// those as well.
const std::array<BackgroundRow, 6> kBackgroundRows = {{
    {"Blur", &Adjustments::bgBlur, 0},
    {"Lens blur (bokeh)", &Adjustments::bgBokeh, 0},
    {"Brightness", &Adjustments::bgLight, -1},
    {"Saturation", &Adjustments::bgSaturation, -1},
    {"Clean backdrop", &Adjustments::bgClean, 0},
    {"Balance lighting", &Adjustments::bgBalance, 0},
}};

} // namespace

// Values are 0xAARRGGBB with full alpha, so no colour can be mistaken for the 0 of "Original". In
// 64 bits white stays 4294967295 instead of turning into -1.
const QList<SmartToolsPanel::Swatch> &SmartToolsPanel::swatches()
{
    static const QList<Swatch> all = {
        {"Original", 0}, {"White", 0xFFFFFFFF}, {"Light grey", 0xFFE6E6E6}, {"Blue", 0xFF4A90D9}, {"Black", 0xFF101010},
    };
    return all;
}

// A round swatch of a background colour; "Original" shows an icon on the surface.
class SmartToolsPanel::SwatchButton : public QAbstractButton {
public:
    SwatchButton(int index, Swatch swatch, QWidget *parent) : QAbstractButton(parent), swatch_(swatch)
    {
        setObjectName(QStringLiteral("bg-swatch-%1").arg(index));
        // The extra 6 pixels are the 3 pixel inset on each side in paintEvent(), leaving a circle
        // of 32 with space for the thicker selected border.
        setFixedSize(kSwatchSide + 6, kSwatchSide + 6);
        setCursor(Qt::PointingHandCursor);
        setToolTip(l10n::tr(QString::fromUtf8(swatch.name)));
    }
    qint64 value() const { return swatch_.value; }
    // Called from refresh() with what the photo holds; a click on the swatch does not select it
    // directly.
    void setSelected(bool selected)
    {
        selected_ = selected;
        update();
    }
    bool isSelected() const { return selected_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const StudioThemeData *theme = StudioTheme::find(this);
        if (!theme)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal border = selected_ ? 2.5 : 1;
        const QRectF circle = QRectF(rect()).adjusted(3, 3, -3, -3);
        // The cast keeps the low 32 bits, which hold the colour. A value of 0 would be fully
        // transparent, so the panel colour stands in for it.
        painter.setBrush(swatch_.value == 0 ? theme->colors.panel : QColor::fromRgba(QRgb(swatch_.value)));
        painter.setPen(QPen(selected_ ? theme->colors.accent : theme->colors.line, border));
        painter.drawEllipse(circle);
        if (swatch_.value == 0)
            Glyph::paint(painter, circle.adjusted(7, 7, -7, -7), kOriginalGlyph, theme->colors.textMuted);
    }

private:
    Swatch swatch_;
    bool selected_ = false;
};

// Members are initialised in the order of their declaration: photo_ comes first because edit_ and
// banner_ are made from it, and the photo parameter is empty once moved.
SmartToolsPanel::SmartToolsPanel(AppController &app, PhotoPtr photo, AnalysisBanner::Analyze analyze,
                                 AutoColor autoColor, Clock &clock, QWidget *parent)
    : QWidget(parent), photo_(std::move(photo)), clock_(clock), autoColor_(std::move(autoColor)),
      edit_(editorFor(app, photo_, QStringLiteral("Background"))),
      banner_(new AnalysisBanner(app, photo_, std::move(analyze), this))
{
    setObjectName(QStringLiteral("smart-tools-panel"));
    // The fallback holds the controller by reference, so the controller must outlive the panel.
    if (!autoColor_)
        autoColor_ = [&app](PhotoPtr target) { return app.autoColor(std::move(target)); };
    // Used for the starting values alone. The callbacks read photo_->adjustments again when they
    // run, so edits made elsewhere since then are not overwritten.
    const Adjustments &a = photo_->adjustments;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 8);
    column->setSpacing(8);
    column->addWidget(banner_);

    autoButton_ = new BusyButton(clock_);
    autoButton_->setObjectName(QStringLiteral("smart-auto-color"));
    autoButton_->setText(l10n::tr(QStringLiteral("Auto color")));
    autoButton_->setGlyph(kAutoColorGlyph);
    connect(autoButton_, &QPushButton::clicked, this, &SmartToolsPanel::runAutoColor);
    // The empty callback takes the place of the reset that the sky and background sections pass.
    auto *smart = new ToolSection(
        QStringLiteral("Smart color"),
        {autoButton_, new PanelHint(QStringLiteral(
                          "Fixes exposure and white balance; the result appears in Adjust so you can fine-tune it."))},
        {}, true, clock_, this);
    smart->setObjectName(QStringLiteral("smart-section-color"));
    column->addWidget(smart);

    skyEnhance_ = new AdjustSlider({
        .label = l10n::tr(QStringLiteral("Enhance sky")),
        .value = a.skyEnhance,
        .min = 0,
        .max = 1,
        .onChanged = [this](double value) { edit_(photo_->adjustments.copyWith({.skyEnhance = value})); },
    });
    skyEnhance_->setObjectName(QStringLiteral("sky-enhance"));
    QList<QPushButton *> styles;
    for (size_t i = 0; i < kSkyStyles.size(); ++i) {
        auto *chip = new ChoiceChip(l10n::tr(QString::fromLatin1(kSkyStyles[i])), qint64(a.skyStyle) == qint64(i),
                                    [this, i] { edit_(photo_->adjustments.copyWith({.skyStyle = SkyStyle(i)})); });
        chip->setObjectName(QStringLiteral("sky-style-%1").arg(i));
        skyStyles_.append(chip);
        styles.append(chip);
    }
    // The reset puts slider and style back in one edit.
    auto *sky = new ToolSection(
        QStringLiteral("Sky"),
        {skyEnhance_, chipFlow(styles), new PanelHint(QStringLiteral("Works on open sky above the subject."))},
        [this] { edit_(photo_->adjustments.copyWith({.skyEnhance = 0.0, .skyStyle = SkyStyle::none})); }, true, clock_,
        this);
    sky->setObjectName(QStringLiteral("smart-section-sky"));
    column->addWidget(sky);

    QList<QWidget *> children;
    for (const BackgroundRow &row : kBackgroundRows) {
        // A copy of the member pointer, so the callback below does not refer to the loop variable.
        const auto field = row.field;
        auto *slider = new AdjustSlider({
            .label = l10n::tr(QString::fromUtf8(row.label)),
            .value = a.*field,
            .min = row.min,
            .max = 1,
            .onChanged =
                [this, field](double value) {
                    Adjustments next = photo_->adjustments;
                    next.*field = value;
                    edit_(next);
                },
        });
        // Keeps the widget with its field so that refresh() can find the value to show.
        background_.append({slider, field});
        children.append(slider);
    }
    // The indexes follow kBackgroundRows: 0 is blur and 5 is lighting balance.
    background_[0].widget->setObjectName(QStringLiteral("bg-blur"));
    background_[1].widget->setObjectName(QStringLiteral("bg-bokeh"));
    background_[2].widget->setObjectName(QStringLiteral("bg-light"));
    background_[3].widget->setObjectName(QStringLiteral("bg-saturation"));
    background_[4].widget->setObjectName(QStringLiteral("bg-clean"));
    background_[5].widget->setObjectName(QStringLiteral("bg-balance"));
    auto *caption = new QLabel(l10n::tr(QStringLiteral("Replace background")));
    caption->setObjectName(QStringLiteral("bg-replace-caption"));
    children.append(caption);
    auto *swatchRow = new QWidget;
    auto *line = new QHBoxLayout(swatchRow);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    for (qsizetype i = 0; i < swatches().size(); ++i) {
        auto *swatch = new SwatchButton(int(i), swatches()[i], swatchRow);
        // The value is captured when the swatch is made. Clicking "Original" stores 0, which
        // removes a replacement colour.
        connect(swatch, &QAbstractButton::clicked, this,
                [this, value = swatch->value()] { edit_(photo_->adjustments.copyWith({.bgColor = value})); });
        swatches_.append(swatch);
        line->addWidget(swatch);
    }
    line->addStretch(1);
    children.append(swatchRow);
    // The reset covers the six sliders and the replacement colour in one edit. A field added to
    // this section belongs here too, and in smartActive(), which tells whether the tool is in use.
    auto *background = new ToolSection(
        QStringLiteral("Background enhancement"), children,
        [this] {
            edit_(photo_->adjustments.copyWith({.bgBlur = 0.0,
                                                .bgLight = 0.0,
                                                .bgSaturation = 0.0,
                                                .bgColor = qint64(0),
                                                .bgClean = 0.0,
                                                .bgBalance = 0.0,
                                                .bgBokeh = 0.0}));
        },
        true, clock_, this);
    background->setObjectName(QStringLiteral("smart-section-background"));
    column->addWidget(background);
    column->addStretch(1);
    // Sliders and chips were created with their values, but the swatches get their first selection
    // here.
    refresh();
    // Passing this as the context ends the connection when the panel is destroyed.
    connect(&app.library(), &Library::changed, this, &SmartToolsPanel::refresh);
}

// The returned function can run many times, so it copies the two callbacks into each panel instead
// of moving them. It holds the clock by reference, and without a photo it returns null.
PanelFrame::BodyMaker SmartToolsPanel::maker(AnalysisBanner::Analyze analyze, AutoColor autoColor, Clock &clock)
{
    return [analyze = std::move(analyze), autoColor = std::move(autoColor),
            &clock](AppController &app, const PhotoPtr &photo, QWidget *parent) -> QWidget * {
        if (!photo)
            return nullptr;
        return new SmartToolsPanel(app, photo, analyze, autoColor, clock, parent);
    };
}

// Ignores a click while a correction is running. The work is split in two coroutines: one runs the
// correction, the other waits for it and updates the panel.
void SmartToolsPanel::runAutoColor()
{
    if (busy_)
        return;
    busy_ = true;
    autoButton_->setBusy(true);
    // The callback is copied into the coroutine, so it stays alive until its task ends even if the
    // panel is closed. An exception thrown by the call itself also ends up in this task and is
    // caught below.
    QCoro::Task<> running = [](AutoColor run, PhotoPtr target) -> QCoro::Task<> {
        QCoro::Task<> correcting = run(std::move(target));
        co_await std::move(correcting);
    }(autoColor_, photo_);
    // Waits through a QPointer because the panel may be destroyed before the correction finishes.
    // failure stays null on success.
    [](QPointer<SmartToolsPanel> self, QCoro::Task<> pending) -> QCoro::Task<> {
        QString failure;
        try {
            co_await std::move(pending);
        } catch (const std::exception &error) {
            failure = errorText(error);
        } catch (...) {
            failure = errorText(std::current_exception(), QStringLiteral("Unknown error"));
        }
        // With the panel gone there is no button to release and no place for a message, so a
        // failure is dropped as well.
        if (!self)
            co_return;
        self->busy_ = false;
        self->autoButton_->setBusy(false);
        if (!failure.isNull())
            showToast(self,
                      l10n::tr(QStringLiteral("Auto color failed: {error}"), {{QStringLiteral("error"), failure}}),
                      self->clock_);
    }(this, std::move(running));
}

// Runs at the end of construction and on each library change, whichever photo it concerned.
void SmartToolsPanel::refresh()
{
    const Adjustments &a = photo_->adjustments;
    skyEnhance_->setValue(a.skyEnhance);
    for (qsizetype i = 0; i < skyStyles_.size(); ++i)
        skyStyles_[i]->setChecked(qint64(a.skyStyle) == qint64(i));
    for (const Slider &slider : background_)
        slider.widget->setValue(a.*slider.field);
    // A stored colour that matches no swatch leaves them all unselected.
    for (SwatchButton *swatch : swatches_)
        swatch->setSelected(swatch->value() == a.bgColor);
}

} // namespace lumivare::ui
