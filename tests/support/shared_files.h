#pragma once
// The real networks and photos kept in ../shared beside the repository ($LUMIVARE_SOURCE_DIR),
// for the tests that use them when they are there.

#include <QString>

namespace lumivare::testing {

// The folder ../shared/<name>; empty when absent.
QString sharedFolder(const QString &name);

// A file of ../shared/<folder>; empty when absent.
QString sharedFile(const QString &folder, const QString &name);

} // namespace lumivare::testing
