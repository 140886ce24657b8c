#pragma once
// The photo frame files: the test that a PNG can frame a photo, and the program's own folder of
// imported frames.

#include <QByteArray>
#include <QString>

namespace lumivare::frame_file {

// A PNG whose colour type carries alpha (4 grey with alpha, 6 RGBA), or a palette PNG with a
// "tRNS" chunk within its first 4096 bytes.
bool isFramePng(const QByteArray &bytes);

// "frames" in the application-support folder (not created here).
QString framesFolder();

// True only when the file lies directly inside framesFolder(): a user's own folder that happens
// to be called "frames" is never ours.
bool isImportedFrame(const QString &path);

} // namespace lumivare::frame_file
