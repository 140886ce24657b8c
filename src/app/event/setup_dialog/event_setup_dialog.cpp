/*
 * Collects the name, frames, look, retouch and print limit of a new event, then starts it and
 * hands back the result. Handlers change the fields that hold the state and call refresh() or
 * refreshLooks(), which write that state into the widgets. Loading, adding, removing and starting
 * are static coroutines that hold the dialog by QPointer; after waiting they check that it still
 * exists and is shown before they touch it. While starting_ is set the dialog refuses to close. A
 * successful start stores result_ and dismisses the dialog, and showEventSetupDialog picks the
 * result up on the closed signal.
 */
#include "event/setup_dialog/event_setup_dialog.h"

#include "base/errors.h"
#include "base/preferences.h"
#include "booth/frames/slot_frame_error.h"
#include "booth/frames/slot_frame_store.h"
#include "booth/style/kiosk_style.h"
#include "cloud/online_order_exception.h"
#include "cloud/online_orders.h"
#include "controller/app_controller.h"
#include "event/event_log.h"
#include "event/recent_frames.h"
#include "event/setup_dialog/event_chosen_row.h"
#include "event/setup_dialog/event_frame_tile.h"
#include "event/setup_dialog/event_print_part.h"
#include "event/setup_dialog/event_setup_form.h"
#include "kiosk/style/style_level.h"
#include "kiosk/style/style_pick.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "platform/file_picker.h"
#include "presets/preset_store.h"
#include "print/print_service.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

namespace lumivare::ui {

namespace {

constexpr QSize kMaxSize(720, 780);
constexpr int kNameLength = 80;
// The box with the tiles keeps this height whether it shows the spinner, the "no match" line or
// the frames, so the sections below do not jump.
constexpr int kRowHeight = 176;
constexpr int kSectionGap = 18;
constexpr char32_t kCloseGlyph = 0xe5cd;
constexpr char32_t kAddGlyph = 0xe43e;
constexpr char32_t kStartGlyph = 0xe037;
constexpr char32_t kClearGlyph = 0xe14c;

QLabel *wrapped(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

// Takes the widget out of the dialog at once and frees it once the event loop is back: it may be
// the one whose signal is being handled.
void dropLater(QWidget *widget)
{
    // Hidden before it loses its parent, since a widget without a parent is a window of its own.
    widget->hide();
    // From here on the dialog no longer owns the widget or finds it by object name, so a
    // replacement with the same name can be made at once.
    widget->setParent(nullptr);
    widget->deleteLater();
}

// Why a start failed, as the error line shows it.
QString startFailure(const std::exception_ptr &failure)
{
    // Rethrown to sort the failure by type. Order and slot frame errors bring their own message,
    // which is shown as it stands; another standard exception is logged and wrapped in a general
    // sentence.
    try {
        std::rethrow_exception(failure);
    } catch (const OnlineOrderException &error) {
        return error.message();
    } catch (const SlotFrameException &error) {
        return error.message();
    } catch (const std::exception &error) {
        qCDebug(lcEvent).noquote() << "[event] start: " + errorText(error);
        return l10n::tr(QStringLiteral("Could not start the event: {error}"), {{"error", errorText(error)}});
    }
}

} // namespace

EventSetupServices eventSetupServices(AppController &controller, FilePicker &files)
{
    // The values are given by position, so their order must follow the fields of
    // EventSetupServices.
    return {controller.presets(), controller.printing(),    controller.slotFrames(),
            controller.online(),  controller.preferences(), files,
            controller.clock()};
}

EventSetupDialog::EventSetupDialog(EventSetupServices services, QWidget *parent)
    : ModalOverlay(kMaxSize, parent), services_(services), beauty_(defaultBeauty())
{
    setObjectName(QStringLiteral("event-setup"));
    // The dialog can still exist for a while after closing, so the coroutines need this flag
    // besides their QPointer.
    connect(this, &ModalOverlay::closed, this, [this] { closed_ = true; });
    // Everything after this relies on the widgets being there: the loaders call refresh() before
    // their first wait.
    build();
    // The opening, in its order: the field listeners, then the studio frames, the local frames,
    // the recent frames and the last event's look.
    connect(print_->limitField(), &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
    // Runs up to its first wait inside this call and goes on later, so the dialog opens without
    // waiting for the network.
    loadStudioFrames(this);
    loadLocalFrames(this);
    recent_ = RecentFrames(services_.preferences).load();
    // Takes over the look, its strength and the retouch of the last event; with nothing stored the
    // defaults from the initialisation stay.
    if (const std::optional<LastEdits> edits = readLastEdits(services_.preferences, services_.presets)) {
        lookId_ = edits->lookId;
        lookStrength_ = edits->lookStrength;
        beauty_ = edits->beauty;
    }
    // A change in the presets can affect just the look picks, so the frames are left alone.
    connect(&services_.presets, &PresetStore::changed, this, [this] { refreshLooks(); });
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, [this] { retranslate(); });
    // build() leaves most texts empty. This fills them in and ends in refresh(), which also shows
    // the recent order and the look read above.
    retranslate();
    name_->setFocus();
}

EventSetupDialog::~EventSetupDialog() = default;

// Tells whether a coroutine may still change the dialog; it turns false on closing, which can be
// earlier than destruction.
bool EventSetupDialog::shown() const
{
    return !closed_;
}

// Puts the title at the top and the error line and Start button at the bottom, outside the scroll
// area, so they stay in view however long the middle gets. Texts come later from retranslate(),
// visibility from refresh().
void EventSetupDialog::build()
{
    auto *header = new QHBoxLayout;
    title_ = new QLabel(card());
    title_->setObjectName(QStringLiteral("event-setup-title"));
    close_ = new QToolButton(card());
    close_->setObjectName(QStringLiteral("event-setup-close"));
    close_->setAutoRaise(true);
    close_->setCursor(Qt::PointingHandCursor);
    connect(close_, &QToolButton::clicked, this, [this] {
        // Closing is ignored during a start; Escape and presses outside the card are held off in
        // keyPressEvent and mousePressEvent.
        if (!starting_)
            dismiss();
    });
    header->addWidget(title_, 1);
    header->addWidget(close_);
    column()->addLayout(header);

    scroll_ = new QScrollArea(card());
    scroll_->setObjectName(QStringLiteral("event-setup-scroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget(scroll_);
    content_->setObjectName(QStringLiteral("event-setup-content"));
    auto *body = new QVBoxLayout(content_);
    body->setContentsMargins(0, 0, 8, 0);
    body->setSpacing(8);

    driveLine_ = wrapped(QStringLiteral("event-drive-line"), content_);
    body->addWidget(driveLine_);
    nameLabel_ = new QLabel(content_);
    name_ = new QLineEdit(content_);
    name_->setObjectName(QStringLiteral("event-name"));
    name_->setMaxLength(kNameLength);
    connect(name_, &QLineEdit::returnPressed, this, &EventSetupDialog::start);
    // Trimmed the same way as in runStart, so the line shows the name the event will be started
    // with. retranslate() builds the same sentence, and the two must stay alike.
    connect(name_, &QLineEdit::textChanged, this, [this] {
        driveLine_->setText(l10n::tr(
            QStringLiteral("Photos and prints go to “Sự kiện {name}” in today’s folder on the studio’s Drive."),
            {{"name", name_->text().trimmed()}}));
    });
    body->addWidget(nameLabel_);
    body->addWidget(name_);
    // The layout adds its own spacing of 8 between the sections, so a spacer of 18 - 8 = 10 makes
    // the gap 18.
    body->addSpacing(kSectionGap - body->spacing());
    body->addWidget(buildFramesSection(content_));

    chosenList_ = new QWidget(content_);
    chosenList_->setObjectName(QStringLiteral("event-chosen-list"));
    auto *chosenColumn = new QVBoxLayout(chosenList_);
    chosenColumn->setContentsMargins(0, 0, 0, 0);
    chosenColumn->setSpacing(6);
    chosenTitle_ = new QLabel(chosenList_);
    chosenColumn->addWidget(chosenTitle_);
    chosenRows_ = new QVBoxLayout;
    chosenRows_->setSpacing(6);
    chosenColumn->addLayout(chosenRows_);
    body->addWidget(chosenList_);

    body->addSpacing(kSectionGap - body->spacing());
    body->addWidget(buildFiltersSection(content_));
    body->addSpacing(kSectionGap - body->spacing());
    print_ = new EventPrintPart(services_.printing, content_);
    body->addWidget(print_);
    body->addStretch(1);
    scroll_->setWidget(content_);
    column()->addWidget(scroll_, 1);

    errorLine_ = wrapped(QStringLiteral("event-error"), card());
    column()->addWidget(errorLine_);
    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    start_ = new BusyButton(services_.clock, card());
    start_->setObjectName(QStringLiteral("event-start"));
    start_->setGlyph(kStartGlyph);
    start_->setCursor(Qt::PointingHandCursor);
    connect(start_, &QPushButton::clicked, this, &EventSetupDialog::start);
    footer->addWidget(start_);
    column()->addLayout(footer);
}

// Builds the frame picker: filter chips, search, the tile row and the retry note. Chips are all
// created here and later just shown or hidden; tiles are created by refreshFrames().
QWidget *EventSetupDialog::buildFramesSection(QWidget *parent)
{
    auto *section = new QWidget(parent);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    framesTitle_ = new QLabel(section);
    framesChosen_ = wrapped(QStringLiteral("event-frames-chosen"), section);
    titles->addWidget(framesTitle_);
    titles->addWidget(framesChosen_);
    add_ = new BusyButton(services_.clock, section);
    add_->setObjectName(QStringLiteral("event-frame-add"));
    add_->setGlyph(kAddGlyph);
    add_->setProperty("variant", QStringLiteral("text"));
    add_->setCursor(Qt::PointingHandCursor);
    connect(add_, &QPushButton::clicked, this, [this] { addLocalFrame(this); });
    header->addLayout(titles, 1);
    header->addWidget(add_, 0, Qt::AlignTop);
    column->addLayout(header);

    filterArea_ = new QWidget(section);
    filterFlow_ = new FlowLayout(filterArea_, 8, 8);
    filterFlow_->setContentsMargins(0, 0, 0, 0);
    // Makes one chip and files it under its filter value. That value is what filter_ holds, what
    // passesFilter() gets and what retranslate() looks up, so a new filter needs the same string
    // in each place.
    auto addChip = [this](const QString &value) {
        auto *chip = new StylePick(QString(), false, filterArea_);
        chip->setObjectName(QStringLiteral("event-frame-filter-") + value);
        connect(chip, &StylePick::clicked, this, [this, value] {
            filter_ = value;
            refresh();
        });
        filterFlow_->addWidget(chip);
        filterChips_.insert(value, chip);
    };
    for (const QString &value : {QStringLiteral("all"), QStringLiteral("studio"), QStringLiteral("local")})
        addChip(value);
    for (const FrameGroup group : kFrameGroups)
        addChip(groupFilter(group));
    column->addWidget(filterArea_);

    auto *searchLine = new QHBoxLayout;
    search_ = new QLineEdit(section);
    search_->setObjectName(QStringLiteral("event-frame-search"));
    clearSearch_ = new QToolButton(section);
    clearSearch_->setObjectName(QStringLiteral("event-frame-search-clear"));
    clearSearch_->setAutoRaise(true);
    clearSearch_->setCursor(Qt::PointingHandCursor);
    // Clearing the field emits textChanged, which runs refresh() and brings the unfiltered row
    // back.
    connect(clearSearch_, &QToolButton::clicked, search_, &QLineEdit::clear);
    searchLine->addWidget(search_, 1);
    searchLine->addWidget(clearSearch_);
    column->addLayout(searchLine);

    rowBox_ = new QWidget(section);
    rowBox_->setFixedHeight(kRowHeight);
    auto *rowStack = new QVBoxLayout(rowBox_);
    rowStack->setContentsMargins(0, 0, 0, 0);
    rowRing_ = new BusySpinner(services_.clock, 28, rowBox_);
    rowRing_->setObjectName(QStringLiteral("event-frame-loading"));
    noMatch_ = new QLabel(rowBox_);
    noMatch_->setObjectName(QStringLiteral("event-frame-none"));
    noMatch_->setAlignment(Qt::AlignCenter);
    row_ = new QScrollArea(rowBox_);
    row_->setObjectName(QStringLiteral("event-frame-row"));
    row_->setFrameShape(QFrame::NoFrame);
    row_->setWidgetResizable(true);
    row_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *tilesBox = new QWidget(row_);
    rowLine_ = new QHBoxLayout(tilesBox);
    rowLine_->setContentsMargins(0, 2, 0, 2);
    rowLine_->setSpacing(8);
    // This stretch stays the last item of the row. refreshFrames() inserts tiles in front of it
    // and relies on it being there.
    rowLine_->addStretch(1);
    row_->setWidget(tilesBox);
    // Spinner, "no match" line and tile row share the box; refreshFrames() shows exactly one of
    // them.
    rowStack->addWidget(rowRing_, 0, Qt::AlignCenter);
    rowStack->addWidget(noMatch_);
    rowStack->addWidget(row_);
    column->addWidget(rowBox_);

    retryNote_ = new QWidget(section);
    auto *retryLine = new QHBoxLayout(retryNote_);
    retryLine->setContentsMargins(0, 0, 0, 0);
    retryText_ = wrapped(QStringLiteral("event-frame-error"), retryNote_);
    retry_ = new QPushButton(retryNote_);
    retry_->setObjectName(QStringLiteral("event-frame-retry"));
    retry_->setProperty("variant", QStringLiteral("text"));
    retry_->setCursor(Qt::PointingHandCursor);
    // The loader resets the error and the list itself, so trying again is just another call.
    connect(retry_, &QPushButton::clicked, this, [this] { loadStudioFrames(this); });
    retryLine->addWidget(retryText_, 1);
    retryLine->addWidget(retry_);
    column->addWidget(retryNote_);
    return section;
}

// Builds the look picks, the strength slider and the retouch sliders. The picks for the presets
// are added by refreshLooks().
QWidget *EventSetupDialog::buildFiltersSection(QWidget *parent)
{
    auto *section = new QWidget(parent);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    filtersTitle_ = new QLabel(section);
    filtersLine_ = wrapped(QStringLiteral("event-filters-line"), section);
    column->addWidget(filtersTitle_);
    column->addWidget(filtersLine_);
    lookArea_ = new QWidget(section);
    lookFlow_ = new FlowLayout(lookArea_, 8, 8);
    lookFlow_->setContentsMargins(0, 0, 0, 0);
    original_ = new StylePick(QString(), true, lookArea_);
    original_->setObjectName(QStringLiteral("event-look-original"));
    connect(original_, &StylePick::clicked, this, [this] {
        lookId_.clear();
        refreshLooks();
    });
    // Stays the first item of the flow: refreshLooks() clears the picks from index 1 on.
    lookFlow_->addWidget(original_);
    column->addWidget(lookArea_);
    strength_ = new StyleLevel(QString(), lookStrength_, section);
    strength_->setObjectName(QStringLiteral("event-look-strength"));
    // Stored without a refresh, since the slider already shows the value the user gave it.
    connect(strength_, &StyleLevel::changed, this, [this](double value) { lookStrength_ = value; });
    column->addWidget(strength_);

    column->addSpacing(kSectionGap - column->spacing());
    beautyTitle_ = new QLabel(section);
    column->addWidget(beautyTitle_);
    // The sliders are kept in the order of KioskBeauty::all(), because retranslate() and
    // refreshLooks() pair the two lists by index.
    for (const KioskBeauty &member : KioskBeauty::all()) {
        auto *level = new StyleLevel(member.shownLabel(), 0, section);
        level->setObjectName(QStringLiteral("event-beauty-") + member.id);
        // Copied, so the connection holds its own id and not a reference to the loop's member.
        const QString id = member.id;
        connect(level, &StyleLevel::changed, this, [this, id](double amount) { beauty_.insert(id, amount); });
        beautyLevels_.append(level);
        column->addWidget(level);
    }
    return section;
}

// Sets the texts that do not depend on state, then lets refresh() do the rest. Runs at the end of
// the constructor and on a language change.
void EventSetupDialog::retranslate()
{
    title_->setText(l10n::tr(QStringLiteral("New event")));
    close_->setToolTip(l10n::tr(QStringLiteral("Close")));
    driveLine_->setText(
        l10n::tr(QStringLiteral("Photos and prints go to “Sự kiện {name}” in today’s folder on the studio’s Drive."),
                 {{"name", name_->text().trimmed()}}));
    nameLabel_->setText(l10n::tr(QStringLiteral("Event name")));
    name_->setPlaceholderText(l10n::tr(QStringLiteral("Lan & Minh wedding")));
    framesTitle_->setText(l10n::tr(QStringLiteral("Frames for this event")));
    add_->setText(l10n::tr(QStringLiteral("Add from computer")));
    // A value missing from the map would give a null pointer here, so buildFramesSection() must
    // have made a chip for each key used.
    filterChips_.value(QStringLiteral("all"))->setLabel(l10n::tr(QStringLiteral("All frames")));
    filterChips_.value(QStringLiteral("studio"))->setLabel(l10n::tr(QStringLiteral("Studio frames")));
    filterChips_.value(QStringLiteral("local"))->setLabel(l10n::tr(QStringLiteral("On this computer")));
    for (const FrameGroup group : kFrameGroups)
        filterChips_.value(groupFilter(group))->setLabel(label(group));
    search_->setPlaceholderText(l10n::tr(QStringLiteral("Name or code")));
    clearSearch_->setToolTip(l10n::tr(QStringLiteral("Clear")));
    noMatch_->setText(l10n::tr(QStringLiteral("No frame matches.")));
    retry_->setText(l10n::tr(QStringLiteral("Try again")));
    chosenTitle_->setText(l10n::tr(QStringLiteral("Chosen frames")));
    filtersTitle_->setText(l10n::tr(QStringLiteral("Filters")));
    filtersLine_->setText(l10n::tr(
        QStringLiteral("Every shot gets this filter and retouch; its edited copy also goes to the event’s Drive.")));
    original_->setLabel(l10n::tr(QStringLiteral("Original")));
    strength_->setLabel(l10n::tr(QStringLiteral("Strength")));
    beautyTitle_->setText(l10n::tr(QStringLiteral("Beauty")));
    // The beauty rows share the widest label, so their sliders line up.
    int labelWidth = 0;
    for (qsizetype i = 0; i < beautyLevels_.size(); ++i) {
        beautyLevels_[i]->setLabel(KioskBeauty::all()[i].shownLabel());
        labelWidth = std::max(labelWidth, beautyLevels_[i]->labelWidthHint());
    }
    // A second pass, as the widest label is known only after the first: with widths of 40 and 64
    // both rows get 64.
    for (StyleLevel *level : std::as_const(beautyLevels_))
        level->setLabelWidth(labelWidth);
    start_->setText(l10n::tr(QStringLiteral("Start event")));
    // Tiles and chosen rows are kept between refreshes, so an unchanged one would keep its old
    // language without this.
    for (EventFrameTile *tile : std::as_const(tiles_))
        tile->retranslate();
    for (EventChosenRow *row : std::as_const(rows_))
        row->retranslate();
    print_->refresh();
    refresh();
}

// Brings the whole dialog in line with its state. It may be called as often as needed, and a
// handler that changes a field has to end in it, directly or through setError() or setChosen().
void EventSetupDialog::refresh()
{
    // The dialog can be built without a parent, so there may be no theme to find yet. Colours and
    // fonts are then left alone until a later style or palette change calls refresh() again.
    if (const StudioThemeData *theme = StudioTheme::find(this)) {
        applyTextStyle(*title_, theme->text.titleLarge);
        for (QLabel *label : {framesTitle_, chosenTitle_, filtersTitle_, beautyTitle_})
            applyTextStyle(*label, theme->text.titleMedium);
        close_->setIcon(Glyph::icon(kCloseGlyph, 20, theme->scheme.onSurface, theme->scheme.outline));
        clearSearch_->setIcon(Glyph::icon(kClearGlyph, 18, theme->scheme.onSurfaceVariant));
        QPalette palette = errorLine_->palette();
        palette.setColor(QPalette::WindowText, theme->scheme.error);
        errorLine_->setPalette(palette);
    }
    close_->setEnabled(!starting_);
    add_->setBusy(adding_);
    // Adding is blocked during a start as well, because runStart works on a copy of the chosen
    // list and would miss a frame added meanwhile.
    add_->setAllowed(!adding_ && !starting_);
    start_->setBusy(starting_);
    errorLine_->setVisible(error_.has_value());
    errorLine_->setText(error_.value_or(QString()));
    framesChosen_->setText(chosen_.isEmpty()
                               ? l10n::tr(QStringLiteral("Tap every frame guests may print with."))
                               : l10n::tr(QStringLiteral("{n} chosen. Guests pick one when they print; 1 is first."),
                                          {{"n", QString::number(chosen_.size())}}));
    clearSearch_->setVisible(!search_->text().trimmed().isEmpty());
    refreshFrames();
    refreshChosen();
    refreshLooks();
    // Comes last, once the texts and visibilities on which the card's height depends are set.
    placeCard();
}

void EventSetupDialog::refreshFrames()
{
    // While the studio's frames are still loading they count as an empty list, so the other frames
    // can be chosen right away.
    const QList<FrameChoice> candidates =
        FrameChoice::byRecent(FrameChoice::all(studio_.value_or(QList<SlotFrame>()), local_), recent_);
    // Codes are worked out over the full list and not the filtered one, so a frame keeps its code
    // while the user narrows the row.
    const QMap<QString, QString> codes = FrameChoice::codes(candidates);

    // The filter chips that have something to show.
    QSet<QString> groups;
    for (const FrameChoice &candidate : candidates)
        if (candidate.style())
            groups.insert(groupFilter(candidate.group()));
    for (auto chip = filterChips_.begin(); chip != filterChips_.end(); ++chip) {
        const QString &value = chip.key();
        // "All" is always offered, "studio" and "local" when such frames exist, and a group when a
        // built-in style belongs to it.
        const bool offered = value == u"all" || (value == u"studio" && studio_ && !studio_->isEmpty()) ||
                             (value == u"local" && !local_.isEmpty()) || groups.contains(value);
        chip.value()->setVisible(offered);
        chip.value()->setOn(value == filter_);
    }

    QList<FrameChoice> shownFrames;
    for (const FrameChoice &candidate : candidates)
        if (passesFilter(candidate, filter_) && candidate.matches(search_->text(), codes.value(candidate.key())))
            shownFrames.append(candidate);

    // Tiles are kept by frame and only put in the new order; a tile of a frame that went goes.
    QMap<QString, EventFrameTile *> kept;
    // tiles_ is empty after the swap and filled again below. With tiles A, B and C and the new
    // order C, A, the loop takes C and A out of kept, and B is left over to be dropped.
    std::swap(kept, tiles_);
    // Deletes the layout items and not their widgets, and stops at the trailing stretch.
    while (rowLine_->count() > 1)
        delete rowLine_->takeAt(0);
    for (const FrameChoice &frame : shownFrames) {
        EventFrameTile *tile = kept.take(frame.key());
        if (!tile) {
            tile = new EventFrameTile(frame, row_->widget());
            // The frame is captured by value, as the lists it came from are local to this call.
            connect(tile, &EventFrameTile::clicked, this, [this, frame] { toggle(frame); });
            // Connected for any slot frame, though setRemovable() below shows the button just for
            // frames of this computer.
            if (frame.slot())
                connect(tile, &EventFrameTile::removeAsked, this,
                        [this, slot = *frame.slot()] { removeLocalFrame(this, slot); });
        }
        tiles_.insert(frame.key(), tile);
        rowLine_->insertWidget(rowLine_->count() - 1, tile);
        tile->setCode(codes.value(frame.key()));
        tile->setPosition(chosenPosition(chosen_, frame));
        tile->setRemovable(frame.slot() && frame.slot()->source == SlotFrameSource::local);
        // A child made after its parent is on screen stays hidden until it is shown.
        tile->show();
    }
    for (EventFrameTile *gone : std::as_const(kept))
        dropLater(gone);

    // The spinner is for an empty row only: as soon as a built-in or local frame can be shown, the
    // row appears while the studio's list is still on its way.
    const bool loading = !studio_.has_value() && shownFrames.isEmpty();
    rowRing_->setVisible(loading);
    noMatch_->setVisible(!loading && shownFrames.isEmpty());
    row_->setVisible(!shownFrames.isEmpty());
    retryNote_->setVisible(studioError_.has_value());
    if (studioError_)
        retryText_->setText(
            l10n::tr(QStringLiteral("Could not load the studio’s frames: {error}"), {{"error", *studioError_}}));
}

// Rebuilds the rows of the chosen list, but only when the list of keys has changed.
void EventSetupDialog::refreshChosen()
{
    chosenList_->setVisible(!chosen_.isEmpty());
    QStringList keys;
    for (const FrameChoice &entry : chosen_)
        keys.append(entry.key());
    // Most refreshes, such as typing in the search field, leave the choice alone; the rows then
    // stay and an open menu or the focus in them is not lost. The comparison includes the order,
    // so moved entries rebuild too.
    if (keys == rowKeys_)
        return;
    rowKeys_ = keys;
    for (EventChosenRow *row : std::as_const(rows_))
        dropLater(row);
    rows_.clear();
    for (qsizetype i = 0; i < chosen_.size(); ++i) {
        auto *row = new EventChosenRow(int(i), chosen_[i], chosenList_);
        // The handlers know their entry by index. That holds because a change in the keys replaces
        // the rows, and new ones get new indexes.
        const int index = int(i);
        connect(row, &EventChosenRow::layoutChosen, this, [this, index](StripLayout layout) {
            // Works on a copy and hands it to setChosen(). The refresh this causes may drop the
            // very row that is emitting, which is why rows go through dropLater() and are not
            // deleted on the spot.
            QList<FrameChoice> chosen = chosen_;
            chosen[index] = chosen[index].inLayout(layout);
            setChosen(chosen);
        });
        connect(row, &EventChosenRow::anotherAsked, this,
                [this, index] { setChosen(withAnotherLayout(chosen_, index)); });
        connect(row, &EventChosenRow::removeAsked, this, [this, index] {
            QList<FrameChoice> chosen = chosen_;
            chosen.removeAt(index);
            setChosen(chosen);
        });
        chosenRows_->addWidget(row);
        row->show();
        rows_.append(row);
    }
}

void EventSetupDialog::refreshLooks()
{
    // One pick per look, the user's own first; picks of looks that stay are kept and reordered.
    QMap<QString, StylePick *> kept;
    // Same scheme as for the tiles: picks still wanted are taken out of kept, and what remains
    // there belongs to looks that are gone.
    std::swap(kept, lookChips_);
    // Starts at 1 to leave the "Original" pick in place.
    while (lookFlow_->count() > 1)
        delete lookFlow_->takeAt(1);
    QSet<QString> seen;
    for (const Preset &look : services_.presets.all()) {
        // An id that turns up twice gets one pick, from its first appearance.
        if (seen.contains(look.id()))
            continue;
        seen.insert(look.id());
        StylePick *pick = kept.take(look.id());
        if (!pick) {
            pick = new StylePick(QString(), false, lookArea_);
            pick->setObjectName(QStringLiteral("event-look-") + look.id());
            connect(pick, &StylePick::clicked, this, [this, id = look.id()] {
                // Tapping the look that is already on switches it off, which is the same as
                // choosing "Original".
                lookId_ = lookId_ == id ? QString() : id;
                refreshLooks();
            });
        }
        pick->setLabel(look.name());
        pick->setOn(look.id() == lookId_);
        lookFlow_->addWidget(pick);
        pick->show();
        lookChips_.insert(look.id(), pick);
    }
    for (StylePick *gone : std::as_const(kept))
        dropLater(gone);
    original_->setOn(lookId_.isEmpty());
    // Strength means nothing without a look, so the slider hides. lookStrength_ is kept and
    // applies again when a look is picked.
    strength_->setVisible(!lookId_.isEmpty());
    strength_->setValue(lookStrength_);
    // A retouch without a stored amount shows as 0.
    for (qsizetype i = 0; i < beautyLevels_.size(); ++i)
        beautyLevels_[i]->setValue(beauty_.value(KioskBeauty::all()[i].id, 0.0));
}

// An empty optional clears the line. It refreshes in both cases, so callers that changed other
// state first need no refresh of their own.
void EventSetupDialog::setError(std::optional<QString> error)
{
    error_ = std::move(error);
    refresh();
}

void EventSetupDialog::setChosen(QList<FrameChoice> chosen)
{
    chosen_ = std::move(chosen);
    refresh();
}

void EventSetupDialog::toggle(const FrameChoice &frame)
{
    // The new list is set before setError(), whose refresh then shows both the choice and the
    // cleared message.
    chosen_ = toggledFrame(chosen_, frame);
    setError(std::nullopt);
}

void EventSetupDialog::start()
{
    // The Return key in the name field also leads here, whatever the button's state, so a second
    // start has to be stopped at this point.
    if (starting_)
        return;
    runStart(this);
}

// Loads the studio's frames, on opening and on each retry. studio_ has three states: no value
// while loading, an empty list when there are none or loading failed, and a filled list.
QCoro::Task<> EventSetupDialog::loadStudioFrames(QPointer<EventSetupDialog> self)
{
    // Going back to "no value" makes refresh() show the loading state and hides the old error.
    // This part runs before the first wait, so self needs no check yet.
    self->studio_.reset();
    self->studioError_.reset();
    self->refresh();
    QList<SlotFrame> frames;
    std::optional<QString> failure;
    try {
        auto loading = self->services_.online.frames();
        frames = co_await loading;
    } catch (const OnlineOrderException &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        qCDebug(lcEvent).noquote() << "[event] frames: " + errorText(error);
        failure = errorText(error);
    }
    // During the wait the dialog may have been destroyed, which clears self, or just closed.
    // Either way the answer is dropped.
    if (!self || !self->shown())
        co_return;
    // On failure the list is set to empty and not left without a value; otherwise the row would
    // count as still loading.
    self->studio_ = failure ? QList<SlotFrame>() : frames;
    self->studioError_ = failure;
    self->refresh();
}

QCoro::Task<> EventSetupDialog::loadLocalFrames(QPointer<EventSetupDialog> self)
{
    auto reading = self->services_.frames.local();
    QList<SlotFrame> frames = co_await reading;
    if (!self || !self->shown())
        co_return;
    self->local_ = frames;
    self->refresh();
}

// Lets the user pick a PNG, stores it as a local frame and chooses it straight away.
QCoro::Task<> EventSetupDialog::addLocalFrame(QPointer<EventSetupDialog> self)
{
    auto picking = pickFile(self->services_.files, FileTypeGroup{QStringLiteral("PNG"), {QStringLiteral("png")}});
    const std::optional<QString> path = co_await picking;
    // A cancelled picker gives no path and leaves the dialog as it was. adding_ is set after this,
    // so the button is not busy while the picker is open.
    if (!path || !self || !self->shown())
        co_return;
    self->adding_ = true;
    // Also does the refresh that shows the button as busy.
    self->setError(std::nullopt);
    std::optional<QString> failure;
    SlotFrame added;
    try {
        auto adding = self->services_.frames.addLocal(*path);
        added = co_await adding;
    } catch (const SlotFrameException &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = l10n::tr(QStringLiteral("Could not add the frame: {error}"), {{"error", errorText(error)}});
    }
    if (!self || !self->shown())
        co_return;
    // Reset before the failure is looked at, so the button is usable again on both ways out.
    self->adding_ = false;
    if (failure) {
        self->setError(failure);
        co_return;
    }
    // If a frame with the same key is listed already, the new one takes its place, so the list
    // does not show it twice; it moves to the front as the latest.
    self->local_.removeIf([&](const SlotFrame &frame) { return frame.key() == added.key(); });
    self->local_.prepend(added);
    self->chosen_.append(FrameChoice::ofSlot(added));
    self->refresh();
}

// Removes a frame from the store first and from the dialog after that. The frame is taken by value
// because the tile whose handler passed it may be gone before the store is done.
QCoro::Task<> EventSetupDialog::removeLocalFrame(QPointer<EventSetupDialog> self, SlotFrame frame)
{
    try {
        auto removing = self->services_.frames.removeLocal(frame);
        co_await removing;
    } catch (const std::exception &error) {
        qCWarning(lcEvent).noquote() << "[event] remove frame: " + errorText(error);
        // The failure is logged in any case, but shown only if there is still a dialog. The frame
        // then stays in both lists, as it was not removed.
        if (self && self->shown())
            self->setError(errorText(error));
        co_return;
    }
    if (!self || !self->shown())
        co_return;
    const QString key = frame.key();
    self->local_.removeIf([&](const SlotFrame &local) { return local.key() == key; });
    // A removed frame must leave the choice too, or the event would be started with a frame the
    // store no longer has. Built-in styles have no slot and are passed over.
    self->chosen_.removeIf([&](const FrameChoice &entry) { return entry.slot() && entry.slot()->key() == key; });
    self->refresh();
}

// Checks the input, readies the frames, creates the event, saves the look and closes the dialog
// with the result. A failure leaves the dialog open with the choices intact and the reason in the
// error line.
QCoro::Task<> EventSetupDialog::runStart(QPointer<EventSetupDialog> self)
{
    const QString name = self->name_->text().trimmed();
    if (name.isEmpty()) {
        self->setError(l10n::tr(QStringLiteral("Enter the event’s name.")));
        co_return;
    }
    if (self->chosen_.isEmpty()) {
        self->setError(l10n::tr(QStringLiteral("Choose at least one frame for the event.")));
        co_return;
    }
    // Set after the checks, so a missing name or frame leaves the dialog free, and before
    // setError(), whose refresh shows the busy button.
    self->starting_ = true;
    self->setHeld(true);
    self->setError(std::nullopt);
    // Copies of the choices and references to the services are taken before the first wait. The
    // code up to the end of the try block then works without the dialog, which may be gone by that
    // time.
    const QList<FrameChoice> chosen = self->chosen_;
    const LastEdits look{self->lookId_, self->lookStrength_, self->beauty_};
    const std::optional<qint64> limit = printLimitOf(self->print_->limitField()->text());
    SlotFrameStore &store = self->services_.frames;
    OnlineOrders &online = self->services_.online;
    Preferences &preferences = self->services_.preferences;
    std::optional<EventSetupResult> started;
    std::optional<QString> failure;
    try {
        QList<FrameChoice> resolved;
        // Frames are readied one after the other and before the event is created, so a failed
        // download does not leave an event behind without its frames. Styles need no download and
        // keep their place in the order.
        for (const FrameChoice &entry : chosen) {
            if (entry.slot()) {
                auto readying = store.ready(*entry.slot(), SlotFrameStore::downloadThrough(online));
                resolved.append(FrameChoice::ofSlot(co_await readying));
            } else {
                resolved.append(entry);
            }
        }
        auto creating = online.startEvent(name);
        StudioEvent event = co_await creating;
        EventSetup setup = startedSetup(resolved, limit, look);
        // Saved once the event exists, so an attempt that failed does not change what the next
        // dialog opens with. It has to come before setup is moved into the result.
        preferences.setText(QString::fromLatin1(kLastEditsKey), lastEditsText(setup));
        started = EventSetupResult{std::move(event), std::move(setup)};
    } catch (...) {
        // Turned into text here, as the exception is current only inside the handler.
        failure = startFailure(std::current_exception());
    }
    if (!self || !self->shown())
        co_return;
    // Both holds are released before the outcome is handled, since the dialog must be able to
    // close on success and be usable again on failure.
    self->starting_ = false;
    self->setHeld(false);
    if (failure) {
        self->setError(failure);
        co_return;
    }
    // Stored before dismiss(): the closed handler in showEventSetupDialog reads result().
    self->result_ = std::move(started);
    self->refresh();
    self->dismiss();
}

void EventSetupDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape would close the overlay, so during a start it is swallowed here; other keys go on to
    // the base class.
    if (event->key() == Qt::Key_Escape && starting_) {
        event->accept();
        return;
    }
    ModalOverlay::keyPressEvent(event);
}

void EventSetupDialog::mousePressEvent(QMouseEvent *event)
{
    // The base class does not see presses during a start, so one outside the card cannot close the
    // dialog.
    if (starting_) {
        event->accept();
        return;
    }
    ModalOverlay::mousePressEvent(event);
}

void EventSetupDialog::changeEvent(QEvent *event)
{
    ModalOverlay::changeEvent(event);
    // title_ is tested because change events can arrive before build() has made the widgets.
    // refresh() sets palettes and text styles itself, and the flag keeps the events this causes
    // from starting it again.
    if ((event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) && !restyling_ && title_) {
        restyling_ = true;
        refresh();
        restyling_ = false;
    }
}

// Adds up the height the card needs at a given width: margins, title, scrolled content and footer
// with the gaps between them. The content is measured by its layout, not by the scroll area, which
// would report its own size. With side margins of 24 a card 720 wide has 672 inside, and the
// content is measured at 664.
int EventSetupDialog::cardHeightFor(int width) const
{
    const QMargins margins = column()->contentsMargins();
    const int inner = width - margins.left() - margins.right();
    const int middle = content_->layout()->totalHeightForWidth(inner - 8);
    const int spacing = column()->spacing();
    // An error line brings its own height and one more gap. isVisibleTo() is asked because
    // isVisible() would be false as long as the dialog itself is not on screen.
    const int footer = (errorLine_->isVisibleTo(card()) ? errorLine_->heightForWidth(inner) + spacing : 0) +
                       start_->sizeHint().height();
    return margins.top() + margins.bottom() + title_->sizeHint().height() + spacing + middle + spacing + footer;
}

// Shows the dialog over the screen and finishes when it closes. The result is empty if the user
// closed it without starting an event.
QCoro::Task<std::optional<EventSetupResult>> showEventSetupDialog(QWidget *screen, EventSetupServices services)
{
    auto *dialog = new EventSetupDialog(services);
    // Shared between this coroutine and the closed handler, so the result can still be read if the
    // dialog is already destroyed when the wait ends.
    auto result = std::make_shared<std::optional<EventSetupResult>>();
    QObject::connect(dialog, &ModalOverlay::closed, dialog, [dialog, result] { *result = dialog->result(); });
    auto showing = showModal(screen, dialog, QStringLiteral("/event-setup"));
    co_await showing;
    co_return *result;
}

} // namespace lumivare::ui
