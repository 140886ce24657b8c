#include "cloud/installer/swap_script.h"

#include <QProcess>

namespace lumivare {

QString swapScript()
{
    // Waits for the program to end, keeps the running version until the new one is in place,
    // moves it back when either move fails, then starts whatever version is in place.
    return QStringLiteral("pid=$1; folder=$2; old=$3; staging=$4; executable=$5\n"
                          "while kill -0 \"$pid\" 2>/dev/null; do sleep 0.3; done\n"
                          "rm -rf -- \"$old\"\n"
                          "if mv -- \"$folder\" \"$old\" && mv -- \"$staging\" \"$folder\"; then\n"
                          "  rm -rf -- \"$old\"\n"
                          "else\n"
                          "  [ -d \"$old\" ] && [ ! -e \"$folder\" ] && mv -- \"$old\" \"$folder\"\n"
                          "fi\n"
                          "cd / && exec \"$executable\" </dev/null >/dev/null 2>&1\n");
}

QStringList swapArguments(const SwapPlan &plan)
{
    return {QStringLiteral("-c"),
            swapScript(),
            QStringLiteral("lumivare-swap"),
            QString::number(plan.waitForPid),
            plan.folder,
            plan.oldCopy,
            plan.staging,
            plan.executable};
}

bool startSwap(const SwapPlan &plan)
{
    QProcess process;
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments(swapArguments(plan));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setWorkingDirectory(QStringLiteral("/"));
    return process.startDetached();
}

} // namespace lumivare
