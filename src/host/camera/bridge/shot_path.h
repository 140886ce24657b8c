#pragma once

#include <QString>

namespace lumivare::host {

// The path a "shot" event carries for a file just written: its Unicode composed form (NFC),
// as long as that form names the same file. Linux file names are bytes, so a folder whose name
// is stored decomposed is only reached by the path as written; that path is answered then.
QString shotEventPath(const QString &savedPath);

} // namespace lumivare::host
