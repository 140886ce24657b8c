/*
 * Lays out the export settings as a scrolling column of sections and keeps them in step with the
 * export service and the library. Clicks and edits go to the service; the changed signals of the
 * service and the library lead to refresh(), which writes their state into the controls. build()
 * has to run first, since it makes the widgets that refresh() and restyle() use, and a change of
 * language runs it again. The two coroutines for exporting and for choosing a folder run detached,
 * so they hold QPointers to objects that may go away while they wait.
 */
#include "ui/panels/export_panel.h"

#include "base/errors.h"
#include "controller/app_controller.h"
#include "engine/pixels/export_log.h"
#include "export/export_service.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/panel_section.h"
#include "ui/panels/segmented.h"
#include "ui/panels/watermark_position_grid.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/switch_row.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace lumivare::ui {

namespace {

constexpr char32_t kExportGlyph = 0xE6B8;
constexpr int kMargin = 16;
constexpr int kGlyphSize = 18;
constexpr qreal kSmallText = 12;

// Slider limits and neutral values are fractions, shown as percentages: the size runs from 5% to
// 60%, the opacity from 10% to 100%.
constexpr double kMinWatermarkSize = 0.05, kMaxWatermarkSize = 0.6, kDefaultWatermarkSize = 0.22;
constexpr double kMinOpacity = 0.1, kMaxOpacity = 1, kDefaultOpacity = 0.7;

// Stored as the prefix when the field is left blank. It is a setting's value and not a label, so
// it does not pass through l10n::tr().
const QString kSession = QStringLiteral("Session");

// Rounds to a whole percent, so 0.224 reads 22%. The slider keeps the exact value; only its text
// is rounded.
QString percent(double value)
{
    return QString::number(std::lround(value * 100)) + QStringLiteral("%");
}

// A side of 0 means the original size and gets a translated word; another side reads like "2048
// px". refresh() also uses this for a stored size that is not among kSizes.
QString sizeText(int side)
{
    return side == 0 ? l10n::tr(QStringLiteral("Original")) : QStringLiteral("%1 px").arg(side);
}

// stretchAfter is the index of the item that the free space follows; the default of -1 matches no
// index, so no stretch is added. The layout makes the items children of the holder, which then
// owns them.
QWidget *row(QWidget *parent, const QList<QWidget *> &items, int stretchAfter = -1)
{
    auto *holder = new QWidget(parent);
    auto *line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    for (int i = 0; i < items.size(); ++i) {
        line->addWidget(items[i]);
        if (i == stretchAfter)
            line->addStretch(1);
    }
    return holder;
}

// Translates the text itself, so callers pass the untranslated key. restyle() finds these labels
// by their object name, which must stay the same in both places.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(l10n::tr(text), parent);
    label->setObjectName(QStringLiteral("export-caption"));
    return label;
}

// Puts the items under one holder, so that a caption and its field can be shown or hidden
// together, as refresh() does with prefixField_ and watermarkDetails_.
QWidget *column(QWidget *parent, const QList<QWidget *> &items, const QString &name)
{
    auto *holder = new QWidget(parent);
    holder->setObjectName(name);
    auto *stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    for (QWidget *item : items)
        stack->addWidget(item);
    return holder;
}

// Runs on by itself: the service reports progress and failures through its own state.
QCoro::Task<> exportTargets(QPointer<ExportService> exports, QList<PhotoPtr> photos, QPointer<Library> library)
{
    // Checking once is enough here, because both pointers are used only before the first
    // suspension.
    if (!exports || !library)
        co_return;
    try {
        // Kept in a variable so that the task is not a temporary inside the co_await expression;
        // chooseDestination() does the same.
        auto exporting = exports->exportPhotos(std::move(photos), *library);
        co_await exporting;
    } catch (const std::exception &error) {
        // The click handler drops the returned task, so an exception that left this coroutine
        // would reach no one.
        qCWarning(lcExport).noquote() << "quick export failed:" << errorText(error);
    }
}

// The parameters are taken by value and live in the coroutine's frame. The copy of the chooser
// matters: the panel that owns the original may be destroyed while the dialog is open.
QCoro::Task<> chooseDestination(QPointer<ExportPanel> panel, ExportPanel::ChooseFolder choose,
                                QPointer<ExportService> exports, std::function<void()> done)
{
    // Stays empty after a cancel and after an exception, and either way the output folder is left
    // as it was.
    std::optional<QString> chosen;
    try {
        auto choosing = choose(l10n::tr(QStringLiteral("Export here")));
        chosen = co_await choosing;
    } catch (const std::exception &error) {
        // Swallowed so that control still reaches done(). Without that call the button would stay
        // disabled and choosing_ would stay true.
        qCWarning(lcExport).noquote() << "folder chooser failed:" << errorText(error);
    }
    // done() uses the panel without a check of its own, so this test has to come first.
    if (panel)
        done();
    // Does not depend on the panel: a folder chosen after the panel has closed is still stored.
    if (chosen && exports)
        exports->update({.outputFolder = *chosen});
}

} // namespace

// Keeps references to the application's service and library, so both must outlive the panel. An
// empty chooseFolder is allowed and makes the "Change…" button do nothing.
ExportPanel::ExportPanel(AppController &app, ChooseFolder chooseFolder, QWidget *parent)
    : QScrollArea(parent), exports_(app.exports()), library_(app.library()), chooseFolder_(std::move(chooseFolder))
{
    setObjectName(QStringLiteral("export-panel"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    // Comes before the connections, so that a signal never finds refresh() without its widgets.
    build();
    connect(&exports_, &ExportService::changed, this, &ExportPanel::refresh);
    connect(&library_, &Library::changed, this, &ExportPanel::refresh);
    // The panel's texts are set as it is built, so a new language builds it again.
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &ExportPanel::build);
}

// Makes the whole content anew. The section methods overwrite the member pointers with new widgets
// before setWidget() deletes the old ones, so no member is left pointing at a deleted control. The
// settings survive because they live in the service and refresh() reads them back.
void ExportPanel::build()
{
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("export-panel-content"));
    content->setAutoFillBackground(false);
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    list->setSpacing(0);
    list->addWidget(quickSection());
    list->addWidget(destinationSection());
    list->addWidget(formatSection());
    list->addWidget(watermarkSection());
    list->addWidget(tetherSection());
    list->addStretch(1);
    setWidget(content); // deletes the content of the previous language
    // Needs the new content in place, because restyle() searches below widget() for the captions.
    restyle();
    refresh();
}

QWidget *ExportPanel::quickSection()
{
    quick_ = new QPushButton(this);
    quick_->setObjectName(QStringLiteral("export-quick"));
    quick_->setProperty("variant", QStringLiteral("filled"));
    quick_->setCursor(Qt::PointingHandCursor);
    connect(quick_, &QPushButton::clicked, this, [this] {
        // Read at the click and not when the button is made, so the export takes the targets as
        // they stand now. An empty list starts nothing, even if the button was still enabled.
        const QList<PhotoPtr> targets = library_.batchTargets();
        if (!targets.isEmpty())
            exportTargets(&exports_, targets, &library_);
    });
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("export-progress"));
    // The button's own text carries the count, so the bar shows none.
    progress_->setTextVisible(false);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("export-error"));
    error_->setWordWrap(true);
    error_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return new PanelSection(QStringLiteral("Quick export"), {quick_, progress_, error_}, nullptr, this);
}

QWidget *ExportPanel::destinationSection()
{
    folder_ = new QLabel(this);
    folder_->setObjectName(QStringLiteral("export-folder"));
    folder_->setWordWrap(true);
    folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    change_ = new QPushButton(l10n::tr(QStringLiteral("Change…")), this);
    change_->setObjectName(QStringLiteral("export-change"));
    change_->setCursor(Qt::PointingHandCursor);
    connect(change_, &QPushButton::clicked, this, [this] {
        // Allows one chooser at a time: choosing_ stays true from the click until the chooser has
        // ended. The second test matters because calling an empty std::function throws.
        if (choosing_ || !chooseFolder_)
            return;
        choosing_ = true;
        change_->setEnabled(false);
        // The flag and the button are set before this call, because a chooser that finishes at
        // once would run the callback inside it. The callback dereferences self unchecked and
        // relies on chooseDestination() to test the panel first.
        const QPointer<ExportPanel> self(this);
        chooseDestination(self, chooseFolder_, &exports_, [self] {
            self->choosing_ = false;
            self->change_->setEnabled(true);
        });
    });
    useDefault_ = new QPushButton(l10n::tr(QStringLiteral("Use default")), this);
    useDefault_->setObjectName(QStringLiteral("export-default"));
    useDefault_->setProperty("variant", QStringLiteral("text"));
    useDefault_->setCursor(Qt::PointingHandCursor);
    connect(useDefault_, &QPushButton::clicked, this, [this] { exports_.useDefaultFolder(); });
    // The 1 puts the stretch after the second button, which keeps the two side by side.
    return new PanelSection(QStringLiteral("Destination"), {folder_, row(this, {change_, useDefault_}, 1)}, nullptr,
                            this);
}

QWidget *ExportPanel::formatSection()
{
    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("export-size"));
    // The side travels as the item's data, so the code goes by the number and not by the list
    // position or the translated text.
    for (const int side : kSizes)
        size_->addItem(sizeText(side), side);
    // activated is sent for a choice by the user and not for setCurrentIndex(), so refresh() can
    // select an entry without writing it back.
    connect(size_, &QComboBox::activated, this,
            [this](int index) { exports_.update({.maxSide = size_->itemData(index).toInt()}); });
    QLabel *sizeLabel = caption(QStringLiteral("Size (long side)"), this);
    sizeLabel->setWordWrap(true);
    QWidget *sizeRow = row(this, {sizeLabel, size_});
    // Gives the label the spare width, so it wraps only when the row is narrow. The cast holds
    // because row() makes a QHBoxLayout.
    static_cast<QHBoxLayout *>(sizeRow->layout())->setStretch(0, 1);

    // Index 0 is the original name and index 1 the prefix with a number. The labels below and the
    // index set in refresh() follow the same order.
    naming_ = new Segmented(
        [this](int index) { exports_.update({.naming = index == 0 ? NamingMode::original : NamingMode::sequence}); },
        this);
    naming_->setObjectName(QStringLiteral("export-naming"));
    naming_->setLabels({l10n::tr(QStringLiteral("Original name")), l10n::tr(QStringLiteral("Prefix + number"))});

    prefix_ = new QLineEdit(this);
    prefix_->setObjectName(QStringLiteral("export-prefix"));
    // editingFinished comes with Return or the loss of focus, so a half-typed prefix is not stored
    // at every key.
    connect(prefix_, &QLineEdit::editingFinished, this, &ExportPanel::storePrefix);
    prefixField_ =
        column(this, {caption(QStringLiteral("Prefix"), this), prefix_}, QStringLiteral("export-prefix-field"));
    return new PanelSection(QStringLiteral("Format"), {sizeRow, naming_, prefixField_}, nullptr, this);
}

QWidget *ExportPanel::watermarkSection()
{
    watermark_ = new SwitchRow(this);
    watermark_->setObjectName(QStringLiteral("export-watermark"));
    watermark_->setTitle(l10n::tr(QStringLiteral("Add watermark to exported photos")));
    connect(watermark_, &SwitchRow::clicked, this, [this](bool on) { exports_.updateWatermark({.enabled = on}); });

    watermarkText_ = new QLineEdit(this);
    watermarkText_->setObjectName(QStringLiteral("export-wm-text"));
    connect(watermarkText_, &QLineEdit::editingFinished, this, &ExportPanel::storeWatermarkText);
    // The cell number is cast straight to WatermarkPosition, and refresh() casts it back, so the
    // grid's cells and the enum's values must keep the same order.
    position_ = new WatermarkPositionGrid(
        QStringLiteral("export-wm-cell-"),
        [this](int cell) { exports_.updateWatermark({.position = static_cast<WatermarkPosition>(cell)}); }, this);
    position_->setObjectName(QStringLiteral("export-wm-position"));
    QLabel *positionLabel = caption(QStringLiteral("Position"), this);
    QWidget *positionRow = row(this, {positionLabel, position_}, 0);
    watermarkDetails_ = column(this, {caption(QStringLiteral("Text"), this), watermarkText_, positionRow},
                               QStringLiteral("export-wm-details"));
    // Has to follow column(), because the sliders take watermarkDetails_ as their parent and join
    // its layout.
    makeSliders();
    return new PanelSection(QStringLiteral("Watermark"), {watermark_, watermarkDetails_}, nullptr, this);
}

// Starts both sliders from the stored settings. Their callbacks write to the service directly,
// while the watermark text waits for the end of editing. Inside watermarkDetails_ they are hidden
// together with the text and the position when the watermark is off.
void ExportPanel::makeSliders()
{
    const WatermarkSettings &settings = exports_.watermark();
    watermarkSize_ = new AdjustSlider({.label = l10n::tr(QStringLiteral("Size")),
                                       .value = settings.size,
                                       .min = kMinWatermarkSize,
                                       .max = kMaxWatermarkSize,
                                       .neutral = kDefaultWatermarkSize,
                                       .onChanged = [this](double value) { exports_.updateWatermark({.size = value}); },
                                       .format = percent},
                                      watermarkDetails_);
    watermarkSize_->setObjectName(QStringLiteral("export-wm-size"));
    opacity_ = new AdjustSlider({.label = l10n::tr(QStringLiteral("Opacity")),
                                 .value = settings.opacity,
                                 .min = kMinOpacity,
                                 .max = kMaxOpacity,
                                 .neutral = kDefaultOpacity,
                                 .onChanged = [this](double value) { exports_.updateWatermark({.opacity = value}); },
                                 .format = percent},
                                watermarkDetails_);
    opacity_->setObjectName(QStringLiteral("export-wm-opacity"));
    watermarkDetails_->layout()->addWidget(watermarkSize_);
    watermarkDetails_->layout()->addWidget(opacity_);
}

QWidget *ExportPanel::tetherSection()
{
    autoExport_ = new SwitchRow(this);
    autoExport_->setObjectName(QStringLiteral("export-auto"));
    autoExport_->setTitle(l10n::tr(QStringLiteral("Export every new shot automatically")));
    autoExport_->setSubtitle(
        l10n::tr(QStringLiteral("Pick a Google Drive folder as destination to upload as you shoot")));
    connect(autoExport_, &SwitchRow::clicked, this, [this](bool on) { exports_.update({.autoExportShots = on}); });
    return new PanelSection(QStringLiteral("Tethered shooting"), {autoExport_}, nullptr, this);
}

// Stores the prefix without outer spaces, and a blank one as "Session": "  Wedding " becomes
// "Wedding".
void ExportPanel::storePrefix()
{
    const QString trimmed = prefix_->text().trimmed();
    const QString value = trimmed.isEmpty() ? kSession : trimmed;
    // The field shows what was stored, also when it keeps the focus (Return).
    prefix_->setModified(false);
    // A new value returns to the field through refresh(), which passes over a field still marked
    // as modified, hence the reset above. An unchanged value gives the service nothing to store,
    // so the field is corrected here: with "Session" stored, a field of blanks turns back into
    // "Session".
    if (value != exports_.prefix())
        exports_.update({.prefix = value});
    else if (prefix_->text() != value)
        prefix_->setText(value);
}

// Unlike the prefix, the text is stored as typed, with its spaces, and may be empty. The modified
// mark is cleared before the update so that refresh() treats the field as stored.
void ExportPanel::storeWatermarkText()
{
    watermarkText_->setModified(false);
    if (watermarkText_->text() != exports_.watermark().text)
        exports_.updateWatermark({.text = watermarkText_->text()});
}

// Reads from the service and the library and writes only to the widgets, going over every setting
// whichever one changed.
void ExportPanel::refresh()
{
    const int done = exports_.exportDone();
    const int total = exports_.exportTotal();
    // At 3 of 10 an export is running; at 10 of 10, and at 0 of 0 when nothing was started, it is
    // not.
    const bool running = done < total;
    const qsizetype targets = library_.batchTargets().size();
    quick_->setText(
        running ? l10n::tr(QStringLiteral("Exporting {done}/{total}…"),
                           {{QStringLiteral("done"), done}, {QStringLiteral("total"), total}})
                : l10n::tr(QStringLiteral("Export {n} photo(s)"), {{QStringLiteral("n"), static_cast<int>(targets)}}));
    quick_->setEnabled(targets > 0 && !running);
    progress_->setVisible(running);
    // QProgressBar shows a range of 0 to 0 as a busy indicator, so the maximum is kept at 1 or
    // more.
    progress_->setRange(0, qMax(total, 1));
    progress_->setValue(done);
    const std::optional<QString> &error = exports_.lastError();
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());

    const std::optional<QString> folder = exports_.folderFor(library_);
    folder_->setText(folder ? *folder : l10n::tr(QStringLiteral("No folder")));
    // Offered only while a folder of the user's own is set; without one there is nothing to reset.
    useDefault_->setVisible(exports_.outputFolder().has_value());

    const int side = exports_.maxSide();
    int sizeIndex = size_->findData(side);
    if (sizeIndex < 0) {
        // A long side stored by hand or by another version: shown as it is, not as another size.
        size_->addItem(sizeText(side), side);
        // Added only once, since the next refresh finds the entry by its data. With 2500 stored,
        // "2500 px" follows the six offered sizes at index 6.
        sizeIndex = size_->count() - 1;
    }
    size_->setCurrentIndex(sizeIndex);
    const bool sequence = exports_.naming() == NamingMode::sequence;
    naming_->setCurrent(sequence ? 1 : 0);
    prefixField_->setVisible(sequence);
    // Typing not yet stored stays in the field.
    if (!prefix_->isModified() && prefix_->text() != exports_.prefix())
        prefix_->setText(exports_.prefix());

    const WatermarkSettings &mark = exports_.watermark();
    watermark_->setCheckedQuietly(mark.enabled);
    watermarkDetails_->setVisible(mark.enabled);
    if (!watermarkText_->isModified() && watermarkText_->text() != mark.text)
        watermarkText_->setText(mark.text);
    position_->setCurrent(static_cast<int>(mark.position));
    watermarkSize_->setValue(mark.size);
    opacity_->setValue(mark.opacity);

    autoExport_->setCheckedQuietly(exports_.autoExportShots());
}

// Applies the theme's colours and text styles, which are set in code and so have to be set again
// when the theme changes. It returns early without a theme or before build() has made the widgets.
// restyling_ turns away a nested call, should the changes made here lead back through
// changeEvent().
void ExportPanel::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (restyling_ || !theme || !quick_)
        return;
    restyling_ = true;
    const StudioColors &colors = theme->colors;
    quick_->setIcon(Glyph::icon(kExportGlyph, kGlyphSize, colors.onAccent, colors.textMuted));
    TextStyle small = theme->text.bodySmall;
    small.size = kSmallText;
    // Left unset because each label's own sheet gives the colour below.
    small.color = QColor();
    // A colour of the palette would give way to the application's style sheet when the label is
    // polished; one of the label's own sheet does not.
    for (const auto &[label, colour] : {std::pair{error_, colors.danger}, std::pair{folder_, colors.textMuted}}) {
        applyTextStyle(*label, small);
        const QString sheet = QStringLiteral("QLabel { color: %1; }").arg(colour.name());
        // Setting a sheet styles the label anew, so an unchanged one is left alone.
        if (label->styleSheet() != sheet)
            label->setStyleSheet(sheet);
    }
    TextStyle label = theme->text.bodyMedium;
    label.color = colors.text;
    // The captions are not kept in members, so they are looked up by the name that caption() gives
    // them.
    for (QLabel *each : widget()->findChildren<QLabel *>(QStringLiteral("export-caption")))
        applyTextStyle(*each, label);
    restyling_ = false;
}

void ExportPanel::changeEvent(QEvent *event)
{
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
}

} // namespace lumivare::ui
