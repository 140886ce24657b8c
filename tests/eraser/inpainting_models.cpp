#include "inpainting_models.h"

#include "vision/ai_models.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace lumivare::testing {

QString sharedFile(const QString &folder, const QString &name)
{
    const QString source = qEnvironmentVariable("LUMIVARE_SOURCE_DIR");
    if (source.isEmpty())
        return {};
    const QString path = QDir::cleanPath(source + "/../shared/" + folder + "/" + name);
    return QFileInfo(path).isFile() ? path : QString();
}

bool copyRealInpainter(const QString &modelsFolder)
{
    const QString shared = sharedFile("models", "migan_512_opencv46.onnx");
    return !shared.isEmpty() && QFile::copy(shared, modelsFolder + "/" + kInpaintingModelFile);
}

QString buildInpainterStandin(const QString &modelsFolder, bool small)
{
    const QString script = qEnvironmentVariable("LUMIVARE_SOURCE_DIR") + "/tests/eraser/make_migan_standin.py";
    const QString output = modelsFolder + "/" + kInpaintingModelFile;
    QStringList arguments{script, output};
    if (small)
        arguments << "--small";
    QProcess python;
    // Debian's own interpreter: its python3-onnx is the one scripts/setup installs.
    python.start("/usr/bin/python3", arguments);
    if (!python.waitForFinished(60000))
        return "the stand-in script did not finish: " + python.errorString();
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return "the stand-in script failed: " + QString::fromLocal8Bit(python.readAllStandardError());
    return QFileInfo(output).isFile() ? QString() : "the stand-in script wrote no file";
}

} // namespace lumivare::testing
