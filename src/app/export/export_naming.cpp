/*
 * Builds the file names of exported copies from a prefix and counter or from the photo's own name,
 * and finds a spot for them in the folder.
 */
#include "export/export_naming.h"

#include "base/safe_name.h"

#include <QDir>
#include <QFileInfo>

namespace lumivare::export_naming {

QString sequenceName(const QString &prefix, qint64 number)
{
    QString safe = safeName(prefix);
    if (safe.isEmpty())
        safe = QStringLiteral("Session");
    return safe + QLatin1Char('_') + QString::number(number).rightJustified(4, QLatin1Char('0'));
}

QString freeJpegPath(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    QString candidate = dir.filePath(name + QStringLiteral(".jpg"));
    // The answer is free only at this moment, as nothing is created here; ExportService::render
    // asks again when the name gets taken.
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = dir.filePath(name + QLatin1Char('-') + QString::number(n) + QStringLiteral(".jpg"));
    return candidate;
}

QString baseName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place starts no extension: ".raw" stays whole, while "a.b.jpg" gives "a.b".
    return dot > 0 ? name.left(dot) : name;
}

QString extensionWithDot(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot) : QString();
}

} // namespace lumivare::export_naming
