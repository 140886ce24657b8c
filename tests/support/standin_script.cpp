/*
 * Runs one Python script to its end and turns the outcome into a text, checking in order that it
 * finished, that it succeeded and that the output file exists.
 */
#include "support/standin_script.h"

#include <QFileInfo>
#include <QProcess>

namespace lumivare::testing {

QString runStandinScript(const QString &script, const QStringList &arguments, const QString &output)
{
    QStringList all{qEnvironmentVariable("LUMIVARE_SOURCE_DIR") + "/" + script};
    all << arguments;
    QProcess python;
    // Debian's own interpreter: its python3-onnx is the one scripts/setup installs.
    python.start("/usr/bin/python3", all);
    // False also when the interpreter could not be started, so errorString() tells that apart from
    // the 60 second limit.
    if (!python.waitForFinished(60000))
        return "the stand-in script did not finish: " + python.errorString();
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return "the stand-in script failed: " + QString::fromLocal8Bit(python.readAllStandardError());
    return QFileInfo(output).isFile() ? QString() : "the stand-in script wrote no file";
}

} // namespace lumivare::testing
