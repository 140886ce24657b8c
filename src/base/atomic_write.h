#pragma once
// Replacing a whole file in one step, so that a failed write (a full disk, a file-size limit)
// never leaves a truncated or empty file where the previous one was.

#include <QByteArray>
#include <QString>

#include <optional>

namespace lumivare {

// Writes the bytes to a temporary file beside the path and moves it over the path only once
// every byte is on disk; on any failure the temporary file goes and a file already at the path
// keeps its bytes. Answers none when written, else the system's text of why it failed.
//
// The write is unbuffered: with a buffered device a short content stays in the buffer until the
// final commit, whose failing write is not reported, and the empty temporary file would replace
// the old one.
[[nodiscard]] std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace lumivare
