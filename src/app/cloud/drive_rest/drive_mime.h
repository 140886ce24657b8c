#pragma once

#include <QString>

namespace lumivare {

// The MIME type a file is uploaded with, by its extension; "application/octet-stream" when unknown.
QString driveMimeType(const QString &path);

} // namespace lumivare
