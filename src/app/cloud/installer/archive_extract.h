#pragma once

#include "base/errors.h"

#include <QString>

namespace lumivare {

// An archive entry that would land outside the target folder, or of a kind we do not install.
class UnsafeArchiveError : public Error {
public:
    using Error::Error;
};

// Extracts a gzip-compressed tar archive into the folder (created when missing), keeping
// permissions. Every entry must stay inside the folder: absolute paths, ".." components, links
// whose target leads outside (also by way of other links of the archive), entries written
// through a link and entries other than files, folders and links are refused
// (UnsafeArchiveError) before anything of theirs is written. A leading "./" (as tar writes an
// archive of ".") is the folder itself. Other failures throw Error. What was written before a
// failure stays; the caller removes the folder.
void extractArchive(const QString &archivePath, const QString &folder);
// The same into an open folder: every file is made relative to it and no link is ever
// followed, so nothing can be sent outside it by a link swapped in meanwhile.
void extractArchive(const QString &archivePath, int folder);

} // namespace lumivare
