#pragma once

#include "print/print_size.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace lumivare {

// Reading the image of a print job; both run in a worker thread and throw PrintFault.

// The file's bytes; a JPEG that stops short of its end is refused as damaged.
QByteArray readPrintFile(const QString &path);

// The longest image side worth keeping for the paper: 600 pixels per inch of the page's longer
// side. Paper shows no more, and a 100-megapixel photo decoded in full would exceed Qt's image
// allocation limit.
int printPixelLimit(PrintSize size);

// The image of JPEG, PNG or other bytes Qt can read, turned upright by its EXIF orientation (so
// its width and height are the displayed ones) and scaled down, keeping its proportions, when its
// longer side exceeds maxLongerSide.
QImage decodePrintImage(const QByteArray &bytes, int maxLongerSide);

} // namespace lumivare
