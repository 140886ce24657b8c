/*
 * Builds the ID photo controls once and afterwards only brings them up to date. Most controls send
 * a partial update to the controller, while the retouch sliders edit the photo's adjustments
 * through the edit callback. Signals from the controller and the library both lead to refresh,
 * which copies the current state into the widgets and then hands the photo to the controller.
 * Several lists are matched by position with the controller's tables or enums, so their order
 * matters. Saving runs as a coroutine whose outcome is read back from the controller.
 */
#include "ui/panels/id_photo_panel.h"

#include "base/errors.h"
#include "controller/app_controller.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/chips.h"
#include "ui/panels/edit_callback.h"
#include "ui/panels/panel_section.h"
#include "ui/panels/segmented.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace lumivare::ui {

namespace {

// Number of size cards shown before the list is expanded.
constexpr int kShortList = 5;
constexpr double kMaxAngle = 15;
constexpr char32_t kSaveGlyph = 0xE161;
constexpr char32_t kMinusGlyph = 0xE15B;
constexpr char32_t kPlusGlyph = 0xE145;

// Always one decimal, so 0 reads "0.0°" and -3.5 reads "-3.5°".
QString angleText(double degrees)
{
    return QString::number(degrees, 'f', 1) + QStringLiteral("°");
}

// Linear blend of each channel, alpha included: amount 0 gives from, 1 gives to. The amount is not
// clamped, so callers keep it within 0 to 1.
QColor mixed(const QColor &from, const QColor &to, double amount)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * amount),
                            float(from.greenF() + (to.greenF() - from.greenF()) * amount),
                            float(from.blueF() + (to.blueF() - from.blueF()) * amount),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * amount));
}

// A chip's leading dot of the background colour.
QIcon colourDot(quint32 argb)
{
    // 28 device pixels at ratio 2 make a 14 x 14 logical picture, the icon size the background
    // chips set. The 12 px circle at offset 1 leaves room for its outline.
    QPixmap dot(28, 28);
    dot.setDevicePixelRatio(2);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    // The translucent dark outline keeps a pale dot visible on a pale chip.
    painter.setPen(QPen(QColor(0, 0, 0, 70), 1));
    painter.setBrush(QColor::fromRgba(argb));
    painter.drawEllipse(QRectF(1, 1, 12, 12));
    return QIcon(dot);
}

QPushButton *roundButton(const QString &key, char32_t glyph, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(key);
    button->setFixedSize(36, 36);
    button->setIconSize(QSize(20, 20));
    // The button gets no icon here, because its colours come from the theme; refresh reads the
    // glyph back from this property and draws it.
    button->setProperty("glyph", uint(glyph));
    return button;
}

} // namespace

// amount_ starts at its final value, so a card created as selected appears filled at once; only a
// later setSelected fades.
IdSpecCard::IdSpecCard(const IdPhotoSpec &spec, bool selected, QWidget *parent)
    : QAbstractButton(parent), name_(l10n::tr(spec.name)), size_(spec.sizeLabel()), selected_(selected),
      amount_(selected ? 1 : 0), fade_(new QVariantAnimation(this))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fade_->setDuration(kFadeMs);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        amount_ = value.toDouble();
        update();
    });
}

// The early return matters because refresh calls this for every card on each pass; without it, a
// running fade would restart each time.
void IdSpecCard::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    fade_->stop();
    // Starts from the amount now on screen, so a reversal does not jump: a card deselected at 0.6
    // fades from 0.6 to 0, still over the full kFadeMs.
    fade_->setStartValue(amount_);
    fade_->setEndValue(selected ? 1.0 : 0.0);
    fade_->start();
}

QSize IdSpecCard::sizeHint() const
{
    return QSize(200, fontMetrics().height() + 24);
}

void IdSpecCard::paintEvent(QPaintEvent *)
{
    const StudioThemeData *theme = StudioTheme::find(this);
    const QColor primary = theme ? theme->scheme.primary : QColor(0x3B5BDB);
    const QColor surface = theme ? theme->colors.surface : palette().base().color();
    const QColor outline = theme ? theme->colors.line : palette().mid().color();
    const QColor text = theme ? theme->colors.text : palette().text().color();
    const QColor muted = theme ? theme->colors.textMuted : palette().placeholderText().color();
    // The primary colour at 12 % over the surface, faded in by amount_.
    const QColor fill = mixed(surface, mixed(surface, primary, 0.12), amount_);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres a 1 px border on whole pixels, which keeps it sharp.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Border and fill follow the same amount_: at 0 the line is 1 px in the outline colour, at 1
    // it is 2 px in the primary colour.
    painter.setPen(QPen(mixed(outline, primary, amount_), 1 + amount_));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 8, 8);
    const QRect inner = rect().adjusted(12, 0, -12, 0);
    painter.setPen(text);
    const QString size = size_;
    const int sizeWidth = fontMetrics().horizontalAdvance(size);
    // The measures are always drawn in full and the name gives way. In a 200 px card the inner
    // width is 176; with measures 60 px wide the name gets 176 - 60 - 8 = 108 px and is elided
    // beyond that.
    painter.drawText(inner.adjusted(0, 0, -sizeWidth - 8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(name_, Qt::ElideRight, inner.width() - sizeWidth - 8));
    painter.setPen(muted);
    painter.drawText(inner, Qt::AlignVCenter | Qt::AlignRight, size);
}

// The order counts: refresh writes to widgets from all the builders, the angle slider and the
// footer without null checks, so it must come after every one of them has been made. The app and
// the controller are held by reference and must outlive the panel.
IdPhotoPanel::IdPhotoPanel(AppController &app, IdPhotoController &tool, PhotoPtr photo, QWidget *parent)
    : QWidget(parent), app_(app), tool_(tool), photo_(std::move(photo))
{
    setObjectName(QStringLiteral("id-photo-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    tabs_ = new Segmented([this](int index) { tool_.update({.tab = kIdTabs[size_t(index)]}); }, this);
    tabs_->setObjectName(QStringLiteral("id-tab"));
    QStringList labels;
    for (const IdTab tab : kIdTabs)
        labels.append(idTabLabel(tab));
    tabs_->setLabels(labels);
    // Segments are looked up under their numbered names and renamed after their tabs, which gives
    // them names that do not depend on position. One that is not found is skipped.
    for (size_t i = 0; i < kIdTabs.size(); ++i)
        if (auto *segment = tabs_->findChild<QWidget *>(QStringLiteral("id-tab-%1").arg(i)))
            segment->setObjectName(QStringLiteral("id-tab-") + idTabName(kIdTabs[i]));
    auto *tabRow = new QVBoxLayout;
    tabRow->setContentsMargins(16, 4, 16, 12);
    tabRow->addWidget(tabs_);
    column->addLayout(tabRow);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("id-scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(16, 0, 16, 8);
    list->setSpacing(0);
    // The order must follow the numeric values of IdTab, since refresh shows the page whose
    // position equals the current tab. All pages share one column, above the angle slider.
    pages_ = {buildSizeTab(), buildBeautifyTab(), buildPrintTab()};
    for (QWidget *page : std::as_const(pages_))
        list->addWidget(page);
    list->addSpacing(16);
    angle_ = new AdjustSlider({.label = l10n::tr(QStringLiteral("Fine-tune angle")),
                               .value = tool_.angle(),
                               .min = -kMaxAngle,
                               .max = kMaxAngle,
                               .onChanged = [this](double value) { tool_.update({.angle = value}); },
                               .format = angleText});
    angle_->setObjectName(QStringLiteral("id-angle"));
    list->addWidget(new PanelSection(QStringLiteral("Rotate"), {angle_}, nullptr, content));
    list->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    column->addWidget(buildFooter());

    connect(&tool_, &IdPhotoController::changed, this, &IdPhotoPanel::refresh);
    connect(&app_.library(), &Library::changed, this, &IdPhotoPanel::refresh);
    refresh();
}

// The controller is asked for when a panel is really built, not when the maker is created, and not
// at all without a photo.
PanelFrame::BodyMaker IdPhotoPanel::maker(Tool tool)
{
    return [tool = std::move(tool)](AppController &app, const PhotoPtr &photo, QWidget *parent) -> QWidget * {
        if (!photo)
            return nullptr;
        return new IdPhotoPanel(app, tool(), photo, parent);
    };
}

QWidget *IdPhotoPanel::buildSizeTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QList<QPushButton *> chips;
    for (const IdCategory category : kIdCategories) {
        // Chips start unchecked; the refresh at the end of the constructor marks the current one.
        // The callback only reports the category, and the check mark follows from the controller's
        // state.
        auto *chip = new ChoiceChip(l10n::tr(idCategoryLabel(category)), false,
                                    [this, category] { tool_.update({.category = category}); });
        chip->setObjectName(QStringLiteral("id-category-") + idCategoryName(category));
        categories_.append(chip);
        chips.append(chip);
    }
    column->addWidget(chipFlow(chips, page));
    specList_ = new QVBoxLayout;
    specList_->setSpacing(8);
    // The layout has to be inside the page before rebuildSpecs runs, because the cards take their
    // parent from specList_->parentWidget().
    column->addLayout(specList_);
    showAll_ = new QPushButton(page);
    showAll_->setObjectName(QStringLiteral("id-show-all"));
    showAll_->setProperty("variant", QStringLiteral("text"));
    connect(showAll_, &QPushButton::clicked, this, [this] { tool_.update({.showAll = !tool_.showAll()}); });
    column->addWidget(showAll_, 0, Qt::AlignLeft);
    // Records what the list is built for, so that refresh can tell when it is out of date. Set
    // before the first build, it spares the first refresh a second one.
    shownCategory_ = tool_.category();
    shownAll_ = tool_.showAll();
    rebuildSpecs();
    return page;
}

// Replaces all cards with those of the controller's category. refresh calls it only when the
// category or the expanded state has changed; a mere change of selection keeps the cards and lets
// them fade.
void IdPhotoPanel::rebuildSpecs()
{
    for (IdSpecCard *card : std::as_const(specCards_)) {
        // Hidden at once, since the deletion waits for the event loop and the old card would
        // otherwise stay visible among the new ones.
        card->hide();
        card->deleteLater(); // the clicked card may be the one asking
    }
    specCards_.clear();
    QList<IdPhotoSpec> specs;
    for (const IdPhotoSpec &spec : builtinIdPhotoSpecs())
        if (spec.category == tool_.category())
            specs.append(spec);
    // A category with 8 sizes shows 5 cards and the toggle button, or all 8 when expanded; one
    // with exactly 5 shows them all and no button.
    const qsizetype shown = tool_.showAll() ? specs.size() : std::min<qsizetype>(specs.size(), kShortList);
    for (qsizetype i = 0; i < shown; ++i) {
        const IdPhotoSpec spec = specs[i];
        auto *card = new IdSpecCard(spec, spec.name == tool_.spec().name, specList_->parentWidget());
        card->setObjectName(QStringLiteral("id-spec-%1").arg(i));
        // refresh compares this name with the controller's current size to find the selected card.
        // The shown name cannot serve for that, as it is translated.
        card->setProperty("spec", spec.name);
        // The size is captured by value, because the specs list ends with this function.
        connect(card, &QAbstractButton::clicked, this, [this, spec] { tool_.update({.spec = spec}); });
        specList_->addWidget(card);
        specCards_.append(card);
    }
    showAll_->setVisible(specs.size() > kShortList);
    showAll_->setText(l10n::tr(tool_.showAll() ? QStringLiteral("Show fewer") : QStringLiteral("Show all")));
}

QWidget *IdPhotoPanel::buildBeautifyTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QList<QPushButton *> chips;
    for (size_t i = 0; i < kIdBackgrounds.size(); ++i) {
        const quint32 argb = kIdBackgrounds[i].argb;
        auto *chip = new ChoiceChip(idBackgroundLabel(kIdBackgrounds[i]), false,
                                    [this, argb] { tool_.update({.background = argb}); });
        chip->setObjectName(QStringLiteral("id-background-%1").arg(i));
        chip->setIcon(colourDot(argb));
        chip->setIconSize(QSize(14, 14));
        backgrounds_.append(chip);
        chips.append(chip);
    }
    column->addWidget(new PanelSection(QStringLiteral("Background"), {chipFlow(chips, page)}, nullptr, page));

    // Each slider stores the photo's adjustments as they are now with its one field set.
    const EditCallback edit = editorFor(app_, photo_, QStringLiteral("ID beautify"));
    // One row per slider: the member to read the value from and the matching optional member of
    // the change set to write it to. Both must name the same adjustment.
    struct Field {
        const char *key;
        const char *label;
        double Adjustments::*value;
        std::optional<double> AdjustmentsChanges::*change;
    };
    // refresh lists its values in this same order and assigns them by position, so a new slider or
    // a new order needs the same change there.
    const std::array<Field, 4> fields{{
        {"skin", "Smooth skin", &Adjustments::skinSmooth, &AdjustmentsChanges::skinSmooth},
        {"blemish", "Remove blemishes", &Adjustments::blemish, &AdjustmentsChanges::blemish},
        {"shine", "Remove shine", &Adjustments::shine, &AdjustmentsChanges::shine},
        {"eyes", "Brighten eyes", &Adjustments::eyeBrighten, &AdjustmentsChanges::eyeBrighten},
    }};
    QList<QWidget *> sliders;
    for (const Field &field : fields) {
        auto *slider = new AdjustSlider({.label = l10n::tr(QString::fromUtf8(field.label)),
                                         .value = photo_->adjustments.*field.value,
                                         .min = 0,
                                         .max = 1,
                                         .onChanged = [this, edit, field](double v) {
                                             // A fresh change set holds just this slider's field.
                                             // The captured field is a copy, as the array is local
                                             // to this function.
                                             AdjustmentsChanges changes;
                                             changes.*field.change = v;
                                             edit(photo_->adjustments.copyWith(changes));
                                         }});
        slider->setObjectName(QStringLiteral("id-retouch-") + QLatin1String(field.key));
        retouch_.append(slider);
        sliders.append(slider);
    }
    column->addWidget(new PanelSection(QStringLiteral("Retouch"), sliders, nullptr, page));
    column->addStretch(1);
    return page;
}

// The sheet text, the number of copies and the state of the two buttons are left empty here and
// filled by refresh, as they depend on the chosen size.
QWidget *IdPhotoPanel::buildPrintTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    capacity_ = new QLabel(page);
    capacity_->setObjectName(QStringLiteral("id-capacity"));
    capacity_->setWordWrap(true);

    auto *row = new QWidget(page);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 0);
    line->setSpacing(12);
    auto *label = new QLabel(l10n::tr(QStringLiteral("Copies")), row);
    minus_ = roundButton(QStringLiteral("id-copies-minus"), kMinusGlyph, row);
    plus_ = roundButton(QStringLiteral("id-copies-plus"), kPlusGlyph, row);
    copies_ = new QLabel(row);
    copies_->setObjectName(QStringLiteral("id-copies"));
    copies_->setMinimumWidth(24);
    copies_->setAlignment(Qt::AlignCenter);
    // Neither step checks a limit itself; refresh disables the button at either end of the range.
    connect(minus_, &QPushButton::clicked, this, [this] { tool_.update({.copies = tool_.copies() - 1}); });
    connect(plus_, &QPushButton::clicked, this, [this] { tool_.update({.copies = tool_.copies() + 1}); });
    line->addWidget(label);
    line->addStretch(1);
    line->addWidget(minus_);
    line->addWidget(copies_);
    line->addWidget(plus_);
    column->addWidget(new PanelSection(QStringLiteral("4 × 6 in (10 × 15 cm) sheet"), {capacity_, row}, nullptr, page));
    column->addStretch(1);
    return page;
}

QWidget *IdPhotoPanel::buildFooter()
{
    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("id-footer"));
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(16, 8, 16, 12);
    column->setSpacing(8);
    status_ = new QLabel(footer);
    status_->setObjectName(QStringLiteral("id-saved"));
    status_->setWordWrap(true);
    save_ = new QPushButton(footer);
    save_->setObjectName(QStringLiteral("id-save"));
    save_->setProperty("variant", QStringLiteral("filled"));
    save_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(save_, &QPushButton::clicked, this, &IdPhotoPanel::save);
    column->addWidget(status_);
    column->addWidget(save_);
    return footer;
}

// Runs after every change of the controller or the library, so it has to be cheap to repeat and
// must not build widgets that are still right. It reads all state anew and does not ask what has
// changed.
void IdPhotoPanel::refresh()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    tabs_->setCurrent(int(tool_.tab()));
    for (qsizetype i = 0; i < pages_.size(); ++i)
        pages_[i]->setVisible(i == qsizetype(tool_.tab()));

    for (size_t i = 0; i < kIdCategories.size(); ++i)
        categories_[qsizetype(i)]->setChecked(kIdCategories[i] == tool_.category());
    // New cards are created in their final look. In the other branch the cards stay, so a new
    // selection fades in while the old one fades out.
    if (shownCategory_ != tool_.category() || shownAll_ != tool_.showAll()) {
        shownCategory_ = tool_.category();
        shownAll_ = tool_.showAll();
        rebuildSpecs();
    } else {
        for (IdSpecCard *card : std::as_const(specCards_))
            card->setSelected(card->property("spec").toString() == tool_.spec().name);
    }

    for (size_t i = 0; i < kIdBackgrounds.size(); ++i)
        backgrounds_[qsizetype(i)]->setChecked(kIdBackgrounds[i].argb == tool_.background());
    const Adjustments &a = photo_->adjustments;
    // Same order as the fields in buildBeautifyTab; the loop pairs them with the sliders by index.
    const std::array<double, 4> values{a.skinSmooth, a.blemish, a.shine, a.eyeBrighten};
    for (qsizetype i = 0; i < retouch_.size(); ++i)
        retouch_[i]->setValue(values[size_t(i)]);

    capacity_->setText(l10n::tr(QStringLiteral("Fits up to {n} × {name} ({size}), with cut guides."),
                                {{"n", QString::number(tool_.capacity())},
                                 {"name", l10n::tr(tool_.spec().name)},
                                 {"size", tool_.spec().sizeLabel()}}));
    copies_->setText(QString::number(tool_.copies()));
    // Keeps the count between 1 and the capacity: with room for 8, minus is off at 1, plus still
    // works at 7 and is off at 8.
    minus_->setEnabled(tool_.copies() >= 2);
    plus_->setEnabled(tool_.copies() < tool_.capacity());
    // Icons need theme colours, so without a theme the buttons stay without them. Drawing them on
    // each pass also picks up a changed theme at the next refresh.
    if (theme) {
        for (QPushButton *button : {minus_, plus_})
            button->setIcon(
                Glyph::icon(char32_t(button->property("glyph").toUInt()), 20, theme->colors.text, theme->colors.line));
        save_->setIcon(Glyph::icon(kSaveGlyph, 18, theme->colors.onAccent));
    }
    angle_->setValue(tool_.angle());

    // An error takes precedence over a saved path if both are set. With neither, the old text
    // stays in the label, which is hidden below.
    if (tool_.saveError()) {
        status_->setText(
            l10n::tr(QStringLiteral("Could not save: {error}"), {{"error", l10n::tr(*tool_.saveError())}}));
        status_->setStyleSheet(QStringLiteral("color: %1;").arg(theme ? theme->colors.danger.name() : "red"));
    } else if (tool_.savedPath()) {
        status_->setText(
            l10n::tr(QStringLiteral("Saved {name}"), {{"name", QFileInfo(*tool_.savedPath()).fileName()}}));
        status_->setStyleSheet(QStringLiteral("color: %1;").arg(theme ? theme->colors.accent.name() : "blue"));
    }
    status_->setVisible(tool_.saveError() || tool_.savedPath());
    if (theme)
        applyTextStyle(*status_, theme->text.bodySmall);
    save_->setText(tool_.savesSheet() ? l10n::tr(QStringLiteral("Save print sheet…"))
                                      : l10n::tr(QStringLiteral("Save ID photo…")));
    // Retouch edits go to the photo and not through tool_, so this call is how the panel passes
    // them on to the controller.
    tool_.refresh(photo_);
}

// Starts the save and returns without waiting. The task is a parameter, not a capture: parameters
// live in the coroutine's frame, whereas the lambda object is gone after this statement. Nothing
// after the await uses the panel, so it may be closed in the meantime.
void IdPhotoPanel::save()
{
    [](QCoro::Task<bool> saving) -> QCoro::Task<> {
        try {
            co_await std::move(saving);
        } catch (const std::exception &) {
            // The controller keeps the failure for the footer.
        }
    }(tool_.save(photo_));
}

} // namespace lumivare::ui
