/*
 * Shows a photo file that is decoded in the background, keeping the last result on screen until
 * the next one arrives. Each load takes a new generation number, and only the answer carrying the
 * current number is shown and announced.
 */
#include "kiosk/controls/kiosk_photo.h"

#include "library/photo.h"
#include "ui/theme/studio_theme.h"

#include <QPainter>
#include <QPointer>

namespace lumivare {

KioskPhoto::KioskPhoto(const Photo &photo, KioskFit fit, int decodeWidth, QWidget *parent)
    : QWidget(parent), path_(photo.path), mirrored_(photo.adjustments.flipHorizontal), fit_(fit),
      decodeWidth_(decodeWidth)
{
    setObjectName(QStringLiteral("kiosk-photo"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    load();
}

void KioskPhoto::setPhoto(const Photo &photo)
{
    // The flip is applied while painting, so it needs a repaint but no new decode.
    if (photo.adjustments.flipHorizontal != mirrored_) {
        mirrored_ = photo.adjustments.flipHorizontal;
        update();
    }
    if (photo.path == path_)
        return;
    path_ = photo.path;
    load();
}

void KioskPhoto::setFit(KioskFit fit)
{
    if (fit == fit_)
        return;
    fit_ = fit;
    update();
}

void KioskPhoto::load()
{
    const quint64 generation = ++generation_;
    loading_ = true;
    // The lambda captures nothing: its parameters are copied into the coroutine and outlive this
    // call, which captures would not. The QPointer turns null if the widget is destroyed during
    // the decode.
    [](QPointer<KioskPhoto> self, QString path, int width, quint64 asked) -> QCoro::Task<> {
        auto decoding = decodeAtWidth(path, width);
        QImage image = co_await decoding;
        if (self)
            self->take(asked, std::move(image));
    }(this, path_, decodeWidth_, generation);
}

void KioskPhoto::take(quint64 generation, QImage image)
{
    // An answer for a file that was replaced meanwhile is dropped.
    if (generation != generation_)
        return;
    loading_ = false;
    unreadable_ = image.isNull();
    if (!unreadable_)
        image_ = std::move(image);
    else
        image_ = QImage();
    update();
    emit loaded();
}

void KioskPhoto::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (unreadable_) {
        painter.fillRect(rect(), ui::StudioTheme::colors(this).line);
        return;
    }
    drawFitted(painter, image_, QRectF(rect()), fit_, mirrored_);
}

} // namespace lumivare
