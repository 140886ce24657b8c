/*
 * Stacks one strip print from three layers: the paper colour painted by the widget itself, a slot
 * widget per layout cell above it, and the strip image on top. The constructor derives scale, size
 * and cell positions from the wanted height, then starts decoding the image. When the decode ends,
 * the image is stored, the top layer repainted and stripImageDone emitted, in that order.
 */
#include "kiosk/controls/strip_mock.h"

#include "kiosk/controls/kiosk_images.h"

#include <QPainter>
#include <QPointer>

#include <cmath>

namespace lumivare {

namespace {

QRect scaled(const QRectF &cell, qreal scale)
{
    return QRectF(cell.topLeft() * scale, cell.size() * scale).toAlignedRect();
}

} // namespace

StripMock::StripMock(StripLayout layout, BoothFrameStyle style, MockPhotoAt photoAt, qreal height, QWidget *parent)
    : QWidget(parent), layout_(layout == StripLayout::double2x6x4 ? StripLayout::strip2x6x4 : layout),
      style_(std::move(style))
{
    setObjectName(QStringLiteral("strip-mock"));
    const QSizeF pixels = pixelSize(layout_);
    scale_ = pixels.height() > 0 ? height / pixels.height() : 0;
    size_ = QSize(int(std::lround(pixels.width() * scale_)), int(std::lround(height)));
    setFixedSize(size_);

    const StripMetrics &m = metrics(layout_);
    const QList<QRectF> rects = cells(layout_);
    for (int i = 0; i < m.rows * m.cols && i < rects.size(); ++i) {
        QWidget *control = mockSlot(photoAt, i, *this);
        control->setGeometry(scaled(rects[i], scale_));
        slots_.append(control);
    }
    overlay_ = new MockImageLayer(image_, this);
    overlay_->setObjectName(QStringLiteral("strip-mock-image"));
    overlay_->setGeometry(rect());
    overlay_->raise();

    // The lambda captures nothing: a coroutine keeps its parameters in its own frame, while
    // captures would die with this temporary lambda. The QPointer turns null if the widget is
    // destroyed during the decode.
    [](QPointer<StripMock> self, QString resource, QSize box) -> QCoro::Task<> {
        auto decoding = decodeResource(resource, box);
        QImage image = co_await decoding;
        if (!self)
            co_return;
        self->image_ = std::move(image);
        self->overlay_->update();
        emit self->stripImageDone();
    }(this, QStringLiteral(":/") + style_.stripAsset(layout_), size_);
}

void StripMock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(style_.background));
}

} // namespace lumivare
