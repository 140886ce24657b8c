/*
 * Finds or creates the booth session for an owner in two tries. The first resumes a matching
 * unfinished session or starts a new one where the booth stands; if that throws, the second opens
 * the default working folder and starts afresh there. Each failure is logged, and the caller sees
 * an exception only after both.
 */
#include "controller/booth_session_start.h"

#include "booth/core/booth.h"
#include "controller/app_controller.h"
#include "l10n/tr.h"

#include <QFileInfo>

#include <optional>
#include <utility>

namespace lumivare {

QCoro::Task<OpenedBoothSession> openOwnedBoothSession(AppController &app, QString label, QString ownerId,
                                                      std::function<void(const QString &)> log)
{
    Booth &booth = app.booth();
    BoothSessionPtr unfinished;
    // The first match in the booth's recent order wins; a session whose folder has been deleted is
    // passed over.
    for (const BoothSessionPtr &session : booth.recent()) {
        if (!session->finished && session->orderId == ownerId && QFileInfo(session->folder).isDir()) {
            unfinished = session;
            break;
        }
    }
    // C++ forbids co_await inside a catch block, so the error text is carried out and the second
    // try runs after it.
    std::optional<QString> failure;
    try {
        if (unfinished) {
            auto resuming = booth.resume(unfinished);
            co_await resuming;
            co_return OpenedBoothSession{unfinished->folder, true};
        }
        auto starting = booth.start(label, false, ownerId);
        BoothSessionPtr started = co_await starting;
        co_return OpenedBoothSession{started->folder, false};
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    log(QStringLiteral("session: ") + failure.value_or(QString()));

    try {
        auto opening = app.openFolder(AppController::defaultWorkingFolder());
        co_await opening;
        auto starting = booth.start(label, false, ownerId);
        BoothSessionPtr started = co_await starting;
        co_return OpenedBoothSession{started->folder, false};
    } catch (const std::exception &error) {
        log(QStringLiteral("session under the default folder: ") + errorText(error));
    }
    throw BoothSessionFolderError(l10n::tr(
        QStringLiteral("The booth could not open a folder for your photos. Please try again or ask the staff.")));
}

} // namespace lumivare
