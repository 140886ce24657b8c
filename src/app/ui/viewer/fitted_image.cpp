/*
 * Keeps one image and paints it where fitImage() places it, letting the mouse through to what lies
 * below.
 */
#include "ui/viewer/fitted_image.h"

#include "ui/viewer/fit_image.h"

#include <QPainter>

namespace lumivare::ui {

FittedImage::FittedImage(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FittedImage::setImage(const QImage &image)
{
    // Unmodified copies of a QImage share this key, so no pixels are compared.
    if (image_.cacheKey() == image.cacheKey())
        return;
    image_ = image;
    update();
}

void FittedImage::paintEvent(QPaintEvent *)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fitImage(image_.size(), size()), image_);
}

} // namespace lumivare::ui
