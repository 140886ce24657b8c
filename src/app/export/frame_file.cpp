/*
 * Tells from the header bytes whether a PNG can frame a photo, and from resolved paths whether a
 * frame is the program's own copy.
 */
#include "export/frame_file.h"

#include "base/paths.h"

#include <QDir>
#include <QFileInfo>

namespace lumivare::frame_file {

bool isFramePng(const QByteArray &bytes)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() <= 32 || !bytes.startsWith(signature))
        return false;
    // Signature 8, chunk length 4, type 4, width 4 and height 4 put the bit depth at byte 24 and
    // the colour type at 25.
    switch (static_cast<unsigned char>(bytes.at(25))) {
    case 4:
    case 6:
        return true;
    case 3:
        return bytes.left(4096).contains("tRNS");
    default:
        return false;
    }
}

QString framesFolder()
{
    return QDir(paths::appSupport()).filePath(QStringLiteral("frames"));
}

bool isImportedFrame(const QString &path)
{
    const QString ours = QFileInfo(framesFolder()).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    // canonicalFilePath() is empty for a missing folder, and two empty paths must not match.
    return !ours.isEmpty() && parent == ours;
}

} // namespace lumivare::frame_file
