#pragma once
// Moving files without ever replacing one: a plain POSIX rename silently replaces its target.

#include <QString>

namespace lumivare {

// Moves the file within one file system unless the target exists: false when it does (nothing
// moved). Other failures throw FileSystemError.
bool moveWithoutReplacing(const QString &from, const QString &to);

// Moves the file to a target that must not exist yet, copying and deleting the original when the
// two lie on different file systems. Failures throw FileSystemError (the original is kept).
void moveFileAcrossVolumes(const QString &from, const QString &to);

} // namespace lumivare
