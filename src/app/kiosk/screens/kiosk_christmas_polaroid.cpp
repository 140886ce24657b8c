/*
 * Builds one card of the photo wall and keeps it in step with the shot it is given. setShot makes
 * a new polaroid when the shot, its edits or the caption change, and otherwise renews just the
 * badge. An event filter on the polaroid turns a left click into a call of the zoom callback. A
 * card has no size or position of its own before the first setShot, so placeCard must come after
 * it.
 */
#include "kiosk/screens/kiosk_christmas_polaroid.h"

#include "kiosk/screens/kiosk_framed_parts.h"
#include "kiosk/screens/kiosk_shot_badges.h"
#include "kiosk/skins/polaroid.h"
#include "kiosk/skins/xmas_colors.h"
#include "l10n/tr.h"
#include "ui/widgets/glyph.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <numbers>

namespace lumivare {

namespace {

constexpr int kBadge = 22;
constexpr qreal kCameraShare = 0.16;
constexpr char32_t kCameraGlyph = 0xE412;

// What an empty card holds: parchment with the camera in sand.
class EmptyPhoto : public QWidget {
public:
    // The camera scales with the card: 0.16 of a width of 176 is about 28.
    EmptyPhoto(qreal cardWidth, QWidget *parent) : QWidget(parent), glyph_(kCameraShare * cardWidth)
    {
        setObjectName(QStringLiteral("no-shot"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), xmas::pale);
        const QPointF c = QRectF(rect()).center();
        ui::Glyph::paint(painter, QRectF(c.x() - glyph_ / 2, c.y() - glyph_ / 2, glyph_, glyph_), kCameraGlyph,
                         xmas::beige);
    }

private:
    qreal glyph_;
};

// The 22 box the shot's badge is drawn in; the polaroid places it by its size hint.
class BadgeSlot : public QWidget {
public:
    BadgeSlot()
    {
        setFixedSize(kBadge, kBadge);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // A plain widget without a layout has no valid size hint, even with a fixed size, so it is
    // given here.
    QSize sizeHint() const override { return {kBadge, kBadge}; }
};

// Edits leave the path as it is, so the adjustments are added to make an edited shot differ from
// the same file before.
QString photoIdentity(const Photo &shot)
{
    return shot.path + u'|' + (shot.isEdited() ? QString::fromUtf8(shot.adjustments.toJsonText()) : QString());
}

} // namespace

ChristmasPolaroidCard::ChristmasPolaroidCard(const QString &key, Place place, Clock &clock, ShotCaches caches,
                                             std::function<void(PhotoPtr, QString)> onZoom, QWidget *parent)
    : QWidget(parent), key_(key), place_(place), clock_(clock), caches_(caches), onZoom_(std::move(onZoom))
{
    setObjectName(key);
}

void ChristmasPolaroidCard::setShot(const PhotoPtr &shot, const QString &title, const ShootingSnapshot &snapshot)
{
    shot_ = shot;
    title_ = title;
    // Cuts the clock text to its first five characters, the hours and minutes. The translated
    // title is part of the caption, so a change of language also rebuilds the card.
    const QString caption = shot ? l10n::tr(title) + QStringLiteral(" · ") + shotClock(*shot).left(5) : QString();
    const QString built = shot ? photoIdentity(*shot) + u'|' + caption : QString();
    // The null test is needed for a first call without a shot: built is then empty, just like the
    // initial built_, and no card would ever be made.
    if (!polaroid_ || built != built_) {
        if (polaroid_)
            polaroid_->removeEventFilter(this);
        delete polaroid_;
        // The slot belonged to the old polaroid; an empty card gets none, and the badge step below
        // relies on null to skip it.
        badgeSlot_ = nullptr;
        QWidget *photo = shot ? shotPhoto(*shot, caches_, false, KioskFit::cover, nullptr)
                              : static_cast<QWidget *>(new EmptyPhoto(place_.width, nullptr));
        if (shot) {
            badgeSlot_ = new BadgeSlot;
        }
        polaroid_ = new Polaroid(photo,
                                 {.caption = caption,
                                  .badge = badgeSlot_,
                                  .width = place_.width,
                                  .angle = place_.degrees * std::numbers::pi / 180,
                                  .tape = true},
                                 this);
        polaroid_->setObjectName(key_ + QStringLiteral("-zoom"));
        polaroid_->setCursor(shot ? Qt::PointingHandCursor : Qt::ArrowCursor);
        polaroid_->installEventFilter(this);
        polaroid_->resize(polaroid_->sizeHint());
        // A child created after its parent is already on screen stays hidden until it is shown.
        polaroid_->show();
        setFixedSize(polaroid_->size());
        built_ = built;
    }
    // The badge is renewed on every call, outside the rebuild test, because its state can change
    // while shot and caption stay the same.
    if (badgeSlot_ && shot && snapshot.progress.stateOf) {
        qDeleteAll(badgeSlot_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        QWidget *badge = thumbBadge(clock_, snapshot.progress, *shot, kBadge, badgeSlot_);
        badge->setGeometry(0, 0, kBadge, kBadge);
        badge->show();
    }
}

void ChristmasPolaroidCard::placeCard(QPoint topLeft)
{
    if (!polaroid_)
        return;
    // Takes off the card box's offset within the polaroid. If the box began at 12, 20, a target of
    // 30, 116 would put this widget at 18, 96.
    move(topLeft - polaroid_->card().topLeft().toPoint());
}

bool ChristmasPolaroidCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == polaroid_ && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Releasing outside the polaroid cancels the tap, and an empty card has no shot to hand
        // on.
        if (mouse->button() == Qt::LeftButton && polaroid_->rect().contains(mouse->position().toPoint()) && shot_ &&
            onZoom_) {
            // The wall may rebuild this card while it is handled: act on copies.
            auto zoom = onZoom_;
            zoom(shot_, title_);
        }
        return true;
    }
    // The press is consumed too, so that neither half of a click reaches the polaroid or the
    // widgets behind the card.
    if (watched == polaroid_ && event->type() == QEvent::MouseButtonPress)
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace lumivare
