/*
 * Shows the newest shots as a row of tiles that are kept and reused from one refresh to the next.
 * refresh() first matches the number of tiles to the shots and the width, then gives each tile its
 * place, picture, frame and upload badge. A tile stands for a position and not for a photo, so a
 * tap works out its shot at that moment. The owner calls refresh() on changes; a resize does it
 * here.
 */
#include "event/screens/event_shot_row.h"

#include "controller/app_controller.h"
#include "event/event_controller.h"
#include "event/screens/event_screen_parts.h"
#include "kiosk/screens/kiosk_shooting_text.h"
#include "l10n/tr.h"

#include <QLabel>

#include <algorithm>

namespace lumivare {

namespace {

constexpr int kTileDecodeWidth = 300;
constexpr int kBadgeInset = 4;

} // namespace

EventShotRow::EventShotRow(EventController &event, ThumbnailCache &small, QWidget *parent)
    : QWidget(parent), event_(event), small_(small)
{
    setObjectName(QStringLiteral("event-shots"));
    setMinimumWidth(kTileWidth);
    empty_ =
        shootingLabel(this, 17, QFont::Normal, eventColours(parent).textMuted, QStringLiteral("event-shots-empty"));
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    refresh();
}

int EventShotRow::tilesFor(int width)
{
    // The last tile needs no gap after it, so one gap is added to the width before dividing. For
    // 800 this is 814 / 134 = 6, and six tiles with five gaps take 790. A width of 119 would give
    // 0 and is raised to 1.
    return std::clamp((width + kApart) / (kTileWidth + kApart), 1, 99);
}

void EventShotRow::resizeEvent(QResizeEvent *)
{
    refresh();
}

void EventShotRow::refresh()
{
    const ui::StudioColors colours = eventColours(this);
    const QList<PhotoPtr> &shots = event_.shots();
    setLabelColour(*empty_, colours.textMuted);
    empty_->setText(
        l10n::tr(QStringLiteral("Shoot as many as you like. Tap a photo below to print it or get it on your phone.")));
    empty_->setGeometry(rect());
    empty_->setVisible(shots.isEmpty());

    const int count = shots.isEmpty() ? 0 : std::min<int>(tilesFor(width()), int(shots.size()));
    while (tiles_.size() > count) {
        // The badge is a child of its tile and goes with it, so only its list entry is removed.
        // Both lists must keep the same length, as they share their index.
        delete tiles_.takeLast();
        badges_.removeLast();
    }
    while (tiles_.size() < count) {
        const int index = int(tiles_.size());
        auto *tile = new EventTap(QStringLiteral("event-shot-%1").arg(index), this);
        connect(tile, &QAbstractButton::clicked, this, [this, index] {
            const QList<PhotoPtr> &now = event_.shots();
            const int shown = std::min<int>(tilesFor(width()), int(now.size()));
            // The shots may have moved on since the tile was made. With 10 shots and room for 6,
            // tile 0 is shot 4 and tile 5 is shot 9; the range check covers a list that has become
            // shorter.
            const int at = int(now.size()) - shown + index;
            if (at >= 0 && at < now.size())
                event_.view(now.at(at));
        });
        tile->show();
        tiles_.append(tile);
        badges_.append(nullptr);
    }

    // The frame is decided by comparing pointers. If the viewed shot is older than those that fit,
    // no tile is framed.
    const PhotoPtr framed = event_.viewed() ? event_.viewed() : (shots.isEmpty() ? nullptr : shots.last());
    const int first = int(shots.size()) - count;
    const ShotProgress progress = eventShotProgress(event_);
    // A row 150 high puts the tiles at 35; one lower than a tile starts them at 0 and cuts them at
    // the bottom.
    const int top = std::max(0, (height() - kTileHeight) / 2);
    for (int i = 0; i < count; ++i) {
        const PhotoPtr &shot = shots.at(first + i);
        EventTap *tile = tiles_.at(i);
        tile->setGeometry(i * (kTileWidth + kApart), top, kTileWidth, kTileHeight);
        const QString identity = eventShotIdentity(*shot);
        // Once the row is full, a new shot moves every photo one tile to the left, so the
        // identities differ and the pictures are replaced. Otherwise they are kept.
        if (tile->pictureKey() != identity) {
            tile->setPicture(eventPhoto(*shot, small_, kTileDecodeWidth, KioskFit::cover, tile));
            tile->setPictureKey(identity);
        }
        tile->setBorder(shot == framed ? kFrame : 0, colours.accent);
        // Upload progress can change while the photo stays the same, so the badge is made anew
        // each time, outside the identity check.
        delete badges_[i];
        QWidget *badge = thumbBadge(event_.app().clock(), progress, *shot, tile);
        badge->setObjectName(tile->objectName() + QStringLiteral("-upload"));
        // A badge 24 wide and high lands at 92, 52, which leaves 4 pixels to the tile's right and
        // bottom edges.
        badge->move(kTileWidth - kBadgeInset - badge->width(), kTileHeight - kBadgeInset - badge->height());
        badge->show();
        // The tile's picture may have been added just now, so the badge is lifted above it.
        badge->raise();
        badges_[i] = badge;
    }
}

} // namespace lumivare
