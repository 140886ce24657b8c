/*
 * Builds the large view of one shot and swaps such views with a short slide and fade. ShotBig
 * stacks the photo, a note on its quality and the badges, and places them by hand. ShotSwap owns
 * the preview being shown and tells a new shot from a refresh by object name, which is why setView
 * and shotEmpty set one. Both funnel every change of content or size through their own place(), so
 * the geometry is worked out in one spot. The photo helper is shared with the thumbnails.
 */
#include "kiosk/screens/kiosk_shot_view.h"

#include "base/clock.h"
#include "kiosk/controls/kiosk_photo.h"
#include "kiosk/controls/kiosk_rendered_photo.h"
#include "kiosk/screens/kiosk_shooting_text.h"
#include "kiosk/screens/kiosk_shot_badges.h"
#include "l10n/tr.h"
#include "library/photo.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace lumivare {

namespace {

constexpr char32_t kWarningGlyph = 0xF083;
constexpr QRgb kWarningColour = 0xFFFFC24D;
constexpr char32_t kPhotoLibraryGlyph = 0xE413;
constexpr int kEmptyGlyphSize = 96;
constexpr int kBigDecodeWidth = 1800;
constexpr int kSmallDecodeWidth = 360;
constexpr int kIssueLeft = 32;
constexpr int kIssueTop = 24;
constexpr int kBadgeSize = 40;
constexpr int kBadgeBeyondPad = 12;
constexpr Milliseconds kFrame{16};

class IssueStrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 153));
        painter.drawRoundedRect(rect(), 12, 12);
    }
};

class EmptyPreview : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QColor line = ui::StudioTheme::find(this) ? ui::StudioTheme::colors(this).line : QColor(Qt::gray);
        QPainter painter(this);
        const QRectF glyph((width() - kEmptyGlyphSize) / 2.0, (height() - kEmptyGlyphSize) / 2.0, kEmptyGlyphSize,
                           kEmptyGlyphSize);
        ui::Glyph::paint(painter, glyph, kPhotoLibraryGlyph, line);
    }
};

} // namespace

QString kioskIssueText(QualityIssue issue)
{
    switch (issue) {
    case QualityIssue::blurry:
        return l10n::tr(QStringLiteral("The photo looks a little blurry"));
    case QualityIssue::shake:
        return l10n::tr(QStringLiteral("The photo looks shaky"));
    case QualityIssue::eyesClosed:
        return l10n::tr(QStringLiteral("Looks like someone blinked"));
    case QualityIssue::overexposed:
        return l10n::tr(QStringLiteral("The photo is a little too bright"));
    case QualityIssue::underexposed:
        return l10n::tr(QStringLiteral("The photo is a little too dark"));
    }
    // A value outside the enum gives an empty text.
    return {};
}

QWidget *shotIssueNote(QualityIssue issue, QWidget *parent)
{
    auto *strip = new IssueStrip(parent);
    strip->setObjectName(QStringLiteral("kiosk-review-issue"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(14, 10, 16, 10);
    row->setSpacing(10);
    auto *icon = new QLabel(strip);
    icon->setPixmap(ui::Glyph::pixmap(kWarningGlyph, 22, QColor::fromRgba(kWarningColour)));
    row->addWidget(icon);
    row->addWidget(shootingLabel(strip, 17, QFont::Normal, Qt::white, QStringLiteral("kiosk-review-issue-text")));
    // Item 0 is the icon and item 1 the label added just above. The cast relies on that order, so
    // a widget put in between would break it.
    static_cast<QLabel *>(row->itemAt(1)->widget())->setText(kioskIssueText(issue));
    return strip;
}

QWidget *shotPhoto(const Photo &shot, const ShotCaches &caches, bool big, KioskFit fit, QWidget *parent)
{
    if (shot.isEdited()) {
        // The edits are written into the key, so a shot with changed edits asks under another key
        // than before.
        const QString key = QStringLiteral("kiosk:") + QString::fromUtf8(shot.adjustments.toJsonText());
        return new KioskRenderedPhoto(shot, big ? caches.large : caches.small, key, shot.adjustments, fit, parent);
    }
    // An unedited shot needs no rendering and uses neither cache; the size wanted only sets the
    // decode width.
    return new KioskPhoto(shot, fit, big ? kBigDecodeWidth : kSmallDecodeWidth, parent);
}

ShotBig::ShotBig(Clock &clock, const ShotCaches &caches, int pad, QWidget *parent)
    : QWidget(parent), clock_(clock), caches_(caches), pad_(pad)
{
}

void ShotBig::setView(const ShotBigView &view)
{
    // ShotSwap compares this name, so it has to depend on the shot alone: with the edits or the
    // progress in it, each refresh would slide in like a new shot.
    setObjectName(QStringLiteral("shot-") + view.shot.path);
    const QString photoKey = view.shot.path + u'|' +
                             (view.shot.isEdited() ? QString::fromUtf8(view.shot.adjustments.toJsonText()) : QString());
    // The photo survives as long as path and edits stay the same, while the note and the badges
    // below are rebuilt on every call.
    if (photoKey != photoKey_ || !photo_) {
        delete photo_;
        photo_ = shotPhoto(view.shot, caches_, true, KioskFit::contain, this);
        photo_->setObjectName(QStringLiteral("kiosk-portrait-big-") + view.shot.path);
        // Keeps the photo beneath the note and the badges, which overlap it.
        photo_->lower();
        photo_->show();
        photoKey_ = photoKey;
    }
    delete issue_;
    if (!view.issues.empty()) {
        // Just one note is shown, for the first issue in the set's own order.
        issue_ = shotIssueNote(*view.issues.begin(), this);
        issue_->show();
    }
    delete badges_;
    if (view.badges) {
        badges_ = badgeRow(clock_, *view.badges, view.shot, kBadgeSize, this);
        badges_->show();
    }
    place();
}

void ShotBig::resizeEvent(QResizeEvent *)
{
    place();
}

void ShotBig::place()
{
    if (photo_)
        photo_->setGeometry(rect().adjusted(pad_, pad_, -pad_, -pad_));
    if (issue_) {
        // A note wider than the view wraps its text rather than cutting it off.
        auto *text = issue_->findChild<QLabel *>(QStringLiteral("kiosk-review-issue-text"));
        // Wrapping is switched off before measuring, so the hint is the width of the text on one
        // line. Left on from an earlier, narrower pass, it would give a hint for wrapped text.
        if (text)
            text->setWordWrap(false);
        const QSize hint = issue_->sizeHint();
        const int room = std::max(0, width() - 2 * kIssueLeft);
        int height = hint.height();
        // In a view 400 wide the room is 400 - 64 = 336. A note that wants 420 is set to 336 and
        // made as tall as its wrapped text needs; one that wants 300 keeps its own size.
        if (text && hint.width() > room) {
            text->setWordWrap(true);
            height = issue_->layout()->heightForWidth(room);
        }
        issue_->setGeometry(kIssueLeft, kIssueTop, std::min(hint.width(), room), height);
    }
    if (badges_) {
        const QSize hint = badges_->size();
        // Measured from the view's edge: with a pad of 20 the badges end 32 from the right and
        // bottom, 12 inside the photo's area.
        const int beyond = pad_ + kBadgeBeyondPad;
        badges_->move(width() - beyond - hint.width(), height() - beyond - hint.height());
    }
}

QWidget *shotEmpty(QWidget *parent)
{
    auto *empty = new EmptyPreview(parent);
    empty->setObjectName(QStringLiteral("no-shot"));
    return empty;
}

ShotSwap::ShotSwap(Clock &clock, QWidget *parent) : QWidget(parent), clock_(clock) {}

ShotSwap::~ShotSwap() = default;

void ShotSwap::show(QWidget *preview)
{
    // Has to be read before the old preview is deleted. A preview with the same name replaces the
    // old one without any motion.
    const bool another = !current_ || current_->objectName() != preview->objectName();
    delete current_;
    current_ = preview;
    preview->setParent(this);
    preview->show();
    // Ends a slide still running. With no timer progress() is 1, so a refresh of the same shot in
    // the middle of a slide is put at rest at once.
    frames_.reset();
    // While the swap itself is not on screen there is nobody to see the motion, and the preview
    // goes straight to its place.
    if (another && isVisible()) {
        auto *opacity = new QGraphicsOpacityEffect(preview);
        // Starts fully transparent, so the preview does not flash up at full strength before the
        // first frame.
        opacity->setOpacity(0);
        preview->setGraphicsEffect(opacity);
        startedAt_ = clock_.now();
        frames_ = clock_.periodic(kFrame, [this] { place(); });
    }
    place();
}

void ShotSwap::resizeEvent(QResizeEvent *)
{
    place();
}

qreal ShotSwap::progress() const
{
    // The timer doubles as the sign that a slide is running; without one, place() lays the preview
    // out at its final position, as after a plain resize.
    if (!frames_)
        return 1;
    const qint64 elapsed = startedAt_.msecsTo(clock_.now());
    return std::clamp(double(elapsed) / kDurationMs, 0.0, 1.0);
}

void ShotSwap::place()
{
    if (!current_)
        return;
    const qreal done = progress();
    const qreal eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(done);
    // The preview comes in from above: the offset starts at kSlide of the height and shrinks to 0.
    // Halfway through the time the easing is at 0.875, leaving an eighth of the way to go.
    const int slide = qRound((1 - eased) * kSlide * height());
    current_->setGeometry(0, -slide, width(), height());
    if (auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(current_->graphicsEffect())) {
        // At the end the effect is removed rather than left at full opacity, so the preview is no
        // longer painted through it. Removing it deletes it, so the pointer must not be used
        // afterwards.
        if (done >= 1)
            current_->setGraphicsEffect(nullptr);
        else
            opacity->setOpacity(eased);
    }
    if (done >= 1 && frames_)
        // Not from inside the timer's own callback.
        QMetaObject::invokeMethod(
            this, [this] { frames_.reset(); }, Qt::QueuedConnection);
}

} // namespace lumivare
