#pragma once
// Pictures of the kiosk controls: decoded off the UI thread at the size they are shown, and
// placed in their boxes.

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <QCoro/QCoroTask>

class QPainter;

namespace lumivare {

// How an image fills its box.
enum class KioskFit {
    cover,     // fills the box, cut at the sides that stick out, centred
    contain,   // whole inside the box, centred
    fill,      // stretched to the box
    scaleDown, // as contain, never enlarged
};

// The image's rectangle in the box under the fit (it may stick out of the box for cover).
QRectF fittedRect(const QSizeF &image, const QRectF &box, KioskFit fit);
// Draws the image in the box under the fit, cut to the box; mirrored turns it left to right
// about the box's centre.
void drawFitted(QPainter &painter, const QImage &image, const QRectF &box, KioskFit fit, bool mirrored = false);

// The file (or ":/" resource) decoded off the UI thread: at `width` pixels wide keeping its shape
// when width > 0, else scaled to `box` (either side 0 is free); a null image when it cannot be
// read. The camera's orientation tag is applied.
QCoro::Task<QImage> decodeAtWidth(QString path, int width);
QCoro::Task<QImage> decodeInto(QString path, QSize box);
// Encoded bytes (a JPEG rendering, a downloaded PNG) decoded off the UI thread.
QCoro::Task<QImage> decodeBytes(QByteArray bytes);
// A picture of the program's resources, decoded once per process and size.
QCoro::Task<QImage> decodeResource(QString resource, QSize box);

} // namespace lumivare
