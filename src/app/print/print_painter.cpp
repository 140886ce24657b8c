/*
 * Paints one image onto the pages of a paged device, or collects those pages as a PDF in memory.
 * writePrintPdf() sets the page format and then uses paintPrintPages(), which computes the cells
 * once and repaints them on each page, so the copies are alike. A device that refuses to start,
 * add a page or finish ends the call with PrintFault.
 */
#include "print/print_painter.h"

#include "print/print_fault.h"
#include "print/print_layout.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace lumivare {

namespace {

void paintPlacement(QPainter &painter, const QImage &image, const PrintPlacement &placement)
{
    painter.save();
    painter.setClipRect(placement.cell);
    painter.translate(placement.cell.center());
    // Painter coordinates point down: a negative angle turns counter-clockwise on paper.
    if (placement.turned)
        painter.rotate(-90);
    // The origin is now the cell's centre. A 3000 x 2000 image on in4x6 is turned and drawn 432 x
    // 288 from (-216, -144), and the rotation makes it fill the 288 x 432 cell.
    const QSizeF drawn = placement.drawnSize;
    painter.drawImage(QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn), image);
    painter.restore();
}

} // namespace

void paintPrintPages(QPagedPaintDevice &device, const QImage &image, PrintSize size, int copies)
{
    const std::vector<PrintPlacement> cells = layoutPage(image.size(), size);
    QPainter painter;
    if (!painter.begin(&device))
        throw PrintFault(PrintFault::Kind::documentFailed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // One unit becomes one point: at 600 dpi the factor is 8.33, so 288 points span 2400 dots.
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    const int pages = std::max(copies, 1);
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !device.newPage())
            throw PrintFault(PrintFault::Kind::documentFailed);
        for (const PrintPlacement &placement : cells)
            paintPlacement(painter, image, placement);
    }
    if (!painter.end())
        throw PrintFault(PrintFault::Kind::documentFailed);
}

QByteArray writePrintPdf(const QImage &image, PrintSize size, const QPageLayout &format, int copies)
{
    QByteArray bytes;
    {
        // Leaving the block destroys the writer before its buffer, and both before `bytes` is
        // read.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator("Lumivare");
        if (!writer.setPageLayout(format))
            throw PrintFault(PrintFault::Kind::documentFailed);
        paintPrintPages(writer, image, size, copies);
    }
    if (bytes.isEmpty())
        throw PrintFault(PrintFault::Kind::documentFailed);
    return bytes;
}

} // namespace lumivare
