#pragma once
// Debian's headless Chromium as a child process, opening a page as a guest's browser would and
// giving back its DOM after the script ran, and a PNG of it when asked. Its virtual time runs
// the page's timers and transitions without waiting for them, but waits for the server's
// answers; the server runs on this thread, so the event loop keeps turning while Chromium works.

#include "support/event_loop.h"

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <signal.h>
#include <unistd.h>

#include <optional>

namespace lumivare::testing {

class HeadlessChromium {
public:
    struct Run {
        bool finished = false; // false: killed at the time limit
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
        bool ok() const { return finished && exitCode == 0; }
    };

    // The browser's program, or none when neither Debian's headless shell nor its full browser
    // is installed.
    static std::optional<QString> find()
    {
        for (const char *name : {"chromium-headless-shell", "chromium"}) {
            QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
            const QString inUsrBin = QStringLiteral("/usr/bin/") + QLatin1String(name);
            if (found.isEmpty() && QFileInfo(inUsrBin).isExecutable())
                found = inUsrBin;
            if (!found.isEmpty())
                return found;
        }
        return std::nullopt;
    }

    explicit HeadlessChromium(QString program) : program_(std::move(program)) {}

    // Opens the page for budgetMs of virtual time, then gives back its serialised DOM and, when
    // screenshotFile is not empty, writes what the window shows there.
    Run open(const QString &url, QSize window, int budgetMs, const QString &screenshotFile = {}) const
    {
        QStringList arguments{QStringLiteral("--window-size=%1,%2").arg(window.width()).arg(window.height()),
                              QStringLiteral("--virtual-time-budget=%1").arg(budgetMs),
                              QStringLiteral("--hide-scrollbars"), QStringLiteral("--dump-dom"),
                              // Without fades and slides the picture taken at the end of the budget
                              // shows the page's last state, however busy the machine is (virtual
                              // time does not drive the compositor's animations).
                              QStringLiteral("--force-prefers-reduced-motion")};
        if (!screenshotFile.isEmpty())
            arguments << QStringLiteral("--screenshot=") + screenshotFile;
        arguments << url;
        return run(arguments);
    }

private:
    static constexpr int kTimeLimitMs = 60000;

    Run run(const QStringList &pageArguments) const
    {
        // A fresh profile each time: nothing cached from an earlier page; QTemporaryDir removes it.
        // Without the network switches Chromium keeps trying to reach Google's services, which
        // this machine has not.
        QTemporaryDir profile;
        QStringList arguments{QStringLiteral("--headless"),
                              QStringLiteral("--disable-gpu"),
                              QStringLiteral("--disable-quic"),
                              QStringLiteral("--no-first-run"),
                              QStringLiteral("--no-default-browser-check"),
                              QStringLiteral("--disable-background-networking"),
                              QStringLiteral("--disable-component-update"),
                              QStringLiteral("--disable-sync"),
                              QStringLiteral("--disable-crash-reporter"),
                              QStringLiteral("--user-data-dir=") + profile.path()};
        if (geteuid() == 0) // Chromium's sandbox refuses to run as root, as CI does
            arguments << QStringLiteral("--no-sandbox");
        arguments << pageArguments;

        // Chromium starts helper processes of its own (and Debian's "chromium" is a script that
        // starts the browser): in a process group of their own they all end with it, on every
        // path, before the profile folder goes.
        QProcess process;
        process.setChildProcessModifier([] { ::setpgid(0, 0); });
        process.start(program_, arguments);
        Run run;
        if (!process.waitForStarted(10000)) {
            run.err = process.errorString().toUtf8();
            return run;
        }
        const qint64 group = process.processId();
        struct GroupKiller {
            qint64 group;
            ~GroupKiller() { ::kill(static_cast<pid_t>(-group), SIGKILL); }
        } killer{group};

        run.finished = processEventsUntil([&process] { return process.state() == QProcess::NotRunning; }, kTimeLimitMs);
        if (!run.finished) {
            process.kill();
            process.waitForFinished(10000);
        }
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = process.readAllStandardOutput();
        run.err = process.readAllStandardError();
        return run;
    }

    QString program_;
};

} // namespace lumivare::testing
