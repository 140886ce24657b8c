#pragma once

#include <QString>
#include <QStringList>

namespace lumivare {

// What the detached swap needs; every path is absolute.
struct SwapPlan {
    qint64 waitForPid = 0; // the process that must end first (this one)
    QString folder;        // the install folder, replaced
    QString oldCopy;       // where the running version is kept until the new one is in place
    QString staging;       // the new version, moved into folder
    QString executable;    // started at the end, whichever version is in place then
};

// The shell text of the swap. It is fixed: the plan's values reach it only as positional
// arguments, so no path is ever read as shell code.
QString swapScript();

// The arguments for /bin/sh that run the swap: "-c", the script, a name for $0, then the plan.
QStringList swapArguments(const SwapPlan &plan);

// Starts the swap detached from this process (it outlives it); false when it could not start.
bool startSwap(const SwapPlan &plan);

} // namespace lumivare
