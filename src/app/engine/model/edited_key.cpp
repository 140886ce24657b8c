/*
 * Joins only the last path component and the text's hash, so moving a photo to another folder
 * keeps its key.
 */
#include "engine/model/edited_key.h"

#include "engine/model/fnv_hash.h"

#include <QFileInfo>

namespace lumivare {

QString editedKey(const QString &photoPath, const QByteArray &adjustmentsJsonText)
{
    return QStringLiteral("e:") + QFileInfo(photoPath).fileName() + QLatin1Char('|') +
           QString::number(fnv1a32(adjustmentsJsonText), 16);
}

} // namespace lumivare
