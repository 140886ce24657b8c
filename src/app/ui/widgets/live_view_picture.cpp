/*
 * Decodes one frame from a buffer of JPEG bytes into an upright RGB32 image, and fits shapes into
 * rectangles. The header is read first, because the fitted size decides how large the decode has
 * to be. No state is kept between calls.
 */
#include "ui/widgets/live_view_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>

#include <algorithm>

namespace lumivare::ui {

namespace {

QSize turned(QSize size, int quarterTurns)
{
    return quarterTurns % 2 == 1 ? size.transposed() : size;
}

} // namespace

QSize liveViewFrameSize(const QByteArray &jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.size(); // the header only
}

LiveViewPicture decodeLiveViewFrame(const QByteArray &jpeg, const LiveViewDecodeRequest &request)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize frame = reader.size();
    if (!frame.isValid())
        return {};
    // Brings negative turns into 0..3 too: -1 % 4 is -1, plus 4 is 3.
    const int turns = ((request.quarterTurns % 4) + 4) % 4;
    const QSize whole = turned(frame, turns);
    const QSize fitted = fitInside(QSizeF(whole), QRect(QPoint(), request.room)).size();
    // A 1920 x 1080 frame in a 960 x 600 room fits as 960 x 540 and is scaled; in a 1000 x 600
    // room it is read whole. The reader scales before the turn, so odd turns swap the sides back.
    if (!fitted.isEmpty() && fitted.width() * 2 <= whole.width() && fitted.height() * 2 <= whole.height())
        reader.setScaledSize(turned(fitted, turns));

    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (turns != 0)
        image = image.transformed(QTransform().rotate(90.0 * turns));
    if (image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_RGB32);
    return {std::move(image), whole};
}

QRect fitInside(const QSizeF &content, const QRect &area)
{
    if (content.isEmpty() || area.isEmpty())
        return {};
    const qreal scale = std::min(area.width() / content.width(), area.height() / content.height());
    const qreal width = content.width() * scale;
    const qreal height = content.height() * scale;
    const qreal left = area.left() + (area.width() - width) / 2;
    const qreal top = area.top() + (area.height() - height) / 2;
    // Rounded edges, not rounded sizes: two fits of the same shape always cover the same pixels.
    const int x0 = qRound(left), y0 = qRound(top);
    // The corner is inclusive, hence the -1: 3:2 content in a 100 x 100 area at 0, 0 covers rows
    // 17 to 82.
    return QRect(QPoint(x0, y0), QPoint(qRound(left + width) - 1, qRound(top + height) - 1));
}

} // namespace lumivare::ui
