#pragma once

#include <QString>
#include <QUrl>

namespace lumivare {

// The name of the downloaded archive in the updates folder: the last segment of the address's
// path, else "Lumivare-" and the version. Both come from the network, so the name is cut to its
// last component, and one that is still no plain name ("", ".", "..") becomes a fixed name:
// the file can never lie, or delete anything, outside the updates folder.
QString updateFileName(const QUrl &url, const QString &version);

} // namespace lumivare
