#pragma once

#include <QDateTime>
#include <QString>

namespace lumivare {

// Appends one line to the shared log file (paths::logFile()): local date and time to the second
// ("yyyy-MM-dd HH:mm:ss"), a blank, the text. The folder and the file are created when missing;
// with no log file path (no home) nothing is written. Failures to write are ignored: the log
// never stops the program.
void appendToLogFile(const QString &text);
// The same with the instant of the line given (a service passes its clock's now).
void appendToLogFile(const QString &text, const QDateTime &when);

// The line appendToLogFile writes for the text, without its line break.
QString logFileLine(const QString &text, const QDateTime &when);

} // namespace lumivare
