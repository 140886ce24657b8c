/*
 * Builds and updates the framed shooting screen: a header card, a live view with pills and a
 * shutter floating over it, a side column with two shots, and a zoom view that can cover
 * everything. refresh() is the one path for data: it takes a snapshot, combines it with the picked
 * and zoomed shots in the context's state and pushes the result into the widgets. Stepping and
 * zooming change that state and run refresh() again on the same snapshot, while the other controls
 * call the context's actions. The snapshot is kept by address, so it must stay alive until the
 * next refresh replaces it.
 */
#include "kiosk/screens/kiosk_framed_shooting.h"

#include "kiosk/controls/kiosk_lift.h"
#include "kiosk/controls/kiosk_skin_context.h"
#include "kiosk/screens/kiosk_framed_cells.h"
#include "kiosk/screens/kiosk_framed_parts.h"
#include "kiosk/screens/kiosk_shooting_live.h"
#include "kiosk/screens/kiosk_shooting_marks.h"
#include "kiosk/screens/kiosk_shot_step.h"
#include "kiosk/screens/kiosk_shot_steps.h"
#include "kiosk/skins/mirelo_card.h"
#include "kiosk/skins/mirelo_pill.h"
#include "kiosk/skins/mirelo_wordmark.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace lumivare {

namespace {

constexpr int kMarginLeft = 22;
constexpr int kMarginTop = 18;
constexpr int kMarginRight = 26;
constexpr int kMarginBottom = 24;
constexpr int kApart = 18;
constexpr qreal kSideShare = 0.30;
constexpr int kSideLeast = 320;
constexpr int kSideMost = 600;
// Handed to the live view as its bottom gap while the on-screen shutter shows; refresh() passes 0
// when a remote shutter takes its place.
constexpr int kLiveGap = 92;
constexpr int kPillSide = 18;
constexpr int kPillTop = 16;
constexpr int kPillApart = 10;
constexpr int kPillBottom = 22;
constexpr int kShutterBottom = 14;
constexpr qreal kPillSize = 11;
constexpr int kStepSize = 44;
constexpr char32_t kEndSessionGlyph = 0xE9BA;

// Uses the light palette where no theme is found for the widget.
ui::StudioColors coloursAt(const QWidget *place)
{
    return ui::StudioTheme::find(place) ? ui::StudioTheme::colors(place) : ui::StudioColors::light();
}

// A glyph at its size in the text colour.
class GlyphMark : public QWidget {
public:
    GlyphMark(char32_t glyph, int size, QWidget *parent) : QWidget(parent), glyph_(glyph)
    {
        setFixedSize(size, size);
        // Taps pass through the mark to the widget beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The colour is read at each paint, so the mark follows the theme in force at that moment.
        ui::Glyph::paint(painter, rect(), glyph_, coloursAt(this).text);
    }

private:
    char32_t glyph_;
};

// Changes only label, fill and icon; the dot, size and tap the pill was built with stay. Leaving
// the icon out clears it, so pills that have one must pass it on each call. A pill that already
// matches is left alone, which keeps the repeated calls from refresh() cheap.
void setPill(MireloPill &pill, const QString &label, bool filled, std::optional<char32_t> icon = std::nullopt)
{
    MireloPillSpec spec = pill.spec();
    if (spec.label == label && spec.filled == filled && spec.icon == icon)
        return;
    spec.label = label;
    spec.filled = filled;
    spec.icon = icon;
    pill.setSpec(std::move(spec));
}

} // namespace

FramedShooting::FramedShooting(Context context, QWidget *parent) : ShootingPanel(parent), context_(std::move(context))
{
    setObjectName(QStringLiteral("kiosk-shooting-framed"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMarginLeft, kMarginTop, kMarginRight, kMarginBottom);
    column->setSpacing(kApart);
    buildHeader(*column);
    auto *row = new QHBoxLayout;
    row->setSpacing(kApart);
    buildLive();
    buildSide();
    // The live card takes all the width that the side column leaves; resizeEvent fixes the width
    // of that column.
    row->addWidget(liveCard_, 1);
    row->addWidget(side_);
    column->addLayout(row, 1);
    // Kept out of the layouts because it lies over the whole panel. refreshZoom() shows and raises
    // it, and closing goes through the state so that the next refresh does not open it again.
    zoom_ = new FramedZoom(
        context_.caches, [this] { closeZoom(); }, this);
    zoom_->hide();
}

FramedShooting::~FramedShooting() = default;

void FramedShooting::buildHeader(QBoxLayout &column)
{
    auto *content = new QWidget(this);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kApart);
    auto *card = new MireloCard(content, QMargins(22, 10, 22, 10), 18, std::nullopt, this);
    card->setObjectName(QStringLiteral("kiosk-shoot-header"));
    row->addWidget(new MireloWordmark(26, {}, true, content));
    chip_ = new SessionTimeChip(content);
    // The chip takes the header's spare width and centres its drawing in it.
    row->addWidget(chip_, 1);
    end_ = new FramedButton(
        {.minHeight = 46, .side = 20, .textSize = 12, .glyph = kEndSessionGlyph, .radius = 999, .lifted = true},
        [this] {
            // snapshot_ is null until the first refresh, so a tap before that does nothing.
            if (snapshot_ && !snapshot_->busy)
                context_.actions.askEnd();
        },
        content);
    end_->setObjectName(QStringLiteral("kiosk-shoot-done"));
    row->addWidget(end_);
    column.addWidget(card);
}

void FramedShooting::buildLive()
{
    liveCard_ = new FramedBox({}, this);
    liveCard_->setObjectName(QStringLiteral("kiosk-landscape-live"));
    QWidget *inside = liveCard_->inside();
    live_ = new ShootingLive(context_.camera, context_.clock, kLiveGap, true, inside);
    const ui::StudioColors colours = coloursAt(this);
    livePill_ = new MireloPill({.dot = colours.danger, .filled = true, .size = kPillSize}, inside);
    gridPill_ = new MireloPill({.size = kPillSize, .tap = [this] { context_.actions.toggleGrid(); }}, inside);
    gridPill_->setObjectName(QStringLiteral("kiosk-grid"));
    stylePill_ =
        new MireloPill({.icon = kStyleGlyph,
                        .size = kPillSize,
                        .tap =
                            [this] {
                                // The shot is looked up at the moment of the tap, so the action
                                // gets the one shown now and not the one shown when the pill was
                                // built.
                                if (snapshot_ && !snapshot_->busy)
                                    context_.actions.openStyle(shownShot(snapshot_->shots, context_.state.picked));
                            }},
                       inside);
    stylePill_->setObjectName(QStringLiteral("kiosk-style-open"));
    rotatePill_ = new MireloPill(
        {.icon = kRotateGlyph, .size = kPillSize, .tap = [this] { context_.actions.rotateLive(); }}, inside);
    rotatePill_->setObjectName(QStringLiteral("kiosk-rotate"));
    // placeLive() sets the pills from left to right in this order.
    topPills_ = {livePill_, gridPill_, stylePill_, rotatePill_};
    takenPill_ = new MireloPill({.dot = KioskSkinContext::skin(this).inkOr(colours.text), .size = kPillSize}, inside);
    takenPill_->setObjectName(QStringLiteral("kiosk-taken"));
    remotePill_ = new MireloPill({.icon = kRemoteGlyph, .size = kPillSize}, inside);
    remotePill_->setObjectName(QStringLiteral("kiosk-remote-shutter"));
    shutter_ = new FramedShutter(context_.clock, inside);
    connect(shutter_, &QAbstractButton::clicked, this, [this] {
        // A tap sends the same action during a countdown, when the label reads CANCEL.
        if (snapshot_ && snapshot_->shutterLive)
            context_.actions.shoot();
    });
    // No layout runs inside the live card: FramedBox sizes this widget itself, and its resize
    // event is the cue for placeLive() to arrange the children again.
    inside->installEventFilter(this);
}

void FramedShooting::buildSide()
{
    side_ = new FramedBox({.fill = coloursAt(this).panel}, this);
    side_->setObjectName(QStringLiteral("kiosk-landscape-preview"));
    const ui::StudioColors colours = coloursAt(this);
    auto *column = new QVBoxLayout(side_->inside());
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new GlyphMark(kLibraryGlyph, 20, side_->inside()));
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    latest_ = framedCapsLabel(side_->inside(), 13, colours.text, QStringLiteral("kiosk-preview-title"));
    // With the width ignored, the text does not ask the layout for room. Eliding it therefore
    // cannot change the label's width and set off another resize.
    latest_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    latest_->installEventFilter(this);
    zoomHint_ = new QLabel(side_->inside());
    zoomHint_->setObjectName(QStringLiteral("kiosk-zoom-hint"));
    zoomHint_->setTextFormat(Qt::PlainText);
    zoomHint_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui::TextStyle hint;
    hint.size = 12;
    hint.color = colours.textMuted;
    hint.family = KioskSkinContext::skin(this).bodyFont.value_or(QString());
    ui::applyTextStyle(*zoomHint_, hint);
    zoomHint_->installEventFilter(this);
    lines->addWidget(latest_);
    lines->addWidget(zoomHint_);
    header->addLayout(lines, 1);
    previous_ = new ShotStepButton(ShotStepButton::kPreviousGlyph, kStepSize, side_->inside());
    previous_->setObjectName(QStringLiteral("kiosk-preview-prev"));
    position_ = framedCapsLabel(side_->inside(), 13, colours.text, QStringLiteral("kiosk-preview-position"));
    next_ = new ShotStepButton(ShotStepButton::kNextGlyph, kStepSize, side_->inside());
    next_->setObjectName(QStringLiteral("kiosk-preview-next"));
    header->addWidget(previous_);
    header->addWidget(position_);
    header->addWidget(next_);
    column->addLayout(header);
    connect(previous_, &QAbstractButton::clicked, this, [this] { step(false); });
    connect(next_, &QAbstractButton::clicked, this, [this] { step(true); });
    // The order counts: refresh() puts the shown shot in cell 0 and the one before it in cell 1.
    // Both cells open the zoom view through the same callback.
    for (int i = 0; i < 2; ++i) {
        const QString key = QStringLiteral("kiosk-cell-%1").arg(i);
        cells_[i] = new FramedCell(
            key, context_.clock, context_.caches,
            [this](PhotoPtr shot, QString title) { zoom(std::move(shot), std::move(title)); }, side_->inside());
        column->addWidget(cells_[i], 1);
    }
}

// Steps from the shown shot and not from the picked one, because picked is null while the newest
// shot is shown. When steppedShot gives null, the pick stays as it was.
void FramedShooting::step(bool forward)
{
    if (!snapshot_)
        return;
    if (const PhotoPtr shot =
            steppedShot(snapshot_->shots, shownShot(snapshot_->shots, context_.state.picked), forward))
        pick(shot);
}

// The newest shot is stored as null instead of being pinned, so that no old pick holds the view
// when another shot arrives. With shots A, B and C, picking C stores null and picking B stores B.
void FramedShooting::pick(const PhotoPtr &shot)
{
    const bool newest = snapshot_ && !snapshot_->shots.isEmpty() && snapshot_->shots.last() == shot;
    context_.state.picked = newest ? nullptr : shot;
    again();
}

// The title is stored with the shot, so the zoom view keeps the caption it was opened with even
// when the cells move on to other captions.
void FramedShooting::zoom(const PhotoPtr &shot, const QString &title)
{
    context_.state.zoomed = SplitShootingState::Zoomed{shot, title};
    again();
}

void FramedShooting::closeZoom()
{
    context_.state.zoomed.reset();
    again();
}

// Applies a changed state to the last snapshot. Before the first refresh there is nothing to show,
// and the state simply waits for it.
void FramedShooting::again()
{
    if (snapshot_)
        refresh(*snapshot_);
}

// Can run as often as needed: everything shown is set again from the snapshot and the state. The
// snapshot's address is stored first because refreshZoom() and later taps read through it.
void FramedShooting::refresh(const ShootingSnapshot &snapshot)
{
    snapshot_ = &snapshot;
    SplitShootingState &state = context_.state;
    const qsizetype count = snapshot.shots.size();
    noteShotCount(state, count);
    const PhotoPtr shown = shownShot(snapshot.shots, state.picked);
    // Is -1 when the shown shot is not in the list, as with an empty session; the cell titles and
    // the second cell below rely on that.
    const qsizetype i = snapshot.shots.indexOf(shown);

    chip_->setTimeLeft(snapshot.timeLeft);
    // Labels are translated on each refresh and not when the screen is built; setLabel() and
    // setPill() drop the ones that did not change.
    end_->setLabel(l10n::tr(QStringLiteral("END SESSION EARLY")));
    end_->setEnabled(!snapshot.busy);

    live_->setBottomGap(snapshot.remoteShutter ? 0 : kLiveGap);
    live_->setState(snapshot.live);
    setPill(*livePill_, l10n::tr(QStringLiteral("LIVE VIEW")), true);
    setPill(*gridPill_, l10n::tr(QStringLiteral("CORNER GRID")), snapshot.live.grid,
            snapshot.live.grid ? kGridOnGlyph : kGridOffGlyph);
    setPill(*stylePill_, l10n::tr(QStringLiteral("BEAUTY")), false, kStyleGlyph);
    setPill(*rotatePill_, l10n::tr(QStringLiteral("ROTATE")), snapshot.live.quarterTurns != 0, kRotateGlyph);
    setPill(*takenPill_, l10n::tr(QStringLiteral("TAKEN: {n}"), {{QStringLiteral("n"), qint64(count)}}), false);
    setPill(*remotePill_, l10n::tr(QStringLiteral("REMOTE SHUTTER")), false, kRemoteGlyph);
    // The remote pill and the on-screen shutter exclude each other.
    remotePill_->setVisible(snapshot.remoteShutter);
    shutter_->setVisible(!snapshot.remoteShutter);
    shutter_->setState(snapshot.shutterLive, snapshot.counting, snapshot.busy);

    refreshShotSteps(*previous_, *next_, *position_, snapshot.shots, shown);
    // With 5 shots, index 4 is NEWEST with shot 3 in the second cell, and index 2 is SHOWN with
    // shot 1 there. Index 0 has no earlier shot and -1 has none at all, so the second cell gets
    // null in both cases.
    const bool newest = i < 0 || i + 1 == count;
    cells_[0]->setShot(shown, newest ? QStringLiteral("NEWEST") : QStringLiteral("SHOWN"), snapshot);
    cells_[1]->setShot(i >= 1 ? snapshot.shots.at(i - 1) : nullptr, QStringLiteral("BEFORE"), snapshot);

    refreshZoom();
    // Comes after the pills and the shutter have their new labels, since it reads their sizes to
    // place them.
    placeLive();
    elide();
}

// Cuts from the full translated text each time and not from the label's current text, so a label
// that gets wider shows its lost words again. Runs after a refresh and whenever one of the two
// labels is resized.
void FramedShooting::elide()
{
    const auto cut = [](QLabel &label, const QString &text) {
        label.setText(label.fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, label.width())));
    };
    cut(*latest_, l10n::tr(QStringLiteral("LATEST PHOTOS")).toUpper());
    cut(*zoomHint_, l10n::tr(QStringLiteral("Tap a photo to zoom in")));
}

// Reads snapshot_ without a check, so it may only run once refresh() has set it.
void FramedShooting::refreshZoom()
{
    SplitShootingState &state = context_.state;
    // A zoomed shot that left the session closes the view.
    if (state.zoomed && !snapshot_->shots.contains(state.zoomed->shot))
        state.zoomed.reset();
    zoom_->setVisible(state.zoomed.has_value());
    if (state.zoomed) {
        zoom_->setShot(*state.zoomed->shot, state.zoomed->title);
        zoom_->setGeometry(rect());
        // Puts the view above the header, the live card and the side column, which are its
        // siblings.
        zoom_->raise();
    }
}

void FramedShooting::resizeEvent(QResizeEvent *)
{
    // Takes 30 percent of the width within limits: a panel 1000 wide gives 300, raised to 320;
    // 1280 gives 384; 2400 gives 720, cut to 600.
    side_->setFixedWidth(std::clamp(int(kSideShare * width()), kSideLeast, kSideMost));
    zoom_->setGeometry(rect());
}

// Only watches: each event still goes on to the base class, so the widgets handle their resize as
// usual.
bool FramedShooting::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == liveCard_->inside())
            placeLive();
        else if (watched == latest_ || watched == zoomHint_)
            elide();
    }
    return ShootingPanel::eventFilter(watched, event);
}

// Places everything by hand in the coordinates of the live card's content. The live view fills
// that area, so each control is raised to stay visible above it.
void FramedShooting::placeLive()
{
    QWidget *inside = liveCard_->inside();
    const int w = inside->width();
    const int h = inside->height();
    live_->setGeometry(inside->rect());
    // The pills along the top, wrapping to more lines.
    int x = kPillSide;
    int y = kPillTop;
    int line = 0;
    for (MireloPill *pill : topPills_) {
        const QSize size = pill->size();
        // A line starts at 18 and may reach w - 18. With w = 400 the limit is 382: pills 120 and
        // 130 wide fit, but a third of 110 would run from 288 to 398, so it moves to the next
        // line. With a tallest pill of 30 that line starts at 16 + 30 + 10 = 56. The first pill of
        // a line stays even if it is too wide, which avoids an empty line.
        if (x > kPillSide && x + size.width() > w - kPillSide) {
            x = kPillSide;
            y += line + kPillApart;
            line = 0;
        }
        pill->move(x, y);
        pill->raise();
        x += size.width() + kPillApart;
        line = std::max(line, size.height());
    }
    // The lower controls are measured up from the bottom edge: the count at the left, the remote
    // pill at the right and the shutter in the middle. Hidden ones are placed too, so they are in
    // position when refresh() shows them.
    takenPill_->move(kPillSide, h - kPillBottom - takenPill_->height());
    takenPill_->raise();
    remotePill_->move(w - kPillSide - remotePill_->width(), h - kPillBottom - remotePill_->height());
    remotePill_->raise();
    shutter_->move((w - shutter_->width()) / 2, h - kShutterBottom - shutter_->height());
    shutter_->raise();
}

} // namespace lumivare
