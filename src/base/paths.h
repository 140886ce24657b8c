#pragma once

#include <QString>

namespace lumivare::paths {

// The shared log file of both deliverables: $XDG_STATE_HOME/Lumivare/Lumivare.log
// (default ~/.local/state/Lumivare/Lumivare.log). Empty when neither XDG_STATE_HOME nor HOME is
// set: there is then no log file.
QString logFile();

// The application-support folder (~/.local/share/Lumivare), created when missing.
QString appSupport();

// The looks folder, where the program's own look files live: appSupport()/looks (not created).
QString looksFolder();

// A folder of the user's own (mode 0700) for caches and temporary copies, created when missing:
// $XDG_CACHE_HOME/Lumivare/<name>. Never a fixed name in the shared temporary folder.
QString privateCache(const QString &name);

// Creates the folder and its parents with mode 0700 when missing; true when it exists afterwards.
bool makePrivateFolder(const QString &path);

} // namespace lumivare::paths
