#pragma once
// Reading the PDFs of print tests with poppler's pdfinfo and pdftoppm, and making test images.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace lumivare::testing {

// The page sizes of a PDF in points, one per page; none when pdfinfo cannot read it.
std::optional<std::vector<QSizeF>> pdfPageSizes(const QString &pdfPath);

// One page (from 1) rendered at the given resolution; a null image on failure.
QImage renderPdfPage(const QString &pdfPath, int page, int dpi = 36);

enum class Tone { red, blue, white, other };
const char *toneName(Tone tone);

// The tone at a point given as fractions of the image's width and height.
Tone toneAt(const QImage &image, double fx, double fy);

// Image files of two halves: red then blue, side by side (left | right) or stacked (top / bottom).
enum class Halves { leftRight, topBottom };
QByteArray twoToneImage(QSize size, Halves halves, const char *format = "PNG");

// JPEG bytes with an EXIF orientation tag (1..8) put in front of the image data.
QByteArray withExifOrientation(const QByteArray &jpeg, int orientation);

bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace lumivare::testing
