/*
 * Lays out and drives the wide Christmas shooting screen: the framed live picture with its pills,
 * the ribbon, the shutter in its wreath, the end link and the wall of polaroids. The constructor
 * builds the widgets once; refresh then pushes a snapshot into them, places them and brings the
 * zoom view in line. Taps call the context's actions or change the zoom state there and run
 * refresh again with the last snapshot. Positions are computed by hand in two steps: place() for
 * the panel, and placeLive() for the inside of the frame whenever that is resized.
 */
#include "kiosk/screens/kiosk_christmas_shooting.h"

#include "kiosk/screens/kiosk_christmas_parts.h"
#include "kiosk/screens/kiosk_christmas_polaroid.h"
#include "kiosk/screens/kiosk_framed_parts.h"
#include "kiosk/screens/kiosk_shooting_live.h"
#include "kiosk/screens/kiosk_shooting_marks.h"
#include "kiosk/skins/christmas_backdrop.h"
#include "kiosk/skins/christmas_zoom.h"
#include "kiosk/skins/skin_text.h"
#include "kiosk/skins/snow_cap.h"
#include "kiosk/skins/xmas_colors.h"
#include "kiosk/skins/xmas_ornaments.h"
#include "kiosk/skins/xmas_text.h"
#include "l10n/tr.h"

#include <QBoxLayout>
#include <QEvent>

#include <algorithm>

namespace lumivare {

namespace {

constexpr int kFrameLeft = 40;
constexpr int kFrameTop = 70;
constexpr int kFrameBottom = 70;
// 480 is the left margin of 40 plus the wall's 440, so the frame ends exactly where the wall
// begins. Change these together.
constexpr int kFrameLess = 480; // the frame is the panel's width less this
// The radius matches the corners of the live frame.
constexpr SnowCapShape kFrameCap{.radius = 30, .seed = 5, .drip = 22, .thickness = 9};
constexpr int kLiveGap = 96;
// Counted from the inside of the frame, which starts at 40 + 10 = 50 in the panel. The row thus
// begins at 210, just where the ribbon ends (60 + 150).
constexpr int kPillRowLeft = 160;
constexpr int kPillEdge = 20;
constexpr int kPillApart = 10;
constexpr int kRibbonLeft = 60;
constexpr int kWreath = 132;
constexpr int kShutterBottom = 4;
constexpr int kShutterApart = 4;
constexpr int kEndTop = 22;
constexpr int kEndRight = 40;
constexpr int kWallWidth = 440;
constexpr int kWallTop = 70;
constexpr int kWallBottom = 30;
constexpr int kHeadingLeft = 34;
constexpr int kHeadingRight = 40;
constexpr int kGarlandTop = 92;
constexpr int kLowerGarlandTop = 404;
constexpr int kGarlandHeight = 60;

// The polaroid wall: the newest shots whatever shot is picked, the third and fourth only when
// the session has that many.
struct WallCard {
    const char *title;
    qreal width;
    qreal degrees;
    QPoint topLeft;
};
// Ordered from the newest shot back. Positions are relative to the wall and give the unturned card
// box; titles stay in English here and are translated when shown.
constexpr WallCard kWall[ChristmasShooting::kCards] = {
    {"Newest", 176, -5, {30, 116}},
    {"Before", 176, 4, {216, 126}},
    {"Before", 140, 3, {50, 428}},
    {"Before", 140, -4, {214, 434}},
};

// Two shots with the same path but different edits must differ here, or the zoom view would keep
// showing the old look.
QString photoIdentity(const Photo &shot)
{
    return shot.path + u'|' + (shot.isEdited() ? QString::fromUtf8(shot.adjustments.toJsonText()) : QString());
}

} // namespace

ChristmasShooting::ChristmasShooting(Context context, QWidget *parent)
    : ShootingPanel(parent), context_(std::move(context))
{
    setObjectName(QStringLiteral("kiosk-shooting-christmas"));
    // Created without a parent and handed to the backdrop; the widgets built below are placed on
    // this layer, in front of the scenery.
    layer_ = new QWidget;
    backdrop_ = new ChristmasBackdrop(layer_, false, context_.clock, this);
    buildLive();
    buildWall();
    ribbon_ = new ChristmasTimeRibbon(layer_);
    buildShutter();
    end_ = new ChristmasEndLink(layer_);
    connect(end_, &QAbstractButton::clicked, this, [this] {
        // There is no snapshot before the first refresh, and taps are ignored until then.
        if (snapshot_ && !snapshot_->busy)
            context_.actions.askEnd();
    });
}

ChristmasShooting::~ChristmasShooting() = default;

void ChristmasShooting::buildLive()
{
    frame_ = new ChristmasLiveFrame;
    capped_ = new SnowCapped(frame_, kFrameCap, layer_);
    QWidget *inside = frame_->inside();
    live_ = new ShootingLive(context_.camera, context_.clock, kLiveGap, true, inside);
    livePill_ = new ChristmasLabelPill({}, inside);
    livePill_->setObjectName(QStringLiteral("kiosk-live-mark"));
    gridPill_ = new ChristmasLabelPill([this] { context_.actions.toggleGrid(); }, inside);
    gridPill_->setObjectName(QStringLiteral("kiosk-grid"));
    rotatePill_ = new ChristmasLabelPill([this] { context_.actions.rotateLive(); }, inside);
    rotatePill_->setObjectName(QStringLiteral("kiosk-rotate"));
    stylePill_ = new ChristmasLabelPill(
        [this] {
            if (snapshot_ && !snapshot_->busy)
                context_.actions.openStyle(snapshot_->shots.isEmpty() ? nullptr : snapshot_->shots.last());
        },
        inside);
    stylePill_->setObjectName(QStringLiteral("kiosk-style-open"));
    takenPill_ = new ChristmasLabelPill({}, inside);
    takenPill_->setObjectName(QStringLiteral("kiosk-taken"));
    remotePill_ = new ChristmasLabelPill({}, inside);
    remotePill_->setObjectName(QStringLiteral("kiosk-remote-shutter"));
    // The frame sizes its inside itself, so the pills are placed on that widget's own resize event
    // and not from place().
    inside->installEventFilter(this);
}

void ChristmasShooting::buildShutter()
{
    shutterColumn_ = new QWidget(layer_);
    shutterColumn_->setObjectName(QStringLiteral("kiosk-shutter-column"));
    auto *column = new QVBoxLayout(shutterColumn_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kShutterApart);
    shutter_ = new ChristmasShutter(context_.clock);
    connect(shutter_, &QAbstractButton::clicked, this, [this] {
        // The same action serves the countdown, when the caption offers to cancel; whether a tap
        // counts is decided by shutterLive alone.
        if (snapshot_ && snapshot_->shutterLive)
            context_.actions.shoot();
    });
    wreath_ = new Wreath(kWreath, shutter_, shutterColumn_);
    wreath_->setObjectName(QStringLiteral("kiosk-wreath"));
    shutterCaption_ = new SkinText({}, Xmas::caps(11, {.color = xmas::cream}), Qt::AlignHCenter, shutterColumn_);
    shutterCaption_->setSingleLine(true);
    shutterCaption_->setObjectName(QStringLiteral("kiosk-shutter-caption"));
    column->addWidget(wreath_, 0, Qt::AlignHCenter);
    column->addWidget(shutterCaption_);
}

void ChristmasShooting::buildWall()
{
    wall_ = new QWidget(layer_);
    wall_->setObjectName(QStringLiteral("kiosk-landscape-preview"));
    garland_ = new Garland(true, wall_);
    garland_->setObjectName(QStringLiteral("kiosk-garland"));
    lowerGarland_ = new Garland(false, wall_);
    lowerGarland_->setObjectName(QStringLiteral("kiosk-garland-lower"));
    heading_ = new SkinText({}, Xmas::serif(30, {.color = xmas::cream}), Qt::AlignLeft, wall_);
    heading_->setSingleLine(true);
    heading_->setObjectName(QStringLiteral("kiosk-preview-title"));
    zoomHint_ = new SkinText({}, Xmas::sans(13, {.color = xmas::withAlpha(xmas::cream, 0.8)}), Qt::AlignLeft, wall_);
    zoomHint_->setSingleLine(true);
    zoomHint_->setObjectName(QStringLiteral("kiosk-zoom-hint"));
    for (int i = 0; i < kCards; ++i) {
        cards_[i] = new ChristmasPolaroidCard(
            QStringLiteral("kiosk-cell-%1").arg(i), {.width = kWall[i].width, .degrees = kWall[i].degrees},
            context_.clock, context_.caches,
            [this](PhotoPtr shot, QString title) { zoom(std::move(shot), std::move(title)); }, wall_);
    }
}

// The view is not opened here: the wish is stored in the shared state, and refreshZoom builds the
// view from it. The title stays in English so that it can be translated again later.
void ChristmasShooting::zoom(const PhotoPtr &shot, const QString &title)
{
    context_.state.zoomed = SplitShootingState::Zoomed{shot, title};
    again();
}

void ChristmasShooting::closeZoom()
{
    context_.state.zoomed.reset();
    again();
}

// Repeats the last refresh after a change to the state, and does nothing before the first one.
void ChristmasShooting::again()
{
    if (snapshot_)
        refresh(*snapshot_);
}

void ChristmasShooting::refresh(const ShootingSnapshot &snapshot)
{
    // Keeps a pointer, not a copy: the caller's snapshot must stay alive until the next refresh,
    // since taps and again() read it later.
    snapshot_ = &snapshot;
    noteShotCount(context_.state, snapshot.shots.size());
    const qsizetype n = snapshot.shots.size();

    live_->setBottomGap(kLiveGap);
    live_->setState(snapshot.live);
    livePill_->setContent(l10n::tr(QStringLiteral("Live")), std::nullopt);
    gridPill_->setContent(l10n::tr(QStringLiteral("Corner grid")), snapshot.live.grid ? kGridOnGlyph : kGridOffGlyph);
    rotatePill_->setContent(l10n::tr(QStringLiteral("Rotate")), kRotateGlyph);
    stylePill_->setContent(l10n::tr(QStringLiteral("Filters & retouch")), kStyleGlyph);
    stylePill_->setVisible(snapshot.customerStyle);
    takenPill_->setContent(l10n::tr(QStringLiteral("Taken: {n}"), {{QStringLiteral("n"), qint64(n)}}), kLibraryGlyph);
    // The count and the remote mark share the lower right corner, so exactly one of them is shown.
    // With a remote shutter the on-screen shutter below is hidden as well.
    takenPill_->setVisible(!snapshot.remoteShutter);
    remotePill_->setContent(l10n::tr(QStringLiteral("Remote shutter")), kRemoteGlyph);
    remotePill_->setVisible(snapshot.remoteShutter);

    ribbon_->setTimeLeft(snapshot.timeLeft);
    shutterColumn_->setVisible(!snapshot.remoteShutter);
    shutter_->setState(snapshot.shutterLive, snapshot.counting, snapshot.busy);
    shutterCaption_->setText(
        (snapshot.counting ? l10n::tr(QStringLiteral("Tap to cancel")) : l10n::tr(QStringLiteral("Tap to shoot")))
            .toUpper());
    end_->refreshText();
    end_->setEnabled(!snapshot.busy);

    heading_->setText(l10n::tr(QStringLiteral("Just taken")));
    zoomHint_->setText(l10n::tr(QStringLiteral("Tap a photo to zoom in")));
    for (int i = 0; i < kCards; ++i) {
        // Counts back from the newest: with three shots, cards 0, 1 and 2 get shots 2, 1 and 0,
        // and card 3 gets index -1 and no shot.
        const qsizetype index = n - 1 - i;
        const PhotoPtr shot = index >= 0 ? snapshot.shots.at(index) : nullptr;
        cards_[i]->setShot(shot, QString::fromLatin1(kWall[i].title), snapshot);
        // The first two cards stay as empty places when shots are lacking; the lower two appear
        // only with a shot of their own.
        cards_[i]->setVisible(i < 2 || index >= 0);
    }
    lowerGarland_->setVisible(n > 2);

    // Comes after the texts and cards are set, because the end link's width, the size hints of the
    // headings and the card offsets depend on them.
    place();
    refreshZoom();
}

// Makes the view match the stored zoom state. Needs snapshot_, which refresh sets before calling
// this.
void ChristmasShooting::refreshZoom()
{
    SplitShootingState &state = context_.state;
    // A zoomed shot that left the session closes the view.
    if (state.zoomed && (!state.zoomed->shot || !snapshot_->shots.contains(state.zoomed->shot)))
        state.zoomed.reset();
    if (!state.zoomed) {
        if (zoom_) {
            // Closing may come from the view's own button: let it finish first.
            zoom_->hide();
            zoom_->deleteLater();
        }
        // zoom_ may go on pointing at the closed view until it is deleted. With the key empty,
        // zooming the same shot again builds a new view instead of reviving that one.
        zoomShown_.clear();
        return;
    }
    const Photo &shot = *state.zoomed->shot;
    const QString caption = l10n::tr(state.zoomed->title) + QStringLiteral(" · ") + shotClock(shot);
    const QString shown = photoIdentity(shot) + u'|' + caption;
    // Rebuilt just when the picture or caption differs, so ordinary refreshes leave an open view
    // alone.
    if (!zoom_ || shown != zoomShown_) {
        if (zoom_) {
            zoom_->hide();
            zoom_->deleteLater();
        }
        // A child of the panel itself rather than of the layer, so that it can cover everything,
        // backdrop included.
        zoom_ = new ChristmasZoom(
            shotPhoto(shot, context_.caches, true, KioskFit::cover, nullptr), caption, [this] { closeZoom(); }, this);
        zoomShown_ = shown;
    }
    zoom_->setGeometry(rect());
    zoom_->show();
    // Brought to the front on every refresh, above whatever else the panel holds.
    zoom_->raise();
}

void ChristmasShooting::resizeEvent(QResizeEvent *)
{
    backdrop_->setGeometry(rect());
    place();
    if (zoom_)
        zoom_->setGeometry(rect());
}

bool ChristmasShooting::eventFilter(QObject *watched, QEvent *event)
{
    // Just watches: the event is passed on, so the inside still handles its own resize.
    if (event->type() == QEvent::Resize && watched == frame_->inside())
        placeLive();
    return ShootingPanel::eventFilter(watched, event);
}

void ChristmasShooting::place()
{
    const int w = width();
    const int h = height();
    const int side = int(SnowCapShape::kSide);
    // The snow lies 9 above the frame's top edge, so the capped widget starts at 61 for a frame
    // top of 70.
    const int cap = int(std::ceil(kFrameCap.thickness));
    // A panel of 1280 gives a frame of 800, spanning 40 to 840, with the wall from 840 on.
    // Narrower than 480, the width stops at 0 instead of turning negative.
    const int frameWidth = std::max(0, w - kFrameLess);
    capped_->setGeometry(kFrameLeft - side, kFrameTop - cap, frameWidth + 2 * side,
                         std::max(0, h - kFrameTop - kFrameBottom) + cap);

    ribbon_->move(kRibbonLeft, 0);
    ribbon_->raise();

    const QSize column = shutterColumn_->sizeHint();
    // At least as wide as the wreath; a longer caption widens the column evenly around the middle
    // of the frame.
    const int columnWidth = std::max(kWreath, column.width());
    const int middle = kFrameLeft + frameWidth / 2;
    shutterColumn_->setGeometry(middle - columnWidth / 2, h - kShutterBottom - column.height(), columnWidth,
                                column.height());
    shutterColumn_->raise();

    // Aligned by its right edge, so it has to be moved again whenever a translation changes its
    // width.
    end_->move(w - kEndRight - end_->width(), kEndTop);
    end_->raise();

    wall_->setGeometry(w - kWallWidth, kWallTop, kWallWidth, std::max(0, h - kWallTop - kWallBottom));
    const int headingWidth = kWallWidth - kHeadingLeft - kHeadingRight;
    heading_->setGeometry(kHeadingLeft, 0, headingWidth, heading_->sizeHint().height());
    // Stacked on the heading's height, which the line before has just set; the order matters.
    zoomHint_->setGeometry(kHeadingLeft, heading_->height(), headingWidth, zoomHint_->sizeHint().height());
    garland_->setGeometry(0, kGarlandTop, kWallWidth, kGarlandHeight);
    lowerGarland_->setGeometry(0, kLowerGarlandTop, kWallWidth, kGarlandHeight);
    // Raised before the cards, so the polaroids hang in front of the lower garland.
    lowerGarland_->raise();
    for (int i = 0; i < kCards; ++i) {
        cards_[i]->placeCard(kWall[i].topLeft);
        cards_[i]->raise();
    }
}

void ChristmasShooting::placeLive()
{
    QWidget *inside = frame_->inside();
    const int w = inside->width();
    const int h = inside->height();
    live_->setGeometry(inside->rect());
    // Packs the three pills from left to right: after a pill 90 wide at 160 the next starts at
    // 260.
    int x = kPillRowLeft;
    for (ChristmasLabelPill *pill : {livePill_, gridPill_, rotatePill_}) {
        pill->move(x, kPillEdge);
        pill->raise();
        x += pill->width() + kPillApart;
    }
    stylePill_->move(kPillEdge, h - kPillEdge - stylePill_->height());
    stylePill_->raise();
    // Both go to the same corner, aligned by their right edges; refresh shows one of them at a
    // time.
    for (ChristmasLabelPill *pill : {takenPill_, remotePill_}) {
        pill->move(w - kPillEdge - pill->width(), h - kPillEdge - pill->height());
        pill->raise();
    }
}

} // namespace lumivare
