/*
 * Paints a square photo card and loads its picture without blocking the interface. setThumbnail()
 * records the wanted stamp, asks the cache, decodes the answer on another thread and repaints, and
 * an answer whose stamp is no longer wanted is dropped. The selection lives in selected_, which
 * setSelected() writes and paintEvent() reads; the button's own checked state merely mirrors it.
 */
#include "ui/panels/ref_card.h"

#include "base/off_thread.h"
#include "engine/thumbnails/thumbnail_cache.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>

#include <QCoro/QCoroFuture>

namespace lumivare::ui {

namespace {

constexpr qreal kRadius = 8;
constexpr int kNameHeight = 34;
constexpr char32_t kDeleteGlyph = 0xE872;  // delete
constexpr char32_t kCheckedGlyph = 0xE86C; // check_circle

} // namespace

// The cache is kept by reference and must outlive the calls to setThumbnail(). delete_ stays null
// unless onDelete is given, which restyle() relies on.
RefCard::RefCard(ThumbnailCache &cache, Options options, QWidget *parent)
    : QAbstractButton(parent), cache_(cache), options_(std::move(options))
{
    setObjectName(QStringLiteral("colormatch-card-") + options_.id);
    setCursor(Qt::PointingHandCursor);
    setCheckable(true);
    setAccessibleName(options_.name);
    // With this flag layouts ask heightForWidth(), which returns the width, so a card given 180
    // pixels of width becomes 180 high.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The selection follows the photo, never the click itself.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A checkable button has already toggled itself when clicked arrives. Putting selected_
        // back keeps the card unchanged until the owner calls setSelected().
        setChecked(selected_);
        if (options_.onTap)
            options_.onTap();
    });
    if (options_.onDelete) {
        delete_ = new QToolButton(this);
        delete_->setObjectName(QStringLiteral("colormatch-delete-") + options_.id);
        delete_->setToolTip(l10n::tr(QStringLiteral("Delete reference")));
        delete_->setCursor(Qt::PointingHandCursor);
        delete_->setAutoRaise(true);
        // A side of 28 with the 14 pixel radius below gives a circle.
        delete_->setFixedSize(28, 28);
        delete_->setIconSize(QSize(18, 18));
        delete_->move(4, 4);
        delete_->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0,0,0,120); border-radius: 14px; }"));
        connect(delete_, &QToolButton::clicked, this, [this] { options_.onDelete(); });
    }
    restyle();
}

// image_ is not cleared here, so an earlier picture stays visible until the new one is decoded.
void RefCard::setThumbnail(const QString &path, const QString &stamp, const Adjustments &adjustments)
{
    if (stamp == stamp_)
        return;
    stamp_ = stamp;
    QFuture<QByteArray> answer = cache_.get(path, stamp_, adjustments);
    // The lambda captures nothing because the closure is gone after this statement; parameters are
    // copied into the coroutine and survive its suspensions. QPointer turns null if the card is
    // destroyed meanwhile.
    [](QPointer<RefCard> self, QString wanted, QFuture<QByteArray> pending) -> QCoro::Task<> {
        QByteArray bytes;
        try {
            bytes = co_await pending;
        } catch (...) {
            co_return; // a failed render keeps the plain surface; the next stamp asks again
        }
        // If stamp "a" is asked for and then "b", the answer for "a" finds stamp_ at "b" and stops
        // here.
        if (!self || self->stamp_ != wanted || bytes.isEmpty())
            co_return;
        auto decoding = runOffThread([bytes] { return QImage::fromData(bytes, "JPEG"); });
        QImage image = co_await std::move(decoding);
        // Decoding was another suspension, so the card may have gone or changed its stamp again.
        // Bytes that are no valid JPEG give a null image.
        if (!self || self->stamp_ != wanted || image.isNull())
            co_return;
        self->image_ = std::move(image);
        self->update();
    }(this, stamp_, std::move(answer));
}

void RefCard::setSelected(bool selected)
{
    selected_ = selected;
    setChecked(selected);
    update();
}

void RefCard::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
}

void RefCard::restyle()
{
    // The flag stops a change event raised by setting the icon from entering again.
    if (restyling_ || !delete_)
        return;
    restyling_ = true;
    delete_->setIcon(Glyph::icon(kDeleteGlyph, 18, Qt::white));
    restyling_ = false;
}

void RefCard::paintEvent(QPaintEvent *)
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme)
        return;
    const StudioColors &colors = theme->colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The inset leaves room for the 2 pixel accent border, half of which falls outside this
    // rectangle.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath clip;
    clip.addRoundedRect(card, kRadius, kRadius);
    painter.fillPath(clip, colors.panel);
    painter.save();
    painter.setClipPath(clip);
    if (!image_.isNull()) {
        // Cover: the picture fills the card, its middle kept.
        const QSizeF scaled = QSizeF(image_.size()).scaled(card.size(), Qt::KeepAspectRatioByExpanding);
        // In a 148 by 148 card, a 300 by 200 picture scales to 222 by 148, and the clip cuts 37
        // pixels from the left and right.
        const QRectF target(card.center().x() - scaled.width() / 2, card.center().y() - scaled.height() / 2,
                            scaled.width(), scaled.height());
        painter.drawImage(target, image_);
    }
    const QRectF band(card.left(), card.bottom() - kNameHeight, card.width(), kNameHeight);
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 170));
    painter.fillRect(band, shade);
    QFont font = this->font();
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRectF nameBox = band.adjusted(6, 8, -6, -4);
    painter.drawText(nameBox, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(options_.name, Qt::ElideRight, int(nameBox.width())));
    // Drops the clip, which would cut off the outer half of the border.
    painter.restore();
    if (selected_) {
        painter.setPen(QPen(colors.accent, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card.adjusted(0, 0, 0, 0), kRadius, kRadius);
        const QRectF check(card.right() - 26, card.top() + 6, 20, 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.onAccent);
        // This disc lies under the check so that openings in the glyph show onAccent instead of
        // the photo.
        painter.drawEllipse(check.adjusted(2, 2, -2, -2));
        Glyph::paint(painter, check, kCheckedGlyph, colors.accent);
    } else {
        painter.setPen(QPen(colors.line, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card, kRadius, kRadius);
    }
}

} // namespace lumivare::ui
