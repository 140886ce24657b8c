/*
 * Turns names below the shared folder into clean paths, with an empty string for what is not
 * there, so a caller has one value to test.
 */
#include "support/shared_files.h"

#include <QDir>
#include <QFileInfo>

namespace lumivare::testing {

QString sharedFolder(const QString &name)
{
    const QString source = qEnvironmentVariable("LUMIVARE_SOURCE_DIR");
    if (source.isEmpty())
        return {};
    // With the variable at /work/app and the name "photos", "/work/app/../shared/photos" is
    // cleaned to "/work/shared/photos".
    const QString folder = QDir::cleanPath(source + "/../shared/" + name);
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString sharedFile(const QString &folder, const QString &name)
{
    const QString found = sharedFolder(folder);
    if (found.isEmpty() || !QFileInfo(found + "/" + name).isFile())
        return {};
    return found + "/" + name;
}

} // namespace lumivare::testing
