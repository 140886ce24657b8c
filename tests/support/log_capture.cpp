/*
 * Routes Qt's log messages into the innermost living capture. The constructor installs record as
 * the process-wide handler, and record appends to whichever object current points to. One mutex
 * guards that pointer and the stored messages. It is not recursive, so code running under it must
 * not log.
 */
#include "support/log_capture.h"

#include "base/message_handler.h"

#include <QFile>
#include <QMutex>

namespace lumivare::testing {

namespace {

// The workers of the code under test log from their own threads.
QMutex mutex;
LogCapture *current = nullptr;

} // namespace

LogCapture::LogCapture()
{
    const QMutexLocker lock(&mutex);
    // Captures form a stack through outer_, so they must be destroyed in reverse order of
    // creation.
    outer_ = std::exchange(current, this);
    previous_ = qInstallMessageHandler(&LogCapture::record);
}

LogCapture::~LogCapture()
{
    const QMutexLocker lock(&mutex);
    qInstallMessageHandler(previous_);
    current = outer_;
}

void LogCapture::record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QMutexLocker lock(&mutex);
    // Null once the last capture has gone; a message still on its way from another thread is then
    // dropped.
    if (current)
        current->messages_.append({type, logging::prefixedText(context.category, message)});
}

QStringList LogCapture::lines() const
{
    const QMutexLocker lock(&mutex);
    QStringList all;
    for (const auto &[type, text] : messages_)
        all.append(text);
    return all;
}

QStringList LogCapture::warnings() const
{
    const QMutexLocker lock(&mutex);
    QStringList kept;
    for (const auto &[type, text] : messages_)
        if (type != QtDebugMsg && type != QtInfoMsg)
            kept.append(text);
    return kept;
}

QString LogCapture::logFile() const
{
    return folder_.filePath(QStringLiteral("Lumivare/Lumivare.log"));
}

QStringList LogCapture::fileLines() const
{
    QFile file(logFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace lumivare::testing
