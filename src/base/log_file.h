#pragma once

#include <QString>

namespace lumivare {

// Appends one line to the shared log file: local date and time to the second
// ("yyyy-MM-dd HH:mm:ss"), a blank, the text. Failures to write are ignored: the log
// never stops the program.
void appendToLogFile(const QString &text);

} // namespace lumivare
