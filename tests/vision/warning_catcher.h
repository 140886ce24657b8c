/*
 * Gathers Qt warnings in one static list by swapping the message handler during an object's life
 * and restoring the previous one afterwards. Messages of other types are dropped while it is
 * installed.
 */
#pragma once
// Collects the warnings logged while it lives (one at a time).

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace lumivare::testing {

class WarningCatcher {
public:
    WarningCatcher()
    {
        // The list outlives each catcher, so earlier warnings must go first.
        lines().clear();
        previous_ = qInstallMessageHandler(&WarningCatcher::handle);
    }
    ~WarningCatcher() { qInstallMessageHandler(previous_); }
    WarningCatcher(const WarningCatcher &) = delete;
    WarningCatcher &operator=(const WarningCatcher &) = delete;

    static QStringList &lines()
    {
        static QStringList all;
        return all;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg)
            lines() << text;
    }
    QtMessageHandler previous_;
};

} // namespace lumivare::testing
