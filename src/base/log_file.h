#pragma once

#include <QDateTime>
#include <QString>

namespace lumivare {

// The size at which the log file is set aside: it becomes "Lumivare.log.1", the one before it
// "Lumivare.log.2", and the one before that is dropped; the line goes into a new file.
inline constexpr qint64 kLogFileMaxBytes = 10 << 20;

// Appends one line to the shared log file (paths::logFile()): local date and time to the second
// ("yyyy-MM-dd HH:mm:ss"), a blank, the text. The folder and the file are created when missing;
// with no log file path (no home) nothing is written. Failures to write are ignored: the log
// never stops the program. Both deliverables append to the file; the turn to a new file is made
// under a lock on it, so two processes never set aside the same file twice.
void appendToLogFile(const QString &text);
// The same with the instant of the line given (a service passes its clock's now).
void appendToLogFile(const QString &text, const QDateTime &when);

// The line appendToLogFile writes for the text, without its line break.
QString logFileLine(const QString &text, const QDateTime &when);

} // namespace lumivare
