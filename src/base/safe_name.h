#pragma once

#include <QString>

namespace lumivare {

// A text made fit to be part of a file or folder name: the characters that file systems refuse
// or treat as separators (\ / : * ? " < > |, control characters) become blanks, an apostrophe
// becomes ’, runs of white space become one blank, leading and trailing white space and dots go,
// and the result keeps at most 60 code points. It may be empty.
QString safeName(const QString &text);

} // namespace lumivare
