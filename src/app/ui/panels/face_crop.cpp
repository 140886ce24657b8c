/*
 * Draws one face of a photo as a rounded square. placement() finds where the whole image must lie
 * for the face to fill the widget, and paintEvent() draws it there, clipped; until setImage()
 * brings an image, only the surface shows.
 */
#include "ui/panels/face_crop.h"

#include "ui/theme/studio_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lumivare::ui {

FaceCrop::FaceCrop(FractionRect face, double aspect, int side, QWidget *parent)
    : QWidget(parent), face_(face), aspect_(aspect > 0 ? aspect : 1.0)
{
    setObjectName(QStringLiteral("face-crop"));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRectF FaceCrop::placement(const FractionRect &face, double aspect, double side)
{
    // With the image height as the unit.
    const double s = std::max(face.w * aspect, face.h);
    // A face without size would divide by zero below, so the image is fitted by its height
    // instead.
    if (s <= 0)
        return {0, 0, side * aspect, side};
    // For a face at 0.4, 0.3 of size 0.2 by 0.2, with aspect 1.5 and side 48, s is 0.3 and k about
    // 106.7. The image then lies at -56, -18.7, is 160 wide, and the face covers 32 of the 48
    // pixels.
    const double k = side / (1.5 * s);
    const double left = ((face.x + face.w / 2) * aspect - 0.75 * s) * k;
    const double top = (face.y + face.h / 2 - 0.75 * s) * k;
    return {-left, -top, aspect * k, k};
}

void FaceCrop::setImage(const QImage &image)
{
    image_ = image;
    update();
}

void FaceCrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 4, 4);
    painter.setClipPath(clip);
    if (const StudioThemeData *theme = StudioTheme::find(this))
        painter.fillRect(rect(), theme->colors.panel);
    if (!image_.isNull())
        painter.drawImage(placement(face_, aspect_, width()), image_);
}

} // namespace lumivare::ui
