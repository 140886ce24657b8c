#include "ui/home/cover_picture.h"

#include "base/off_thread.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace lumivare::ui {

QImage readScaledImage(const QString &path, int width)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && full.width() > 0 && width > 0) {
        // The reader's size is before the EXIF turn: a quarter turn swaps the sides.
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        const QSize upright = turned ? full.transposed() : full;
        const int target = qMin(width, upright.width());
        QSize scaled(target, qMax(1, qRound(double(upright.height()) * target / upright.width())));
        reader.setScaledSize(turned ? scaled.transposed() : scaled);
    }
    QImage image = reader.read();
    if (!image.isNull() && width > 0 && image.width() > width)
        image = image.scaledToWidth(width, Qt::SmoothTransformation);
    return image;
}

CoverPicture::CoverPicture(int decodeWidth, qreal radius, QWidget *parent)
    : QWidget(parent), decodeWidth_(decodeWidth), radius_(radius)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CoverPicture::setSource(const QString &path, qint64 revision)
{
    if (path == path_ && revision == revision_)
        return;
    path_ = path;
    revision_ = revision;
    decode();
}

QCoro::Task<> CoverPicture::decode()
{
    const QPointer<CoverPicture> self(this);
    const QString path = path_;
    const qint64 revision = revision_;
    ++pending_;
    const int width = decodeWidth_;
    // A named lambda and task: g++ 12 destroys a temporary inside a co_await expression twice.
    auto work = [path, width] { return readScaledImage(path, width); };
    QCoro::Task<QImage> decoding = runOffThread(std::move(work));
    QImage image = co_await std::move(decoding);
    if (!self)
        co_return;
    --pending_;
    // A later source has been asked for meanwhile: its own decode brings its picture.
    if (path != path_ || revision != revision_)
        co_return;
    image_ = std::move(image);
    update();
    emit decoded();
}

void CoverPicture::paintEvent(QPaintEvent *)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.setClipPath(clip);
    // Cover: scaled to fill, the overflow cut evenly on both sides.
    const QSizeF box = size();
    const QSizeF picture = image_.size();
    const qreal scale = qMax(box.width() / picture.width(), box.height() / picture.height());
    const QSizeF shown(box.width() / scale, box.height() / scale);
    const QRectF source((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2, shown.width(),
                        shown.height());
    painter.drawImage(QRectF(rect()), image_, source);
}

} // namespace lumivare::ui
