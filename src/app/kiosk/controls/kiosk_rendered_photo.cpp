/*
 * Shows the camera's file at once and replaces it with the edited rendering when the cache
 * delivers one. The first show starts the request, so a tile that is never shown asks for nothing;
 * after that, new inputs start their own. An answer is used only while its render key is still the
 * current one.
 */
#include "kiosk/controls/kiosk_rendered_photo.h"

#include "engine/thumbnails/thumbnail_cache.h"
#include "kiosk/controls/kiosk_photo.h"
#include "library/photo.h"

#include <QPainter>

#include <QCoro/QCoroFuture>

namespace lumivare {

KioskRenderedPhoto::KioskRenderedPhoto(const Photo &photo, ThumbnailCache &cache, QString renderKey,
                                       Adjustments adjustments, KioskFit fit, QWidget *parent)
    : QWidget(parent), cache_(&cache), path_(photo.path), renderKey_(std::move(renderKey)),
      adjustments_(std::move(adjustments)), fit_(fit), cameraFile_(new KioskPhoto(photo, fit, kCameraFileWidth, this))
{
    setObjectName(QStringLiteral("kiosk-rendered-photo"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void KioskRenderedPhoto::setInputs(const Photo &photo, QString renderKey, Adjustments adjustments, KioskFit fit)
{
    // New adjustments alone do not ask for a rendering: the render key has to change with them.
    // The old picture stays until the new one is ready.
    const bool again = photo.path != path_ || renderKey != renderKey_;
    path_ = photo.path;
    renderKey_ = std::move(renderKey);
    adjustments_ = std::move(adjustments);
    fit_ = fit;
    if (cameraFile_) {
        cameraFile_->setPhoto(photo);
        cameraFile_->setFit(fit);
    }
    update();
    // Before the first show the inputs are only stored, and showEvent then loads the latest ones.
    if (again && shownOnce_)
        load();
}

void KioskRenderedPhoto::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    load();
}

void KioskRenderedPhoto::load()
{
    if (!cache_)
        return;
    QFuture<QByteArray> answer = cache_->get(path_, renderKey_, adjustments_);
    [](QPointer<KioskRenderedPhoto> self, QString key, QFuture<QByteArray> pending) -> QCoro::Task<> {
        QByteArray bytes;
        try {
            bytes = co_await pending;
        } catch (...) {
            // A failed rendering leaves what the tile shows.
            co_return;
        }
        // Checked after each wait, since the widget may be gone or have been given another key
        // meanwhile. Empty bytes, like a picture that cannot be decoded, leave the tile as it is.
        if (!self || self->renderKey_ != key || bytes.isEmpty())
            co_return;
        auto decoding = decodeBytes(bytes);
        QImage image = co_await decoding;
        if (self && self->renderKey_ == key && !image.isNull())
            self->take(key, std::move(bytes), std::move(image));
    }(this, renderKey_, std::move(answer));
}

void KioskRenderedPhoto::take(const QString &key, QByteArray bytes, QImage image)
{
    rendering_ = std::move(bytes);
    shownKey_ = key;
    image_ = std::move(image);
    if (cameraFile_) {
        cameraFile_->deleteLater();
        // Deletion waits for the event loop, and until then a visible child would still cover the
        // rendering painted here. The pointer is cleared so that later inputs and resizes skip it.
        cameraFile_->hide();
        cameraFile_ = nullptr;
    }
    update();
    emit rendered();
}

void KioskRenderedPhoto::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (cameraFile_)
        cameraFile_->setGeometry(rect());
}

void KioskRenderedPhoto::paintEvent(QPaintEvent *)
{
    // Until a rendering arrives, the camera file's child widget does the painting.
    if (image_.isNull())
        return;
    QPainter painter(this);
    drawFitted(painter, image_, QRectF(rect()), fit_);
}

} // namespace lumivare
