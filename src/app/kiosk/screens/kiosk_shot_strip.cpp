/*
 * Lays the shots out in a scrolling row and builds each thumbnail when it first comes into view.
 * setShots stores the list, sizes the row and refreshes the thumbnails already built; buildInView
 * then adds the missing ones, and runs again on every scroll and resize. Thumbnails are kept by
 * index and stay once built, until the list becomes too short for them. scrollToEnd moves the
 * scroll bar on a timer, which in turn builds what scrolls into view.
 */
#include "kiosk/screens/kiosk_shot_strip.h"

#include "kiosk/screens/kiosk_shooting_text.h"
#include "kiosk/screens/kiosk_shot_badges.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"

#include <QAbstractButton>
#include <QEasingCurve>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace lumivare {

namespace {

constexpr int kFrameWidth = 3;
constexpr int kBadgeInset = 4;
constexpr Milliseconds kFrame{16};

} // namespace

// One thumbnail: the shot (small, covering) in a frame that marks the shown shot, with its badge.
class ShotThumb : public QAbstractButton {
public:
    ShotThumb(int index, QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("kiosk-strip-%1").arg(index));
        setCursor(Qt::PointingHandCursor);
    }

    void setShot(Clock &clock, const ShotCaches &caches, const Photo &shot, bool shown, const ShotProgress &progress)
    {
        const QString key =
            shot.path + u'|' + (shot.isEdited() ? QString::fromUtf8(shot.adjustments.toJsonText()) : QString());
        // The photo widget is replaced only when the path or the edits change, so a refresh for
        // upload progress does not load the picture again.
        if (key != key_ || !photo_) {
            delete photo_;
            photo_ = shotPhoto(shot, caches, false, KioskFit::cover, this);
            // The photo covers nearly the whole button; without this it would take the taps meant
            // for it.
            photo_->setAttribute(Qt::WA_TransparentForMouseEvents);
            photo_->show();
            key_ = key;
        }
        // Progress is not part of the key, so the badge is made anew each time. Being created
        // after the photo, it also lies above it.
        delete badge_;
        badge_ = thumbBadge(clock, progress, shot, this);
        badge_->show();
        shown_ = shown;
        place();
        update();
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

    void paintEvent(QPaintEvent *) override
    {
        if (!shown_)
            return;
        QPainter painter(this);
        const QColor text = ui::StudioTheme::find(this) ? ui::StudioTheme::colors(this).text : QColor(Qt::white);
        painter.setPen(QPen(text, kFrameWidth));
        // The frame fills the 3 pixel margin that place() leaves around the photo. Children are
        // painted over their parent, so a frame drawn further in would be hidden.
        painter.drawRect(
            QRectF(rect()).adjusted(kFrameWidth / 2.0, kFrameWidth / 2.0, -kFrameWidth / 2.0, -kFrameWidth / 2.0));
    }

private:
    void place()
    {
        if (photo_)
            photo_->setGeometry(rect().adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth));
        if (badge_)
            badge_->move(width() - kBadgeInset - badge_->width(), height() - kBadgeInset - badge_->height());
    }

    QString key_;
    QPointer<QWidget> photo_;
    QPointer<QWidget> badge_;
    bool shown_ = false;
};

ShotStrip::ShotStrip(Clock &clock, ShotCaches caches, std::function<void(PhotoPtr)> onPick, QWidget *parent)
    : QScrollArea(parent), clock_(clock), caches_(caches), onPick_(std::move(onPick))
{
    setObjectName(QStringLiteral("kiosk-portrait-strip"));
    setFixedHeight(kHeight);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row gets its size from setShots, and the scroll range follows from it.
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    row_ = new QWidget;
    row_->setObjectName(QStringLiteral("kiosk-strip-row"));
    setWidget(row_);
    // Has to come after setWidget, which switches the background fill on.
    row_->setAutoFillBackground(false);
    const QColor muted = ui::StudioTheme::find(parent) ? ui::StudioTheme::colors(parent).textMuted : QColor(Qt::gray);
    placeholder_ = shootingLabel(this, 18, QFont::Normal, muted, QStringLiteral("kiosk-strip-empty"));
    placeholder_->setAlignment(Qt::AlignCenter);
    // Scrolling by hand and by scrollToEnd both change this value, so both build thumbnails on the
    // way.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &ShotStrip::buildInView);
}

ShotStrip::~ShotStrip() = default;

void ShotStrip::setShots(const QList<PhotoPtr> &shots, const PhotoPtr &shown, const ShotProgress &progress)
{
    shots_ = shots;
    shown_ = shown;
    // Only the address is kept, for thumbnails built later, so the caller's object must live as
    // long as the strip can scroll or be resized.
    progress_ = &progress;
    placeholder_->setText(l10n::tr(QStringLiteral("Your photos will appear here")));
    placeholder_->setVisible(shots.isEmpty());
    placeholder_->setGeometry(rect());
    const int count = int(shots.size());
    // Ends, thumbnails and the gaps between them: 3 shots take 64 + 504 + 28 = 596. None is a case
    // of its own, as the formula would count -1 gaps.
    const int width = count == 0 ? 0 : 2 * kEnds + count * kThumbWidth + (count - 1) * kApart;
    row_->resize(width, kHeight);
    // A thumbnail past the end (the session lost shots) goes; the others are refreshed in place.
    for (auto it = thumbs_.begin(); it != thumbs_.end();) {
        if (it.key() >= count) {
            delete it.value();
            it = thumbs_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = thumbs_.begin(); it != thumbs_.end(); ++it) {
        const PhotoPtr &shot = shots_.at(it.key());
        it.value()->setShot(clock_, caches_, *shot, shot == shown_, progress);
    }
    buildInView();
}

void ShotStrip::buildInView()
{
    // A resize can arrive before the first setShots, when there is nothing to build from.
    if (!progress_)
        return;
    const int left = horizontalScrollBar()->value();
    const int right = left + viewport()->width();
    const int thumbHeight = kHeight - 2 * kAboveBelow;
    for (int i = 0; i < shots_.size(); ++i) {
        // Each shot lies 168 + 14 = 182 after the one before it, so shot 2 starts at 32 + 364 =
        // 396. In a view 1080 wide at scroll position 0, shots 0 to 5 are built; shot 6 would
        // start at 1124.
        const int x = kEnds + i * (kThumbWidth + kApart);
        if (x + kThumbWidth < left || x > right || thumbs_.contains(i))
            continue;
        auto *thumb = new ShotThumb(i, row_);
        const PhotoPtr shot = shots_.at(i);
        connect(thumb, &QAbstractButton::clicked, this, [this, shot] { onPick_(shot); });
        thumb->setGeometry(x, kAboveBelow, kThumbWidth, thumbHeight);
        thumb->setShot(clock_, caches_, *shot, shot == shown_, *progress_);
        thumb->show();
        thumbs_.insert(i, thumb);
    }
}

void ShotStrip::scrollToEnd()
{
    frames_.reset();
    // Starts from wherever the bar is now, so a call during a running scroll goes on from there
    // without a jump.
    scrollFrom_ = horizontalScrollBar()->value();
    scrollStart_ = clock_.now();
    frames_ = clock_.periodic(kFrame, [this] { step(); });
    step();
}

void ShotStrip::step()
{
    const qint64 elapsed = scrollStart_.msecsTo(clock_.now());
    const qreal done = std::clamp(double(elapsed) / kScrollMs, 0.0, 1.0);
    // The end is read at every frame, so a row that grows during the scroll is still followed to
    // its new end.
    const int target = horizontalScrollBar()->maximum();
    const qreal eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(done);
    // Easing out covers most of the way early: halfway through the time it is at 0.875, so from 0
    // to 400 the bar stands at 350 after 125 ms.
    horizontalScrollBar()->setValue(scrollFrom_ + qRound((target - scrollFrom_) * eased));
    if (done >= 1 && frames_)
        // Not from inside the timer's own callback.
        QMetaObject::invokeMethod(
            this, [this] { frames_.reset(); }, Qt::QueuedConnection);
}

void ShotStrip::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // The placeholder is a child of the strip itself and not of the scrolled row, so no layout
    // sizes it.
    placeholder_->setGeometry(rect());
    buildInView();
}

} // namespace lumivare
