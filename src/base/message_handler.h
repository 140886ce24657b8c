#pragma once
// The program's one message handler: every qDebug, qInfo, qWarning and qCritical, of every
// thread, becomes one line of the shared log file and of stderr.
//
// Each subsystem logs in categories of its own, named "lumivare.<area>" and declared next to
// their code with Q_LOGGING_CATEGORY (inline in a header when several folders use one). The
// area is the bracketed prefix of the category's lines: qCDebug(lcDrive) << "dropped a.jpg"
// is written "[drive] dropped a.jpg"; an underscore of the area shows as a blank
// ("lumivare.photo_video" -> "[photo video]"). Other categories keep their full name as prefix
// ("[qt.qpa.fonts]"), and the default one has none.

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

namespace lumivare::logging {

// A message with the prefix of its category (no date; line breaks as they are).
QString prefixedText(const char *category, const QString &message);

// The message as one line: the prefixed text with each line break written as the two
// characters "\n", and none at its end.
QString singleLine(const char *category, const QString &message);

// Writes the message as a log file line (local date and time, a blank, the single line) to the
// log file and, the same line, to stderr. The message handler of the program.
void writeMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);

// Makes writeMessage the message handler of the process. The host calls it first thing; the
// App runs inside the host's process and installs none of its own.
void installMessageHandler();

} // namespace lumivare::logging
