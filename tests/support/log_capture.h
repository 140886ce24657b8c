#pragma once
// The program's log while the object lives: each message is kept, the way the log writes it
// (with its category's prefix, "[drive] dropped a.jpg ..."), instead of going to stderr, and the
// log file lives in a folder of its own (XDG_STATE_HOME) for what is appended to it directly.
// One capture at a time takes the messages; a nested one hands them back when it goes.

#include "support/scoped_environment.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <utility>

namespace lumivare::testing {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // The messages so far, in order: all of them, or the warnings and worse.
    QStringList lines() const;
    QStringList warnings() const;
    // The messages that hold the text.
    QStringList matching(const QString &part) const { return lines().filter(part); }

    // The shared log file, and its lines (empty when there is none).
    QString logFile() const;
    QStringList fileLines() const;

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QTemporaryDir folder_;
    ScopedEnvironment stateHome_{"XDG_STATE_HOME", folder_.path()};
    QList<std::pair<QtMsgType, QString>> messages_;
    LogCapture *outer_ = nullptr;
    QtMessageHandler previous_ = nullptr;
};

} // namespace lumivare::testing
