/*
 * Builds a slot-frame print in layers: white paper, photos in their slots, the frame image, then
 * the caption. The painter is scaled once, so drawing uses frame pixels, while the decoders get
 * output pixels to keep full sharpness. The asynchronous entry runs the same rendering on a worker
 * and encodes the result there. Photos must be drawn before the frame, whose opaque parts hide
 * their edges.
 */
#include "booth/frames/compose_slot_frame.h"

#include "base/errors.h"
#include "base/off_thread.h"
#include "booth/core/argument_error.h"
#include "booth/core/cell_framing.h"
#include "booth/core/print_images.h"
#include "booth/frames/frame_image_pixels.h"
#include "l10n/tr.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lumivare {

namespace {

constexpr double kLongSide = 3600;

[[noreturn]] void noPhotos()
{
    throw ArgumentError(QStringLiteral("imagePaths"), l10n::tr(QStringLiteral("No photos")));
}

[[noreturn]] void renderFailed()
{
    throw StateError(l10n::tr(QStringLiteral("Could not render the print")));
}

// The painter already carries the scale; here it only chooses how many pixels to decode.
void drawPhoto(QPainter &painter, const QString &path, const QRectF &slot, const std::optional<SlotTilt> &tilt,
               double scale)
{
    if (!tilt) {
        const QImage photo = decodeCovering(path, slot.size() * scale);
        painter.drawImage(slot, photo, CellFraming{}.crop(photo.width(), photo.height(), slot.size()));
        return;
    }
    const QSizeF size(tilt->tiltW, tilt->tiltH);
    const QImage photo = decodeCovering(path, size * scale);
    painter.save();
    // The origin moves to the slot's centre before the rotation, so the photo turns about that
    // point. The box drawn is the tilt's own size, not the slot rectangle, which serves just for
    // its centre.
    painter.translate(slot.center());
    painter.rotate(tilt->tilt);
    painter.drawImage(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), photo,
                      CellFraming{}.crop(photo.width(), photo.height(), size));
    painter.restore();
}

void drawFrame(QPainter &painter, const SlotFramePrint &print, QSize output, double scale)
{
    const QRectF page(0, 0, print.width, print.height);
    // Decoding at exactly the output size lets the slot test below use the same scale as the
    // drawing.
    const QImage frame = decode(print.framePath, output.width(), output.height());
    // The slots the frame image itself covers: the photo shows there instead of the frame.
    const QList<int> covered = coveredSlots(frame, print.slotRects, scale);
    painter.save();
    if (!covered.isEmpty()) {
        QPainterPath clip;
        // A point inside a covered slot lies in two rectangles, the page and the slot, and counts
        // as outside; the frame is left out there and the photo stays visible.
        clip.setFillRule(Qt::OddEvenFill);
        clip.addRect(page);
        for (const int index : covered)
            clip.addRect(print.slotRects[index]);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setClipPath(clip);
    }
    painter.drawImage(page, frame);
    // Removes the clip and brings back antialiasing before the caption is painted.
    painter.restore();
}

} // namespace

SlotFramePrint SlotFramePrint::of(const SlotFrame &frame, QStringList imagePaths, std::optional<FrameText> text)
{
    return SlotFramePrint{frame.path.value_or(QString()), frame.width,    frame.height, frame.slotRects, frame.tilts,
                          std::move(imagePaths),          std::move(text)};
}

double slotFrameScale(int width, int height)
{
    const int longSide = std::max(width, height);
    // A 1200 × 1800 frame gets 3600 / 1800 = 2 and prints at 2400 × 3600; one with a long side of
    // 6000 stays at 1.
    return longSide > 0 ? std::max(1.0, kLongSide / longSide) : 1.0;
}

QImage renderSlotFrame(const SlotFramePrint &print)
{
    if (print.imagePaths.isEmpty())
        noPhotos();
    if (print.width <= 0 || print.height <= 0)
        renderFailed();
    const double scale = slotFrameScale(print.width, print.height);
    const QSize output(int(std::lround(print.width * scale)), int(std::lround(print.height * scale)));
    QImage image(output, QImage::Format_RGB32);
    // A QImage is null when its memory cannot be allocated.
    if (image.isNull())
        renderFailed();
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    for (qsizetype i = 0; i < print.slotRects.size(); ++i) {
        const std::optional<SlotTilt> tilt = i < print.tilts.size() ? print.tilts[i] : std::nullopt;
        // Three photos in five slots are used as 0, 1, 2, 0, 1. The empty list was refused above,
        // so the remainder never divides by zero.
        drawPhoto(painter, print.imagePaths[i % print.imagePaths.size()], print.slotRects[i], tilt, scale);
    }
    drawFrame(painter, print, output, scale);
    if (print.text)
        print.text->paint(painter, print.slotRects, QSizeF(print.width, print.height));
    // The painter must let go of the image before it is handed out.
    painter.end();
    return image;
}

QCoro::Task<QByteArray> composeSlotFrame(SlotFramePrint print)
{
    // Refuses an empty list before any work goes to a worker; the renderer checks again for those
    // who call it directly.
    if (print.imagePaths.isEmpty())
        noPhotos();
    // The lambda owns a copy of the print, so the worker does not depend on this coroutine's
    // variables.
    auto work = runOffThread([print]() { return encodeJpeg(renderSlotFrame(print)); });
    QByteArray bytes = co_await work;
    co_return bytes;
}

} // namespace lumivare
