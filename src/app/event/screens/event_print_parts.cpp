/*
 * Builds the pieces the print step is put together from: grey mock-up cells, a resource picture,
 * the layout tiles and the grid of shots. Both tile widgets hold a reference to the
 * EventController, send taps to it and change their look in refresh(), which their owner has to
 * call after the controller changes. The layout tiles are rebuilt when the frame style's id
 * changes, while the grid adds or drops tiles at its end and swaps a picture when its shot's
 * identity differs. The grid has no layout of its own, so place() and heightForWidth() have to
 * agree on the tile size.
 */
#include "event/screens/event_print_parts.h"

#include "event/event_controller.h"
#include "event/frame_choice.h"
#include "event/screens/event_screen_parts.h"
#include "kiosk/controls/strip_mock.h"
#include "kiosk/screens/kiosk_shooting_text.h"
#include "l10n/tr.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <QCoro/QCoroTask>

namespace lumivare {

namespace {

constexpr quint32 kGreyCell = 0xFFBDBDBD;
// Counts for unedited shots only: eventPhoto() renders an edited one through the cache and leaves
// this width unused.
constexpr int kPickDecodeWidth = 360;
constexpr int kPickedBorder = 4;
constexpr int kChosenBorder = 3;
// More than kPickedBorder, so that 2 pixels of picture stay between the border and the badge.
constexpr int kBadgeInset = 6;

// A tile whose border marks the chosen one.
class BorderedTile : public QAbstractButton {
public:
    BorderedTile(const QString &key, QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(key);
        setCursor(Qt::PointingHandCursor);
    }

    void setChosen(bool chosen)
    {
        chosen_ = chosen;
        update();
    }
    bool chosen() const { return chosen_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ui::StudioColors colours = eventColours(this);
        QPainter painter(this);
        const int width = chosen_ ? kChosenBorder : 1;
        painter.setPen(QPen(chosen_ ? colours.accent : colours.line, width));
        // A pen is centred on its path, so the rectangle moves in by half the pen's width to keep
        // the whole line inside the tile: 1.5 for the chosen border of 3, 0.5 for the plain one.
        const qreal half = width / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }

private:
    bool chosen_ = false;
};

// The numbers of the slots a picked shot fills, on the accent at its top right.
class SlotBadge : public QLabel {
public:
    explicit SlotBadge(QWidget *parent) : QLabel(parent)
    {
        QFont font = this->font();
        font.setPixelSize(14);
        font.setWeight(QFont::Bold);
        setFont(font);
        setTextFormat(Qt::PlainText);
        setContentsMargins(8, 3, 8, 3);
    }

protected:
    // Replaces the label's painting but not its size: QLabel still works that out from the text,
    // font and margins, which is what adjustSize() in the grid relies on.
    void paintEvent(QPaintEvent *) override
    {
        const ui::StudioColors colours = eventColours(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.accent);
        painter.drawRoundedRect(rect(), 4, 4);
        painter.setPen(colours.onAccent);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// The name and size are taken by value because the caller's scope ends while the decoding still
// runs. `into` has to point inside `picture`: the check after the wait is what guards it when the
// widget was destroyed meanwhile.
QCoro::Task<> loadAsset(QPointer<QWidget> picture, QString resource, QSize box, QImage *into)
{
    auto decoding = decodeResource(resource, box);
    QImage image = co_await decoding;
    if (!picture)
        co_return;
    *into = std::move(image);
    picture->update();
}

} // namespace

// The index is ignored, as each cell looks the same. The cell has no parent, so the caller has to
// take it over.
QWidget *greyCell(int)
{
    auto *cell = new QWidget;
    cell->setAutoFillBackground(true);
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kGreyCell));
    cell->setPalette(palette);
    return cell;
}

AssetPicture::AssetPicture(const QString &resource, QWidget *parent) : QWidget(parent), resource_(resource) {}

void AssetPicture::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (asked_ || resource_.isEmpty())
        return;
    // Set before the decoding starts, so that hiding and showing the widget again does not ask
    // twice. The box follows the height at this first show (120 gives 240), and a later resize
    // only scales the image already held.
    asked_ = true;
    loadAsset(QPointer<QWidget>(this), resource_, QSize(0, 2 * height()), &image_); // runs on by itself
}

void AssetPicture::paintEvent(QPaintEvent *)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawFitted(painter, image_, rect(), KioskFit::contain);
}

// A shot may be picked more than once: with the picks A, B, A, the shot A gives "1 · 3" and B
// gives "2".
QString slotBadgeText(const QList<PhotoPtr> &picks, const PhotoPtr &shot)
{
    QStringList numbers;
    for (int i = 0; i < picks.size(); ++i)
        if (picks.at(i) == shot)
            numbers << QString::number(i + 1);
    return numbers.join(QStringLiteral(" · "));
}

EventLayoutTiles::EventLayoutTiles(EventController &event, QWidget *parent) : QWidget(parent), event_(event)
{
    setObjectName(QStringLiteral("event-layouts"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    heading_ =
        shootingLabel(this, 18, QFont::DemiBold, eventColours(parent).text, QStringLiteral("event-layout-heading"));
    column->addWidget(heading_);
    row_ = new QWidget(this);
    auto *row = new QHBoxLayout(row_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    column->addWidget(row_);
    refresh();
}

// Runs from refresh() only, which then fills in the names and marks the current layout.
void EventLayoutTiles::rebuild()
{
    for (auto &[layout, tile] : tiles_)
        delete tile;
    tiles_.clear();
    auto *row = static_cast<QHBoxLayout *>(row_->layout());
    // Qt takes a deleted widget's item out of its layout, so what remains is the stretch of the
    // last build. Left there, it would pile up with each rebuild and push the new tiles aside.
    while (row->count() > 0)
        delete row->takeAt(0);
    const BoothFrameStyle style = event_.setup().frame;
    for (StripLayout layout : offeredLayouts()) {
        auto *tile = new BorderedTile(QStringLiteral("event-layout-") + stripLayoutName(layout), row_);
        tile->setFixedWidth(kTileWidth);
        auto *column = new QVBoxLayout(tile);
        column->setContentsMargins(4, 4, 4, 4);
        column->setSpacing(4);
        auto *mock = new StripMock(layout, style, greyCell, kMockHeight, tile);
        // The mock-up and the name cover much of the tile; letting the mouse through makes a tap
        // on them a click of the tile.
        mock->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(mock, 0, Qt::AlignHCenter);
        QLabel *name = shootingLabel(tile, 12, QFont::Normal, eventColours(this).text,
                                     QStringLiteral("event-layout-%1-name").arg(stripLayoutName(layout)));
        name->setAlignment(Qt::AlignCenter);
        name->setWordWrap(true);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(name);
        connect(tile, &QAbstractButton::clicked, this, [this, layout] { event_.chooseLayout(layout); });
        row->addWidget(tile);
        tiles_.append({layout, tile});
    }
    row->addStretch(1);
    styleId_ = style.id;
}

void EventLayoutTiles::refresh()
{
    // The first call comes from the constructor with no tiles yet. Later calls keep the tiles
    // while the style's id stays the same, and update just the colours, names and chosen mark.
    if (tiles_.isEmpty() || styleId_ != event_.setup().frame.id)
        rebuild();
    const ui::StudioColors colours = eventColours(this);
    setLabelColour(*heading_, colours.text);
    heading_->setText(l10n::tr(QStringLiteral("Layout")));
    for (auto &[layout, tile] : tiles_) {
        // tiles_ stores plain widgets because BorderedTile is known in this source file alone;
        // rebuild() puts nothing else in the list, so the cast holds.
        static_cast<BorderedTile *>(tile)->setChosen(layout == event_.layout());
        if (auto *name = tile->findChild<QLabel *>()) {
            setLabelColour(*name, colours.text);
            name->setText(FrameChoice::layoutName(layout));
        }
    }
}

EventPickGrid::EventPickGrid(EventController &event, ThumbnailCache &small, QWidget *parent)
    : QWidget(parent), event_(event), small_(small)
{
    setObjectName(QStringLiteral("event-picks"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    refresh();
}

// Rounds rows up and uses the same whole-number tile width as place(). For 7 shots at width 440: 2
// rows, tiles (440 - 40) / 5 = 80 wide and 53 high, so 2 * 53 + 10 = 116. No shots give 0.
int EventPickGrid::heightForWidth(int width) const
{
    const int count = int(event_.shots().size());
    const int rows = (count + kColumns - 1) / kColumns;
    const int tileHeight = qRound((width - (kColumns - 1) * kApart) / kColumns / 1.5);
    return rows == 0 ? 0 : rows * tileHeight + (rows - 1) * kApart;
}

void EventPickGrid::refresh()
{
    const ui::StudioColors colours = eventColours(this);
    QList<PhotoPtr> newestFirst = event_.shots();
    std::reverse(newestFirst.begin(), newestFirst.end());
    while (tiles_.size() > newestFirst.size()) {
        // The badge is a child of its tile and goes with it, so only its pointer is dropped from
        // badges_. Both lists have to stay the same length.
        delete tiles_.takeLast();
        badges_.removeLast();
    }
    while (tiles_.size() < newestFirst.size()) {
        const int index = int(tiles_.size());
        auto *tile = new EventTap(QStringLiteral("event-pick-%1").arg(index), this);
        connect(tile, &QAbstractButton::clicked, this, [this, index] {
            const QList<PhotoPtr> &shots = event_.shots();
            // The tile keeps its place, not its shot, and looks the shot up at the tap: with 7
            // shots, tile 0 is shot 6. The range check covers a list that has shrunk since the
            // last refresh.
            const qsizetype at = shots.size() - 1 - index;
            if (at >= 0 && at < shots.size())
                event_.togglePick(shots.at(at));
        });
        auto *badge = new SlotBadge(tile);
        badge->setObjectName(tile->objectName() + QStringLiteral("-slots"));
        tile->show();
        tiles_.append(tile);
        badges_.append(badge);
    }
    const QList<PhotoPtr> &picks = event_.picks();
    for (int i = 0; i < tiles_.size(); ++i) {
        const PhotoPtr &shot = newestFirst.at(i);
        EventTap *tile = tiles_.at(i);
        const QString identity = eventShotIdentity(*shot);
        // Tiles stand for positions, so a new shot at the front moves the others on by one and
        // their pictures are replaced. Without such a change the picture is kept and nothing is
        // loaded again.
        if (tile->pictureKey() != identity) {
            tile->setPicture(eventPhoto(*shot, small_, kPickDecodeWidth, KioskFit::cover, tile));
            tile->setPictureKey(identity);
        }
        const QString numbers = slotBadgeText(picks, shot);
        tile->setBorder(numbers.isEmpty() ? 1 : kPickedBorder, numbers.isEmpty() ? colours.line : colours.accent);
        QLabel *badge = badges_.at(i);
        badge->setText(numbers);
        badge->setVisible(!numbers.isEmpty());
        // Has to come before place(), which uses the badge's width to align it to the right edge.
        badge->adjustSize();
        // setPicture() raises the tile's border above its other children, so the badge is brought
        // back on top.
        badge->raise();
    }
    // The number of rows may have changed, so the layout has to ask for the height again. place()
    // is called as well, since no resize event comes when the size stays the same.
    updateGeometry();
    place();
}

void EventPickGrid::resizeEvent(QResizeEvent *)
{
    place();
}

void EventPickGrid::place()
{
    // At least 1, so that a grid narrower than its gaps never gives its tiles a zero or negative
    // width.
    const int tileWidth = std::max(1, (width() - (kColumns - 1) * kApart) / kColumns);
    const int tileHeight = qRound(tileWidth / 1.5);
    for (int i = 0; i < tiles_.size(); ++i) {
        EventTap *tile = tiles_.at(i);
        tile->setGeometry((i % kColumns) * (tileWidth + kApart), (i / kColumns) * (tileHeight + kApart), tileWidth,
                          tileHeight);
        QLabel *badge = badges_.at(i);
        badge->move(tileWidth - kBadgeInset - badge->width(), kBadgeInset);
    }
}

} // namespace lumivare
