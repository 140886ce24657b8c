#include "base/free_name.h"

#include "base/errors.h"

#include <QDir>

namespace lumivare {

namespace {

// Past this many taken names something else is wrong with the folder.
constexpr int kMaxNumberedNames = 100000;

} // namespace

QString claimFreeName(const QString &folder, const QString &stem, const QString &extension,
                      const std::function<bool(const QString &path)> &claim)
{
    const QDir dir(folder);
    for (int n = 0; n <= kMaxNumberedNames; ++n) {
        const QString candidate =
            dir.filePath(n == 0 ? stem + extension : stem + QLatin1Char('-') + QString::number(n) + extension);
        if (claim(candidate))
            return candidate;
    }
    throw FileSystemError(QStringLiteral("No free name for %1 in %2").arg(stem + extension, folder));
}

} // namespace lumivare
