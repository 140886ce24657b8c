/*
 * Works out the program's folders from the XDG variables, falling back to places below the home
 * folder when a variable is unset or relative. Asking for the log file or the looks folder's path
 * does not create that file or folder, while the support and cache folders are made on request.
 */
#include "base/paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace lumivare::paths {

namespace {

QString xdgFolder(const char *variable, const QString &fallbackBelowHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    return QDir::homePath() + "/" + fallbackBelowHome;
}

} // namespace

QString logFile()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) {
        // QDir::homePath() would answer the root folder when HOME is unset.
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty())
            return {};
        state = home + "/.local/state";
    }
    return state + "/Lumivare/Lumivare.log";
}

QString appSupport()
{
    const QString path = xdgFolder("XDG_DATA_HOME", ".local/share") + "/Lumivare";
    QDir().mkpath(path);
    return path;
}

QString looksFolder()
{
    return appSupport() + QStringLiteral("/looks");
}

bool makePrivateFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        return false;
    // Set on a folder that already exists too, so looser permissions are narrowed to the owner.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString privateCache(const QString &name)
{
    const QString root = xdgFolder("XDG_CACHE_HOME", ".cache") + "/Lumivare";
    // Done before the subfolder, as makePrivateFolder() restricts only the last folder of a path.
    makePrivateFolder(root);
    const QString path = name.isEmpty() ? root : root + "/" + name;
    makePrivateFolder(path);
    return path;
}

} // namespace lumivare::paths
