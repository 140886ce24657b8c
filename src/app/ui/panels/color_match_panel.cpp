/*
 * Lets the user give a photo the colour mood of a reference, from a built-in set or from photos
 * they added. The choices of source and category live in a state object beside the panel, so a
 * panel made for the next photo picks them up. Taps change the state, the library or the reference
 * store, and the change signals of all three lead to one refresh that brings controls, cards and
 * strength into line. Adding a reference runs as a coroutine that can outlast the panel and the
 * state, so it checks both before touching them.
 */
#include "ui/panels/color_match_panel.h"

#include "base/errors.h"
#include "controller/app_controller.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "platform/file_picker.h"
#include "presets/color_ref_store.h"
#include "ui/panels/adjust_slider.h"
#include "ui/panels/chips.h"
#include "ui/panels/ref_card.h"
#include "ui/panels/segmented.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/toast.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace lumivare::ui {

namespace {

constexpr char32_t kAddPhotoGlyph = 0xE43E; // add_photo_alternate
constexpr double kSameStats = 1e-6;
// The chips are made in this order, and refresh() matches chip and category by index, so both must
// stay in step.
constexpr std::array<ColorRefCategory, 8> kCategories = {
    ColorRefCategory::hot, ColorRefCategory::street, ColorRefCategory::green, ColorRefCategory::sea,
    ColorRefCategory::day, ColorRefCategory::travel, ColorRefCategory::food,  ColorRefCategory::pet,
};

// Out of sight and out of name at once, deleted later: the tap that led here may still be running
// inside it.
void retire(QWidget *widget)
{
    widget->hide();
    widget->setObjectName(QString());
    // The search goes through all levels, so chips inside a flow lose their names too. A lookup by
    // name then finds only the replacement.
    for (QObject *child : widget->findChildren<QObject *>())
        child->setObjectName(QString());
    widget->deleteLater();
}

} // namespace

ColorMatchState::ColorMatchState(ThumbnailCache::Renderer renderer, QObject *parent)
    : QObject(parent), cache(ThumbnailCacheOptions{}, std::move(renderer))
{
    // maker() finds the state by this name. Clearing the name is how a state waiting for deletion
    // is kept from being picked up again.
    setObjectName(QStringLiteral("colormatch-state"));
}

ColorMatchPanel::ColorMatchPanel(AppController &app, PhotoPtr photo, ColorMatchState &state, FilePicker &picker,
                                 LabStatsOf labStats, QWidget *parent)
    : QWidget(parent), app_(app), photo_(std::move(photo)), state_(&state), picker_(picker),
      labStats_(std::move(labStats)), source_(new Segmented(
                                          [this](int index) {
                                              // The state can be deleted before the panel, and the
                                              // guarded pointer then reads as null.
                                              if (!state_)
                                                  return;
                                              // Index 0 is the built-in set and index 1 the user's
                                              // own, the order of the labels set below.
                                              state_->mine = index == 1;
                                              emit state_->changed();
                                          },
                                          this)),
      empty_(new QLabel(this)), strengthSection_(new QWidget(this))
{
    setObjectName(QStringLiteral("colormatch-panel"));
    // The default holds the controller by reference, so the controller must outlive the panel and
    // any measurement it starts.
    if (!labStats_)
        labStats_ = [&app](QString path) { return app.labStats(std::move(path)); };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 8);
    column->setSpacing(12);

    source_->setObjectName(QStringLiteral("colormatch-source"));
    source_->setLabels({l10n::tr(QStringLiteral("Built-in")), l10n::tr(QStringLiteral("My references"))});
    source_->setCurrent(state.mine ? 1 : 0);
    column->addWidget(source_);

    controls_ = new QWidget(this);
    auto *controlsColumn = new QVBoxLayout(controls_);
    controlsColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(controls_);

    empty_->setObjectName(QStringLiteral("colormatch-empty"));
    empty_->setText(l10n::tr(
        QStringLiteral("Add a photo whose colours you like; its colour mood can then be applied to any photo.")));
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    column->addWidget(empty_);

    grid_ = new QWidget(this);
    grid_->setObjectName(QStringLiteral("colormatch-grid"));
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(10);
    column->addWidget(grid_);

    strengthSection_->setObjectName(QStringLiteral("colormatch-strength"));
    auto *strengthColumn = new QVBoxLayout(strengthSection_);
    strengthColumn->setContentsMargins(0, 0, 0, 0);
    auto *border = new QFrame(strengthSection_);
    border->setFrameShape(QFrame::HLine);
    border->setObjectName(QStringLiteral("colormatch-strength-border"));
    strengthColumn->addWidget(border);
    strength_ = new AdjustSlider({
        .label = l10n::tr(QStringLiteral("Strength")),
        .value = photo_->adjustments.matchStrength,
        .min = 0,
        .max = 1,
        .neutral = kStrength,
        .onChanged =
            [this](double value) {
                // Only the strength is replaced; the statistics of the chosen reference stay as
                // they are.
                app_.library().setAdjustments(*photo_, photo_->adjustments.copyWith({.matchStrength = value}),
                                              QStringLiteral("Color match"));
            },
    });
    strength_->setObjectName(QStringLiteral("colormatch-strength-slider"));
    strengthColumn->addWidget(strength_);
    auto *remove = new QPushButton(l10n::tr(QStringLiteral("Remove color match")), strengthSection_);
    remove->setObjectName(QStringLiteral("colormatch-remove"));
    remove->setProperty("variant", QStringLiteral("text"));
    remove->setCursor(Qt::PointingHandCursor);
    connect(remove, &QPushButton::clicked, this, [this] {
        // The empty list is what takes the match away: refresh() then finds no statistics, hides
        // this section and leaves no card selected.
        app_.library().setAdjustments(
            *photo_, photo_->adjustments.copyWith({.matchStats = QList<double>{}, .matchStrength = 0.0}),
            QStringLiteral("Color match off"));
    });
    strengthColumn->addWidget(remove, 0, Qt::AlignLeft);
    column->addWidget(strengthSection_);
    column->addStretch(1);

    connect(&app_.library(), &Library::changed, this, &ColorMatchPanel::refresh);
    connect(&app_.colorRefs(), &ColorRefStore::changed, this, &ColorMatchPanel::refresh);
    connect(&state, &ColorMatchState::changed, this, &ColorMatchPanel::refresh);
    // The first call also builds the controls and cards, so everything above must exist by now.
    refresh();
}

PanelFrame::BodyMaker ColorMatchPanel::maker(FilePicker &picker, ThumbnailCache::Renderer renderer, LabStatsOf labStats)
{
    // The picker is held by reference and must outlive the returned maker and its panels.
    return [&picker, renderer = std::move(renderer),
            labStats = std::move(labStats)](AppController &app, const PhotoPtr &photo, QWidget *parent) -> QWidget * {
        if (!photo)
            return nullptr;
        auto *frame = dynamic_cast<PanelFrame *>(parent);
        auto *state = parent ? parent->findChild<ColorMatchState *>(QStringLiteral("colormatch-state"),
                                                                    Qt::FindDirectChildrenOnly)
                             : nullptr;
        // The frame rebuilds this tool for the photo it already showed only when the tool was
        // opened anew (another tool came between, its panel not yet gone).
        if (state && state->shownFor.lock() == photo) {
            state->setObjectName(QString());
            state->deleteLater();
            state = nullptr;
        }
        if (!state)
            state = new ColorMatchState(renderer, parent);
        // Going from photo A to photo B with the tool open finds A here, so the state is kept and
        // now notes B. Coming back to A from another tool finds A itself, so a fresh state was
        // made. The pointer is weak and does not keep the photo alive.
        state->shownFor = photo;
        auto *panel = new ColorMatchPanel(app, photo, *state, picker, labStats, parent);
        // Opening another tool ends the state; a new photo for this tool keeps it.
        QObject::connect(panel, &QObject::destroyed, state, [state, watched = QPointer<PanelFrame>(frame)] {
            if (!watched || watched->current() != StudioPanel::colorMatch) {
                state->setObjectName(QString()); // a tool opened before it goes starts afresh
                state->deleteLater();
            }
        });
        return panel;
    };
}

bool ColorMatchPanel::sameStats(const QList<double> &a, const QList<double> &b)
{
    if (a.size() != b.size())
        return false;
    // Values 0.5 and 0.5000005 count as the same, 0.5 and 0.500002 do not. The negated comparison
    // makes a NaN differ from everything, itself included. Two empty lists are equal, which is why
    // refresh() asks for a colour match first.
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!(std::abs(a[i] - b[i]) <= kSameStats))
            return false;
    return true;
}

// Both the building of the cards and their update in refresh() take the list from here, so card i
// belongs to reference i.
QList<ColorRef> ColorMatchPanel::shownRefs() const
{
    if (state_ && state_->mine)
        return app_.colorRefs().references();
    QList<ColorRef> refs;
    const ColorRefCategory category = state_ ? state_->category : ColorRefCategory::hot;
    for (const ColorRef &ref : ColorRef::builtIn())
        if (ref.category() == category)
            refs.append(ref);
    return refs;
}

void ColorMatchPanel::rebuildControls()
{
    const bool mine = state_ && state_->mine;
    // Either kind of control being present means a source was built before. If it is still the
    // right one, the widgets stay and refresh() only updates their checked or busy look; on the
    // first call both are empty and building goes ahead.
    if (!categories_.isEmpty() || add_) {
        if (mine == controlsForMine_)
            return;
        // The only direct child is the chip flow or the add button; the chips go along with their
        // flow. The pointers to them are dropped right after, before the old widgets are deleted.
        for (QWidget *old : controls_->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            controls_->layout()->removeWidget(old);
            retire(old);
        }
        categories_.clear();
        add_ = nullptr;
    }
    controlsForMine_ = mine;
    if (mine) {
        add_ = new BusyButton(app_.clock(), controls_);
        add_->setObjectName(QStringLiteral("colormatch-add"));
        add_->setText(l10n::tr(QStringLiteral("Add reference photo…")));
        add_->setGlyph(kAddPhotoGlyph);
        connect(add_, &QPushButton::clicked, this, &ColorMatchPanel::addReference);
        controls_->layout()->addWidget(add_);
        return;
    }
    QList<QPushButton *> chips;
    for (const ColorRefCategory category : kCategories) {
        // Made unchecked, as refresh() marks the current category right after this method.
        auto *chip = new ChoiceChip(colorRefCategoryLabel(category), false, [this, category] {
            if (!state_)
                return;
            state_->category = category;
            emit state_->changed();
        });
        chip->setObjectName(QStringLiteral("colormatch-category-") + colorRefCategoryName(category));
        categories_.append(chip);
        chips.append(chip);
    }
    QWidget *flow = chipFlow(chips, controls_);
    controls_->layout()->addWidget(flow);
}

void ColorMatchPanel::rebuildCards()
{
    const QList<ColorRef> refs = shownRefs();
    QStringList ids;
    for (const ColorRef &ref : refs)
        ids.append(ref.id());
    // The same ids in the same order keep their cards, so dragging the strength slider, which ends
    // in refresh() through the library, does not replace widgets.
    if (ids == cardIds_ && cards_.size() == refs.size())
        return;
    for (RefCard *card : cards_) {
        gridLayout_->removeWidget(card);
        retire(card);
    }
    cards_.clear();
    cardIds_ = ids;
    if (!state_)
        return;
    const bool mine = state_->mine;
    for (qsizetype i = 0; i < refs.size(); ++i) {
        // The callback gets its own copy, since the list is gone when the card is tapped.
        const ColorRef ref = refs[i];
        const QString shownName = ref.name();
        RefCard::Options options{
            .id = ref.id(), .name = shownName, .onTap = [this, ref, shownName] { apply(ref, shownName); }};
        // Built-in references get no delete callback.
        if (mine)
            options.onDelete = [this, id = ref.id()] { app_.colorRefs().remove(id); };
        auto *card = new RefCard(state_->cache, std::move(options), grid_);
        // Two cards to a row: card 3 lands in row 1, column 1, counted from 0.
        gridLayout_->addWidget(card, int(i / 2), int(i % 2));
        cards_.append(card);
    }
}

// Safe to call on any signal, however often: it reads everything anew from state, store and photo.
// Controls and cards must be rebuilt before the loops below, which rely on their lists matching
// the current source and category.
void ColorMatchPanel::refresh()
{
    if (!state_)
        return;
    source_->setCurrent(state_->mine ? 1 : 0);
    rebuildControls();
    for (qsizetype i = 0; i < categories_.size(); ++i)
        categories_[i]->setChecked(kCategories[size_t(i)] == state_->category);
    if (add_)
        add_->setBusy(state_->busy);
    rebuildCards();

    const Adjustments &a = photo_->adjustments;
    const QList<ColorRef> refs = shownRefs();
    empty_->setVisible(refs.isEmpty());
    grid_->setVisible(!refs.isEmpty());
    for (qsizetype i = 0; i < cards_.size() && i < refs.size(); ++i) {
        const ColorRef &ref = refs[i];
        const QList<double> stats = ref.stats().toList();
        cards_[i]->setSelected(a.hasColorMatch() && sameStats(a.matchStats, stats));
        // The preview starts from untouched adjustments and takes over only crop and rotation, so
        // cards compare moods on the same framing. It uses 0.85 even when the photo's own match is
        // weaker.
        const Adjustments look = Adjustments{}.copyWith(
            {.crop = a.crop, .rotation = a.rotation, .matchStats = stats, .matchStrength = kStrength});
        // The key joins reference and photo revision, for example "abc|r3" for id "abc" at
        // revision 3, so a new revision of the photo gets a key of its own.
        cards_[i]->setThumbnail(photo_->path, ref.id() + QStringLiteral("|r") + QString::number(photo_->revision),
                                look);
    }
    // Visibility goes by the six statistics, not by the strength, so dragging the slider to 0 does
    // not make it vanish under the pointer.
    strengthSection_->setVisible(a.matchStats.size() == 6);
    strength_->setValue(a.matchStrength);
}

void ColorMatchPanel::apply(const ColorRef &ref, const QString &shownName)
{
    const Adjustments &a = photo_->adjustments;
    // Switching references keeps the strength the user set: a match at 0.4 stays at 0.4 with the
    // new one. A photo without a match starts at 0.85.
    const double strength = a.hasColorMatch() ? a.matchStrength : kStrength;
    app_.library().setAdjustments(*photo_, a.copyWith({.matchStats = ref.stats().toList(), .matchStrength = strength}),
                                  QStringLiteral("Color match: ") + shownName);
}

void ColorMatchPanel::addReference()
{
    // While one photo is being measured, another tap does nothing.
    if (!state_ || state_->busy)
        return;
    const FileTypeGroup images{l10n::tr(QStringLiteral("Images")),
                               {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("webp")}};
    QCoro::Task<std::optional<QString>> choosing = pickFile(picker_, images, l10n::tr(QStringLiteral("Add reference")));
    // The lambda captures nothing because it is a temporary that is gone while the coroutine still
    // waits. Parameters are moved or copied into the coroutine's own frame, so they last; the
    // controller is a reference and must outlive the wait.
    [](QPointer<ColorMatchPanel> self, QPointer<ColorMatchState> state, AppController &app, LabStatsOf labStats,
       QCoro::Task<std::optional<QString>> chosen) -> QCoro::Task<> {
        // Dismissing the picker gives no path, and the coroutine ends without having touched the
        // busy flag.
        const std::optional<QString> path = co_await std::move(chosen);
        if (!path || !state)
            co_return;
        // The flag sits on the state, not the panel, so a panel made for another photo meanwhile
        // shows the button busy as well.
        state->busy = true;
        emit state->changed();
        QString failure;
        try {
            QCoro::Task<LabStats> measuring = labStats(*path);
            const LabStats stats = co_await std::move(measuring);
            // The name is the file name without its last suffix: "beach.sunset.jpg" is stored as
            // "beach.sunset".
            app.colorRefs().add(QFileInfo(*path).completeBaseName(), stats);
        } catch (const std::exception &error) {
            // Errors are turned into text here so that the lines below still run; otherwise the
            // button would stay busy.
            failure = errorText(error);
        } catch (...) {
            failure = errorText(std::current_exception(), QStringLiteral("Unknown error"));
        }
        if (!state)
            co_return; // the tool was closed: the reference is stored all the same
        state->busy = false;
        emit state->changed();
        // A null string means success, so an error with an empty but non-null text is still
        // reported. The toast needs a living panel, while clearing the flag needed only the state.
        if (!failure.isNull() && self)
            showToast(
                self,
                l10n::tr(QStringLiteral("Could not add the reference: {error}"), {{QStringLiteral("error"), failure}}),
                app.clock());
    }(this, state_, app_, labStats_, std::move(choosing));
}

} // namespace lumivare::ui
