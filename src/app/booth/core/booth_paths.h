#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace lumivare {

// The absolute, cleaned form of a path, by which session folders are compared.
inline QString normalPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

inline bool samePath(const QString &a, const QString &b)
{
    return normalPath(a) == normalPath(b);
}

} // namespace lumivare
