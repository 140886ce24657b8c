/*
 * Shows the looks as a two-column grid of cards under a scrolling row of category chips. Library,
 * store and language changes and a chosen category all lead to LooksPanel::refresh, which rereads
 * everything, updates the chips, rebuilds the cards if their ids differ, and then sets each card's
 * name, marks and thumbnail. Chips and cards are kept where possible, and replaced ones are
 * deleted later because a refresh can start inside their own handlers.
 */
#include "ui/panels/looks_panel.h"

#include "controller/app_controller.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "presets/preset_store.h"
#include "ui/panels/chips.h"
#include "ui/panels/look_card.h"
#include "ui/panels/look_controls.h"
#include "ui/panels/look_previews.h"
#include "ui/panels/panel_section.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace lumivare::ui {

namespace {

constexpr int kGridGap = 12;

QString categoryKey(std::optional<PresetCategory> category)
{
    // The object name doubles as the chip's identity: CategoryBar::refresh compares it with the
    // chosen category's key to decide which chip is checked.
    return QStringLiteral("looks-category-") + (category ? presetCategoryName(*category) : QStringLiteral("all"));
}

} // namespace

CategoryBar::CategoryBar(std::function<void(std::optional<PresetCategory>)> onChoose, QWidget *parent)
    : QWidget(parent), onChoose_(std::move(onChoose))
{
    setObjectName(QStringLiteral("looks-category-bar"));
    setFixedHeight(kHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *scroll = scroll_ = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both scroll bars are hidden, but the horizontal one still holds the position and range that
    // eventFilter moves.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *strip = new QWidget(scroll);
    strip->setAutoFillBackground(false);
    row_ = new QHBoxLayout(strip);
    row_->setContentsMargins(16, 4, 16, 4);
    row_->setSpacing(8);
    scroll->setWidget(strip);
    // The scroll area receives wheel events on its viewport, so the filter has to sit there.
    scroll->viewport()->installEventFilter(this);
    column->addWidget(scroll);
    // The labels are made with the chips: a new language makes them anew on the next refresh.
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, [this] { built_ = false; });
}

bool CategoryBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched == scroll_->viewport()) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint delta = wheel->angleDelta();
        QScrollBar *bar = scroll_->horizontalScrollBar();
        // Sideways movement wins if there is any, else the vertical one is used. A usual wheel
        // notch towards the user is -120, which moves the row 60 pixels to the right; setValue
        // keeps the result within the bar's range.
        bar->setValue(bar->value() - (delta.x() != 0 ? delta.x() : delta.y()) / 2);
        // Returning true stops the event here, so the scroll area does not handle it a second
        // time.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CategoryBar::refresh(const QList<PresetCategory> &categories, std::optional<PresetCategory> chosen)
{
    if (!built_ || categories != shown_) {
        // takeAt passes the layout item to the caller but not the widget inside it, so the two are
        // deleted separately. The trailing stretch has no widget.
        while (QLayoutItem *item = row_->takeAt(0)) {
            if (QWidget *chip = item->widget()) {
                // Hidden at once, because the deletion waits for the event loop and the old chip
                // would otherwise still be drawn among the new ones.
                chip->hide();
                chip->deleteLater();
            }
            delete item;
        }
        // The empty optional stands for "All" and comes first, even when the store offers no
        // category.
        QList<std::optional<PresetCategory>> offered{std::nullopt};
        for (const PresetCategory category : categories)
            offered.append(category);
        for (const std::optional<PresetCategory> &category : offered) {
            auto *chip = new ChoiceChip(
                category ? presetCategoryLabel(*category) : l10n::tr(QStringLiteral("All")), false,
                [this, category] { onChoose_(category); }, row_->parentWidget());
            chip->setObjectName(categoryKey(category));
            row_->addWidget(chip);
        }
        row_->addStretch(1);
        shown_ = categories;
        built_ = true;
    }
    for (int i = 0; i < row_->count(); ++i) {
        // The stretch at the end yields a null widget and is skipped. Each chip is set, not just
        // the chosen one, so that the previous choice is unchecked.
        if (auto *chip = qobject_cast<QPushButton *>(row_->itemAt(i)->widget()))
            chip->setChecked(chip->objectName() == categoryKey(chosen));
    }
}

// Members are initialised in the order the class declares them: content_ must come before grid_
// and controls_, and grid_ before gridLayout_, since each serves as parent to the later one.
LooksPanel::LooksPanel(AppController &app, FilePicker &picker, Clock &clock, ThumbnailCache::Renderer renderer,
                       QWidget *parent)
    : QWidget(parent), app_(app), clock_(clock), cache_(ThumbnailCacheOptions{}, std::move(renderer)),
      bar_(new CategoryBar([this](std::optional<PresetCategory> category) { choose(category); }, this)),
      noPhoto_(new NoPhoto(this)), content_(new QWidget(this)), grid_(new QWidget(content_)),
      gridLayout_(new QGridLayout(grid_)), controls_(new LookControls(app, picker, clock, content_))
{
    setObjectName(QStringLiteral("looks-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 8);
    column->setSpacing(4);
    column->addWidget(bar_);
    column->addWidget(noPhoto_, 1);
    auto *inner = new QVBoxLayout(content_);
    inner->setContentsMargins(16, 4, 16, 0);
    inner->setSpacing(12);
    grid_->setObjectName(QStringLiteral("looks-grid"));
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(kGridGap);
    gridLayout_->setColumnStretch(0, 1);
    gridLayout_->setColumnStretch(1, 1);
    inner->addWidget(grid_);
    inner->addWidget(controls_);
    column->addWidget(content_);
    column->addStretch(1);
    connect(&app_.library(), &Library::changed, this, &LooksPanel::refresh);
    connect(&app_.presets(), &PresetStore::changed, this, &LooksPanel::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &LooksPanel::refresh);
    refresh();
}

PanelFrame::BodyMaker LooksPanel::maker(FilePicker &picker, Clock &clock, ThumbnailCache::Renderer renderer)
{
    // The picker and clock are captured by reference and must outlive the maker and its panels.
    // The renderer is copied into each panel because the maker can be called again. The photo
    // argument is ignored: the panel reads the selection from the library.
    return [&picker, &clock, renderer = std::move(renderer)](AppController &app, const PhotoPtr &, QWidget *parent) {
        return new LooksPanel(app, picker, clock, renderer, parent);
    };
}

void LooksPanel::choose(std::optional<PresetCategory> category)
{
    chosen_ = category;
    refresh();
}

void LooksPanel::refresh()
{
    PresetStore &store = app_.presets();
    const QList<PresetCategory> categories = store.categories();
    // A category whose last look went (the last own look deleted) falls back to every look.
    if (chosen_ && !categories.contains(*chosen_))
        chosen_.reset();
    // Comes after the fallback above, so the bar is not asked to mark a category it no longer
    // offers.
    bar_->refresh(categories, chosen_);

    const PhotoPtr photo = app_.library().selected();
    noPhoto_->setVisible(!photo);
    content_->setVisible(photo != nullptr);
    if (!photo) {
        // An empty list removes the cards and clears their ids, so the next selected photo builds
        // them afresh.
        rebuildCards({});
        return;
    }

    // The "Original" card leads the grid whichever category is chosen.
    QList<std::optional<Preset>> looks{std::nullopt};
    for (const Preset &look : store.all()) {
        if (!chosen_ || look.category() == *chosen_)
            looks.append(look);
    }
    // Has to run before the loop below, which relies on cards_ having the same length and order as
    // looks.
    rebuildCards(looks);

    // If the photo has no look, or byId finds none for its id, photoLook is empty and "Original"
    // is the selected card.
    const std::optional<Preset> photoLook = photo->lookId ? store.byId(*photo->lookId) : std::nullopt;
    const std::optional<Preset> autoLook = store.autoEnabled() ? store.autoLook() : std::nullopt;
    for (int i = 0; i < cards_.size(); ++i) {
        const std::optional<Preset> &look = looks[i];
        LookCard *card = cards_[i];
        card->setName(look ? look->name() : l10n::tr(QStringLiteral("Original")));
        card->setSelected(look ? photoLook && photoLook->id() == look->id() : !photoLook);
        card->setAuto(look && autoLook && autoLook->id() == look->id());
        // Set on each refresh even when the cards were kept, since another photo or a new crop
        // changes the picture but not the list of ids.
        card->setThumbnail(photo->path, lookCardStamp(*photo, look), lookCardAdjustments(*photo, look));
    }
    controls_->refresh(photo);
}

void LooksPanel::rebuildCards(const QList<std::optional<Preset>> &looks)
{
    QStringList ids;
    for (const std::optional<Preset> &look : looks)
        ids.append(look ? look->id() : QStringLiteral("none"));
    // The same ids in the same order keep the widgets, which spares rebuilding the grid on each
    // library notification.
    if (ids == cardIds_)
        return;
    for (LookCard *card : std::as_const(cards_)) {
        gridLayout_->removeWidget(card);
        card->hide();
        // Deferred because deleting a look from its card can change the store and come back here
        // while that card's handler is still running.
        card->deleteLater();
    }
    cards_.clear();
    cardIds_ = ids;
    for (int i = 0; i < looks.size(); ++i) {
        const std::optional<Preset> &look = looks[i];
        LookCard::Options options{.id = ids[i], .name = {}};
        options.onTap = [this, look] {
            // The photo is looked up at the tap, since a card can outlive the selection it was
            // built under. A look takes the photo's current intensity; "Original" takes 1.0.
            if (const PhotoPtr photo = app_.library().selected())
                app_.library().applyLook(*photo, look, look ? photo->intensity : 1.0);
        };
        // Only cards of the user's own looks get a delete action. The id is copied, so the closure
        // does not depend on the list passed in.
        if (look && look->category() == PresetCategory::mine)
            options.onDelete = [this, id = look->id()] { app_.presets().remove(id); };
        auto *card = new LookCard(cache_, std::move(options), clock_, grid_);
        // Fills row by row: index 3 goes to row 1, column 1.
        gridLayout_->addWidget(card, i / 2, i % 2);
        cards_.append(card);
    }
}

} // namespace lumivare::ui
