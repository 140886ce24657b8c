#pragma once

#include <QString>
#include <QStringList>

namespace lumivare::testing {

// Runs a script of the repository that builds a stand-in network (path from the repository's
// top) with the arguments, and checks that it wrote `output`. Answers the script's complaint, or
// an empty text on success.
QString runStandinScript(const QString &script, const QStringList &arguments, const QString &output);

} // namespace lumivare::testing
