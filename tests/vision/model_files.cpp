#include "model_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace lumivare::testing {

namespace {

QString sharedFolder(const char *name)
{
    const QString source = qEnvironmentVariable("LUMIVARE_SOURCE_DIR");
    if (source.isEmpty())
        return {};
    const QString folder = QDir::cleanPath(source + "/../shared/" + name);
    return QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

QString sharedModelsFolder()
{
    return sharedFolder("models");
}

QString sharedTestDataFile(const QString &name)
{
    const QString folder = sharedFolder("testdata");
    if (folder.isEmpty() || !QFileInfo(folder + "/" + name).isFile())
        return {};
    return folder + "/" + name;
}

bool copySharedModel(const char *sharedName, const QString &folder, const char *appName)
{
    const QString shared = sharedModelsFolder();
    if (shared.isEmpty())
        return false;
    return QFile::copy(shared + "/" + sharedName, folder + "/" + appName);
}

QString buildSelfieStandin(const QString &path, bool raw)
{
    const QString script = qEnvironmentVariable("LUMIVARE_SOURCE_DIR") + "/tests/vision/make_selfie_standin.py";
    QStringList arguments{script, path};
    if (raw)
        arguments << "--raw";
    QProcess python;
    // Debian's own interpreter: its python3-onnx is the one scripts/setup installs.
    python.start("/usr/bin/python3", arguments);
    if (!python.waitForFinished(60000))
        return "the stand-in script did not finish: " + python.errorString();
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return "the stand-in script failed: " + QString::fromLocal8Bit(python.readAllStandardError());
    return QFileInfo(path).isFile() ? QString() : "the stand-in script wrote no file";
}

} // namespace lumivare::testing
