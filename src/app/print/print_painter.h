#pragma once

#include "print/print_size.h"

#include <QByteArray>
#include <QImage>
#include <QPageLayout>

class QPagedPaintDevice;

namespace lumivare {

// The pages of a print job: max(copies, 1) identical pages of the image on paper of `size`.
// Both run in a worker thread for full-size photos and throw PrintFault.

// Paints on a device whose page format is already set (a PDF writer, or a printer in full-page
// mode): coordinates are the size's points from the paper's top-left corner.
void paintPrintPages(QPagedPaintDevice &device, const QImage &image, PrintSize size, int copies);

// The same pages as a PDF document on pages of the given format.
QByteArray writePrintPdf(const QImage &image, PrintSize size, const QPageLayout &format, int copies);

} // namespace lumivare
