/*
 * Builds one of two layouts of the shooting screen and fills it from snapshots. The constructor
 * creates the widgets once; refresh() stores the snapshot's address, settles which shot is shown
 * and pushes the state into the parts. A tap on the strip or a step button changes only the picked
 * shot in the context's state and runs refresh() again on the stored snapshot. Members of the
 * other layout stay null, so code that touches them must check landscape_ or the pointer first.
 * The live picture and the buttons over it lie outside any layout and are placed by hand in
 * placeLive().
 */
#include "kiosk/screens/kiosk_split_shooting.h"

#include "kiosk/screens/kiosk_shooting_bar.h"
#include "kiosk/screens/kiosk_shooting_live.h"
#include "kiosk/screens/kiosk_shooting_text.h"
#include "kiosk/screens/kiosk_shot_step.h"
#include "kiosk/screens/kiosk_shot_steps.h"
#include "kiosk/screens/kiosk_shot_strip.h"
#include "kiosk/screens/kiosk_shutter_button.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace lumivare {

namespace {

constexpr qreal kLiveAspect = 1.5;
constexpr qreal kLiveMostOfHeight = 0.45;
constexpr int kHintHeight = 140;
constexpr int kShutterRight = 32;
constexpr int kShutterBottom = 24;
constexpr int kStyleLeft = 24;
constexpr int kStyleTop = 20;
constexpr int kNoteUnderStyle = 12;
constexpr qreal kSideShare = 0.34;
constexpr int kSideLeast = 360;
constexpr int kSideMost = 680;
constexpr int kStepSize = 60;

// Falls back to the dark colours where no theme is found, so the boxes can paint without one.
ui::StudioColors coloursAt(const QWidget *place)
{
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::dark();
}

// A box filled with the panel colour (the preview and the side column).
class PanelBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), coloursAt(this).panel);
    }
};

class BlackBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
    }
};

} // namespace

// A pick counts only while it is still in the list. A pick that has left the list, or none, gives
// the last shot, and an empty list gives null, which callers must handle.
PhotoPtr shownShot(const QList<PhotoPtr> &shots, const PhotoPtr &picked)
{
    if (picked && shots.contains(picked))
        return picked;
    return shots.isEmpty() ? nullptr : shots.last();
}

// Records the count and tells whether to scroll to the newest shot. The first call returns true
// but keeps a pick made earlier. After that only growth returns true, and it drops the pick: from
// 3 to 4 the view jumps to the new shot. An equal or smaller count returns false and leaves the
// pick alone, so a refresh after a tap does not undo it.
bool noteShotCount(SplitShootingState &state, qsizetype count)
{
    const bool added = !state.seenCount || count > *state.seenCount;
    if (added && state.seenCount)
        state.picked = nullptr;
    state.seenCount = count;
    return added;
}

SplitShooting::SplitShooting(Context context, bool landscape, QWidget *parent)
    : ShootingPanel(parent), context_(std::move(context)), landscape_(landscape)
{
    setObjectName(landscape ? QStringLiteral("kiosk-shooting-landscape") : QStringLiteral("kiosk-shooting-portrait"));
    // Made before either layout is built, as both put it at the top of their column.
    topBar_ = new ShootingTopBar(context_.actions.askEnd, this);
    if (landscape)
        buildLandscape();
    else
        buildPortrait();
}

SplitShooting::~SplitShooting() = default;

void SplitShooting::buildPortrait()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar_);
    liveBlock_ = new QWidget(this);
    liveBlock_->setObjectName(QStringLiteral("kiosk-portrait-live"));
    live_ = new ShootingLive(context_.camera, context_.clock, 0, false, liveBlock_);
    shutter_ = new KioskShutterButton(context_.clock, liveBlock_);
    // The snapshot is read at the time of the click, so the press follows the state of the last
    // refresh. Before the first refresh there is none and the click does nothing.
    connect(shutter_, &QAbstractButton::clicked, this, [this] {
        if (snapshot_ && snapshot_->shutterLive)
            context_.actions.shoot();
    });
    styleButton_ = new ShootingStyleButton(liveBlock_);
    connect(styleButton_, &QAbstractButton::clicked, this, [this] {
        if (snapshot_)
            context_.actions.openStyle(shownShot(snapshot_->shots, context_.state.picked));
    });
    // Installed only after the live view, the shutter and the style button exist, because a resize
    // of the block runs placeLive(), which uses all three.
    liveBlock_->installEventFilter(this);
    column->addWidget(liveBlock_);
    strip_ = new ShotStrip(
        context_.clock, context_.caches,
        [this](PhotoPtr shot) {
            context_.state.picked = std::move(shot);
            if (snapshot_)
                refresh(*snapshot_);
        },
        this);
    column->addWidget(strip_);
    auto *previewBox = new PanelBox(this);
    previewBox->setObjectName(QStringLiteral("kiosk-portrait-preview"));
    auto *inPreview = new QVBoxLayout(previewBox);
    inPreview->setContentsMargins(0, 0, 0, 0);
    preview_ = new ShotSwap(context_.clock, previewBox);
    inPreview->addWidget(preview_);
    column->addWidget(previewBox, 1);
    hint_ = shootingLabel(this, 18, QFont::Normal, onBlackColours(this).textMuted, QStringLiteral("kiosk-shoot-hint"));
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setWordWrap(true);
    hint_->setContentsMargins(32, 0, 32, 0);
    hint_->setFixedHeight(kHintHeight);
    column->addWidget(hint_);
}

void SplitShooting::buildLandscape()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar_);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    liveBlock_ = new QWidget(this);
    liveBlock_->setObjectName(QStringLiteral("kiosk-landscape-live"));
    live_ = new ShootingLive(context_.camera, context_.clock, 0, false, liveBlock_);
    styleButton_ = new ShootingStyleButton(liveBlock_);
    connect(styleButton_, &QAbstractButton::clicked, this, [this] {
        if (snapshot_)
            context_.actions.openStyle(shownShot(snapshot_->shots, context_.state.picked));
    });
    liveBlock_->installEventFilter(this);
    row->addWidget(liveBlock_, 1);

    side_ = new PanelBox(this);
    side_->setObjectName(QStringLiteral("kiosk-landscape-preview"));
    auto *items = new QVBoxLayout(side_);
    items->setContentsMargins(16, 12, 16, 12);
    items->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    const ui::StudioColors colours = coloursAt(this);
    latest_ = shootingLabel(side_, 20, QFont::Bold, colours.text, QStringLiteral("kiosk-preview-title"));
    // The layout ignores the label's own text width and gives it what is left of the row.
    // Otherwise the shortened text would itself decide the width it is shortened to.
    latest_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    latest_->installEventFilter(this);
    header->addWidget(latest_, 1);
    previous_ = stepButton(ShotStepButton::kPreviousGlyph, QStringLiteral("kiosk-preview-prev"), side_);
    position_ = shootingLabel(side_, 18, QFont::Bold, colours.text, QStringLiteral("kiosk-preview-position"));
    next_ = stepButton(ShotStepButton::kNextGlyph, QStringLiteral("kiosk-preview-next"), side_);
    header->addWidget(previous_);
    header->addWidget(position_);
    header->addWidget(next_);
    items->addLayout(header);
    // The upper cell gets the shown shot and the lower one the shot before it; refresh() fills
    // them by these indexes.
    for (int i = 0; i < 2; ++i) {
        auto *cell = new BlackBox(side_);
        cell->setObjectName(QStringLiteral("kiosk-cell-%1").arg(i));
        auto *inCell = new QVBoxLayout(cell);
        inCell->setContentsMargins(0, 0, 0, 0);
        cells_[i] = new ShotSwap(context_.clock, cell);
        inCell->addWidget(cells_[i]);
        items->addWidget(cell, 1);
    }
    shutter_ = new KioskShutterButton(context_.clock, side_);
    connect(shutter_, &QAbstractButton::clicked, this, [this] {
        if (snapshot_ && snapshot_->shutterLive)
            context_.actions.shoot();
    });
    // In landscape the side column's layout places the shutter, so placeLive() leaves it alone.
    items->addWidget(shutter_, 0, Qt::AlignRight);
    connect(previous_, &QAbstractButton::clicked, this, [this] { step(false); });
    connect(next_, &QAbstractButton::clicked, this, [this] { step(true); });
    row->addWidget(side_);
    column->addLayout(row, 1);
}

QAbstractButton *SplitShooting::stepButton(char32_t glyph, const QString &key, QWidget *parent)
{
    auto *button = new ShotStepButton(glyph, kStepSize, parent);
    button->setObjectName(key);
    return button;
}

// Steps from the shot on view, which is the last one when nothing is picked. If steppedShot()
// gives null, the pick stays as it is.
void SplitShooting::step(bool forward)
{
    if (!snapshot_)
        return;
    if (const PhotoPtr shot =
            steppedShot(snapshot_->shots, shownShot(snapshot_->shots, context_.state.picked), forward))
        pick(shot);
}

void SplitShooting::pick(const PhotoPtr &shot)
{
    // Picking the newest goes back to following new shots.
    const bool newest = snapshot_ && !snapshot_->shots.isEmpty() && snapshot_->shots.last() == shot;
    // Null means "follow the last shot" to shownShot(), so the newest is stored as null rather
    // than as a fixed pick.
    context_.state.picked = newest ? nullptr : shot;
    if (snapshot_)
        refresh(*snapshot_);
}

void SplitShooting::toNewest()
{
    // Only the portrait layout has a strip.
    if (!strip_)
        return;
    // After the frame, so that the strip has its new width.
    QMetaObject::invokeMethod(
        this,
        [strip = QPointer<ShotStrip>(strip_)] {
            if (strip)
                strip->scrollToEnd();
        },
        Qt::QueuedConnection);
}

// Puts a shot, or the empty placeholder, into a swap while reusing what is already there. It reads
// snapshot_ without a check, so it may run only after refresh() has set it. A view is replaced
// only when its key differs, so a refresh with the same shot does not start the fade again.
void SplitShooting::showIn(ShotSwap &swap, const PhotoPtr &shot, bool withPad)
{
    if (!shot) {
        if (!swap.current() || swap.current()->objectName() != QStringLiteral("no-shot"))
            swap.show(shotEmpty(&swap));
        return;
    }
    const ShotBigView view{*shot, snapshot_->issuesOf(*shot), &snapshot_->progress};
    auto *current = qobject_cast<ShotBig *>(swap.current());
    // The same shot is on view: only its issues and badges may have changed, so the existing view
    // is updated in place.
    if (current && current->objectName() == QStringLiteral("shot-") + shot->path) {
        current->setView(view);
        return;
    }
    auto *big = new ShotBig(context_.clock, context_.caches, withPad ? 16 : 0, &swap);
    // The view learns its shot here, and so its key. This must come before show(), which takes the
    // objectName as the preview's identity.
    big->setView(view);
    swap.show(big);
}

void SplitShooting::refresh(const ShootingSnapshot &snapshot)
{
    // Only the address is kept, and later clicks read through it. The caller's snapshot must
    // therefore stay alive and in place until the next refresh or the end of this panel.
    snapshot_ = &snapshot;
    SplitShootingState &state = context_.state;
    const qsizetype count = snapshot.shots.size();
    // This must come before shownShot(), because a new shot clears the pick that shownShot()
    // reads.
    if (noteShotCount(state, count))
        toNewest();
    const PhotoPtr shown = shownShot(snapshot.shots, state.picked);

    topBar_->setState(count, snapshot.timeLeft, snapshot.busy);
    live_->setState(snapshot.live);
    shutter_->setVisible(!snapshot.remoteShutter);
    shutter_->setState(snapshot.shutterLive, snapshot.counting, snapshot.busy);
    styleButton_->setVisible(snapshot.customerStyle);
    styleButton_->setEnabled(!snapshot.busy);
    styleButton_->refreshTexts();

    if (!landscape_) {
        strip_->setShots(snapshot.shots, shown, snapshot.progress);
        showIn(*preview_, shown, true);
        hint_->setText(count > 0
                           ? l10n::tr(QStringLiteral("Tap a photo to see it big"))
                           : l10n::tr(QStringLiteral("Shoot as many as you like. Tap End when you are finished.")));
    } else {
        // With three shots and the last on view, i is 2 and the lower cell shows the shot at 1.
        // For the first shot i is 0, and without shots it is -1; both leave the lower cell with
        // the placeholder.
        const qsizetype i = snapshot.shots.indexOf(shown);
        elideLatest();
        refreshShotSteps(*previous_, *next_, *position_, snapshot.shots, shown);
        showIn(*cells_[0], shown, false);
        showIn(*cells_[1], i >= 1 ? snapshot.shots.at(i - 1) : nullptr, false);
    }
    // Run last, since the style button may just have been shown or hidden, which moves the note of
    // the live view.
    placeLive();
}

// In portrait the live block takes the lower of a 3:2 picture and 45 % of the height: at 1080 x
// 1920 that is min(720, 864) = 720. In landscape the side column takes 34 % of the width within
// 360 to 680: 1000 wide gives 340, raised to 360, and 1920 gives 652.
void SplitShooting::resizeEvent(QResizeEvent *)
{
    if (!landscape_)
        liveBlock_->setFixedHeight(int(std::min(width() / kLiveAspect, kLiveMostOfHeight * height())));
    else
        side_->setFixedWidth(std::clamp(int(kSideShare * width()), kSideLeast, kSideMost));
}

// The layouts size these two children after the panel's own resize, so their own resize events are
// the point at which their final size is known. The event is passed on, not swallowed.
bool SplitShooting::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == liveBlock_)
            placeLive();
        else if (watched == latest_)
            elideLatest();
    }
    return QWidget::eventFilter(watched, event);
}

void SplitShooting::placeLive()
{
    live_->setGeometry(liveBlock_->rect());
    styleButton_->move(kStyleLeft, kStyleTop);
    // isHidden() tells whether the button itself was hidden, even while the whole panel is not on
    // screen yet. bottom() is the last row inside the button, hence the + 1: a button 60 high at
    // 20 puts the note at 79 + 1 + 12 = 92. The button must be moved before its geometry is read.
    styleButton_->raise();
    // The error note of the last capture goes under the style button rather than behind it.
    live_->setNoteTop(styleButton_->isHidden() ? 0 : styleButton_->geometry().bottom() + 1 + kNoteUnderStyle);
    if (!landscape_) {
        const QSize shutter = shutter_->size();
        shutter_->move(liveBlock_->width() - kShutterRight - shutter.width(),
                       liveBlock_->height() - kShutterBottom - shutter.height());
        // The live view covers the whole block, so the shutter has to be lifted above it.
        shutter_->raise();
    }
}

void SplitShooting::elideLatest()
{
    latest_->setText(latest_->fontMetrics().elidedText(l10n::tr(QStringLiteral("Latest shot")), Qt::ElideRight,
                                                       std::max(0, latest_->width())));
}

void SplitShooting::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

} // namespace lumivare
