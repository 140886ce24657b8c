/*
 * Finishes a session in the background once its shooting is over. finishKioskSession starts
 * closing the order first, then waits for the styling runs, exports edited shots that have no copy
 * file, queues the copies for Drive and may add a photo video. withCopy sorts shots by whether
 * their copy exists; photoVideo builds the clip under a name from photoVideoPath. The controller
 * is held by a guarded pointer and checked after the waits, since it may be gone by then. The
 * folder's route is removed last, by the id read at the start.
 */
#include "kiosk/session/kiosk_finish.h"

#include "base/errors.h"
#include "base/off_thread.h"
#include "base/safe_name.h"
#include "camera/camera_service.h"
#include "camera/video/photo_video.h"
#include "cloud/drive/drive_uploader.h"
#include "cloud/online_order_exception.h"
#include "cloud/online_orders.h"
#include "controller/app_controller.h"
#include "export/export_service.h"
#include "kiosk/settings/kiosk_log.h"
#include "l10n/tr.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace lumivare {

namespace {

// The shots whose edited copy file exists (exists) or is missing (!exists).
QCoro::Task<QList<PhotoPtr>> withCopy(QList<PhotoPtr> shots, bool exists)
{
    // Paths are copied out first, so that the worker thread touches only strings and never a
    // Photo. Answers come back by index and keep the order of the shots.
    QList<std::optional<QString>> copies;
    for (const PhotoPtr &shot : shots)
        copies.append(shot->exportedPath);
    auto checking = runOffThread([copies] {
        QList<bool> present;
        // A shot that was never exported counts as missing, just like one whose file has been
        // deleted.
        for (const std::optional<QString> &copy : copies)
            present.append(copy && QFileInfo(*copy).isFile());
        return present;
    });
    const QList<bool> present = co_await checking;
    QList<PhotoPtr> chosen;
    for (qsizetype i = 0; i < shots.size(); ++i)
        if (present[i] == exists)
            chosen.append(shots[i]);
    co_return chosen;
}

// Makes the video and queues it; a video that could not be made is only noted.
QCoro::Task<> photoVideo(QPointer<AppController> app, OnlineOrder order, QString folder, QList<PhotoPtr> shots)
{
    QList<QStringList> sources;
    for (const PhotoPtr &shot : shots) {
        // One list of candidates per shot, the edited copy ahead of the shot's own file.
        QStringList candidates;
        if (shot->exportedPath)
            candidates.append(*shot->exportedPath);
        candidates.append(shot->path);
        sources.append(candidates);
    }
    const QString code = order.code;
    auto naming = runOffThread([folder, code] { return photoVideoPath(folder, code); });
    const QString output = co_await naming;
    const PhotoVideo video{
        .fps = 25, .shortSide = 1080, .maxLength = Milliseconds(60000), .maxHold = Milliseconds(1000)};
    auto making = video.make(sources, output);
    const std::optional<QString> made = co_await making;
    if (!app)
        co_return;
    if (!made) {
        app->camera().note(QStringLiteral("Kiosk: could not make the photo video of ") + code);
        co_return;
    }
    app->drive().enqueue(*made);
}

} // namespace

QString photoVideoPath(const QString &folder, const QString &orderCode)
{
    const QDir dir(folder);
    const QString base =
        safeName(l10n::tr(QStringLiteral("Photo video {code}"), {{QStringLiteral("code"), orderCode}}));
    QString candidate = dir.filePath(base + QStringLiteral(".mp4"));
    // Only picks a name and creates nothing. With the plain name and "-2" both taken, the loop
    // runs twice and returns "-3".
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = dir.filePath(QStringLiteral("%1-%2.mp4").arg(base).arg(n));
    return candidate;
}

QCoro::Task<> finishKioskSession(QPointer<AppController> app, KioskFinish finish)
{
    if (!app)
        co_return;
    const OnlineOrder order = finish.order;
    // Taken before anything waits, while the folder's route is still the one this session set:
    // a later session of the folder (the same order resuming it, too) sets a route of its own.
    const std::optional<quint64> route =
        finish.folder ? app->drive().routeId(*finish.folder) : std::optional<quint64>();
    // Retries by itself; its end is awaited before the folder's route goes.
    auto closing = app->online().finishInBackground(order.id, finish.shots.size());

    // Kept outside the try so that a failure skips the remaining steps but still reaches the wait
    // for the closing order below.
    std::optional<QString> failure;
    try {
        // Copies are checked only after the styling runs have ended, so the check sees what they
        // left behind.
        for (const QFuture<void> &run : finish.styling) {
            QFuture<void> waiting = run;
            co_await waiting;
        }
        if (!app)
            throw StateError(QStringLiteral("the application is closing"));
        auto finding = withCopy(finish.edited, false);
        const QList<PhotoPtr> missing = co_await finding;
        if (!app)
            throw StateError(QStringLiteral("the application is closing"));
        if (!missing.isEmpty()) {
            auto exporting = app->exports().exportPhotos(missing, app->library());
            co_await exporting;
            if (!app)
                throw StateError(QStringLiteral("the application is closing"));
        }
        // Checked afresh after the export: a shot still without a file is left out, and each
        // chosen one had an exportedPath, which the dereference below relies on.
        auto present = withCopy(finish.edited, true);
        const QList<PhotoPtr> copied = co_await present;
        if (!app)
            throw StateError(QStringLiteral("the application is closing"));
        for (const PhotoPtr &shot : copied)
            app->drive().enqueueEdited(*shot->exportedPath, app->editedKey(*shot), shot->path);
        // Comes after the export so that photoVideo reads the copy paths as they stand then. A
        // failure above skips the video too.
        if (finish.video && finish.folder && !finish.shots.isEmpty()) {
            auto making = photoVideo(app, order, *finish.folder, finish.shots);
            co_await making;
        }
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (failure) {
        qCDebug(lcKiosk).noquote() << "finish " + order.code + ": " + *failure;
        if (app)
            app->camera().note(QStringLiteral("Kiosk: could not save the edited photos of ") + order.code +
                               QStringLiteral(": ") + *failure);
    }

    co_await closing;
    if (!app || !finish.folder || !route)
        co_return;
    // Another session may have taken the folder over meanwhile; its route stays.
    app->drive().removeRoute(*finish.folder, *route);
}

} // namespace lumivare
