#pragma once
// Turns one imported file, a Lightroom preset or a ".cube" table, into the bytes of an own look
// file and the few Adjustments values that a look table cannot carry. Pure: runs on any thread.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lumivare {

struct LookConversion {
    QString name;
    QByteArray lookBytes; // an own look file (".qxlut")
    double grain = 0;
    double vignette = 0;
    double clarity = 0;
    QStringList ignored;
};

// A path ending in ".cube" (any letter case) is read as a .cube table named after the file;
// anything else as a Lightroom preset and baked. Throws LookFormatError or LightroomFormatError.
LookConversion convertLook(const QByteArray &bytes, const QString &path);

} // namespace lumivare
