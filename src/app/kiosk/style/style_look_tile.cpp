/*
 * Draws one look as a button, with a square picture at the top and the look's name on the line
 * below. The owner pushes in the photo, the chosen flag and the name; the picture is a child
 * widget that exists as long as a photo is set. The square is the shared measure: the child's
 * geometry, the border and the name line all follow from it.
 */
#include "kiosk/style/style_look_tile.h"

#include "kiosk/controls/kiosk_rendered_photo.h"
#include "kiosk/controls/kiosk_type.h"
#include "library/photo.h"
#include "ui/theme/studio_theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace lumivare {

namespace {

constexpr qreal kBorder = 3;
constexpr qreal kRadius = 8;
constexpr qreal kNameGap = 6;

} // namespace

StyleLookTile::StyleLookTile(QString id, QString name, ThumbnailCache &small, QWidget *parent)
    : QAbstractButton(parent), id_(std::move(id)), name_(std::move(name)), small_(small)
{
    setObjectName(QStringLiteral("kiosk-look-") + (id_.isEmpty() ? QStringLiteral("original") : id_));
    setCursor(Qt::PointingHandCursor);
    setText(name_);
}

// Path and look id together form the key, so a change of either makes setPhoto hand the thumbnail
// new inputs, while a repeated call with the same pair leaves it alone.
QString StyleLookTile::renderKey(const QString &path, const QString &id)
{
    return QStringLiteral("kiosk-look:") + path + QLatin1Char(':') + id;
}

void StyleLookTile::setPhoto(const Photo *photo, const Adjustments &withLook)
{
    if (!photo) {
        delete thumbnail_;
        thumbnail_ = nullptr;
        update();
        return;
    }
    const QString key = renderKey(photo->path, id_);
    if (!thumbnail_) {
        thumbnail_ = new KioskRenderedPhoto(*photo, small_, key, withLook, KioskFit::cover, this);
        // The thumbnail lies over the inside of the square and would otherwise take the presses
        // meant for the button.
        thumbnail_->setAttribute(Qt::WA_TransparentForMouseEvents);
        thumbnail_->setGeometry(square().adjusted(kBorder + 1, kBorder + 1, -kBorder - 1, -kBorder - 1).toRect());
        thumbnail_->show();
    } else if (thumbnail_->renderKey() != key) {
        thumbnail_->setInputs(*photo, key, withLook, KioskFit::cover);
    }
}

void StyleLookTile::setChosen(bool chosen)
{
    if (chosen == chosen_)
        return;
    chosen_ = chosen;
    update();
}

void StyleLookTile::setName(const QString &name)
{
    if (name == name_)
        return;
    name_ = name;
    setText(name_);
    update();
}

QRectF StyleLookTile::square() const
{
    // A tile of 148 by 200 gives a square of 148, which leaves 52 pixels below it for the gap and
    // the name.
    const qreal side = std::min<qreal>(width(), height());
    return {0, 0, side, side};
}

QFont StyleLookTile::nameFont() const
{
    ui::TextStyle style = ui::StudioTheme::find(this) ? KioskType::small(this) : ui::TextStyle{};
    style.size = 14;
    style.weight = chosen_ ? 700 : 400;
    return style.font();
}

void StyleLookTile::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    if (thumbnail_)
        thumbnail_->setGeometry(square().adjusted(kBorder + 1, kBorder + 1, -kBorder - 1, -kBorder - 1).toRect());
}

void StyleLookTile::paintEvent(QPaintEvent *)
{
    const ui::StudioColors &c = ui::StudioTheme::colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = square();
    const QRectF inner = box.adjusted(kBorder + 1, kBorder + 1, -kBorder - 1, -kBorder - 1);
    if (!thumbnail_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.panel);
        painter.drawRoundedRect(inner, kRadius - kBorder, kRadius - kBorder);
    }
    if (chosen_) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(c.accent, kBorder));
        // A pen paints half its width on either side of the path, so moving in by 1.5 keeps the 3
        // pixel border inside the square. The picture starts at 4, one pixel further in.
        painter.drawRoundedRect(box.adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2), kRadius, kRadius);
    }
    const QFont font = nameFont();
    painter.setFont(font);
    painter.setPen(chosen_ ? c.text : c.textMuted);
    const QRectF line(0, box.bottom() + kNameGap, width(), height() - box.bottom() - kNameGap);
    // The extra half pixel keeps a name that just fits from being cut through rounding.
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop,
                     QFontMetricsF(font).elidedText(name_, Qt::ElideRight, line.width() + 0.5));
}

} // namespace lumivare
