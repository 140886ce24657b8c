#pragma once
// Reading photos and overlays for print pages, and encoding a finished page. Safe on any thread;
// a file that cannot be read or decoded throws FileSystemError with the codec's reason.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace lumivare {

inline constexpr int kPrintJpegQuality = 97;

// The pixel size from the file's header (EXIF orientation applied), without decoding pixels.
QSize imageSize(const QString &path);
// Decoded at the smallest proportional size that still covers the target, never above the
// file's own size: a smaller photo is scaled up by the drawing, not by the decoder.
QImage decodeCovering(const QString &path, QSizeF target);
// Decoded at exactly width x height pixels (stretched when the aspect differs).
QImage decode(const QString &path, int width, int height);
// JPEG at print quality; StateError "Could not encode the strip" when the encoder fails.
QByteArray encodeJpeg(const QImage &page);

} // namespace lumivare
