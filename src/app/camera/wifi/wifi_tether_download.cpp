// WifiTether: one picture from the camera into the working folder.
#include "base/durable_file.h"
#include "base/errors.h"
#include "base/off_thread.h"
#include "camera/wifi/ptp_transport.h"
#include "camera/wifi/wifi_errors.h"
#include "camera/wifi/wifi_tether.h"
#include "camera/wifi/wifi_tether_parts.h"
#include "l10n/tr.h"
#include "ptp/ptp_codes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumivare {

namespace {

// The longest camera name kept in a file name; a longer one is cut.
constexpr qsizetype kMaxNameLetters = 64;

// Letters and digits only: nothing the camera names can form a path or a hidden file.
QString fileNamePart(const std::optional<QString> &camera)
{
    QString letters;
    for (const QChar c : camera.value_or(QString()))
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            letters.append(c);
    letters.truncate(kMaxNameLetters);
    return letters.isEmpty() ? QStringLiteral("FUJI") : letters;
}

// ".jpg" of "DSCF1234.JPG"; empty when the name has no extension. Only letters and digits are
// kept, so that the name is one every file system takes.
QString lowerExtension(const QString &cameraFileName)
{
    const qsizetype dot = cameraFileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    QString extension = QStringLiteral(".");
    for (const QChar c : cameraFileName.mid(dot + 1).toLower())
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            extension.append(c);
    return extension.size() > 1 ? extension : QString();
}

QString savedName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

QString WifiTether::shotBaseName() const
{
    const QDateTime local = clock_.now().toLocalTime();
    return fileNamePart(camera_) + QLatin1Char('_') + local.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

WifiTether::HandledPicture *WifiTether::handledPicture(quint32 handle, const wifi::ObjectInfo &info)
{
    for (HandledPicture &picture : handled_[camera_.value_or(QString())])
        if (picture.handle == handle && picture.info == info)
            return &picture;
    return nullptr;
}

void WifiTether::forgetPicture(quint32 handle, const wifi::ObjectInfo &info)
{
    const auto camera = handled_.find(camera_.value_or(QString()));
    if (camera != handled_.end())
        camera->removeIf(
            [&](const HandledPicture &picture) { return picture.handle == handle && picture.info == info; });
}

bool WifiTether::saveFailed(quint32 handle, const wifi::ObjectInfo &info, const QString &reason)
{
    HandledPicture *picture = handledPicture(handle, info);
    if (!picture) {
        handled_[camera_.value_or(QString())].append(HandledPicture{handle, info, std::nullopt, 0});
        picture = &handled_[camera_.value_or(QString())].last();
    }
    const int failures = ++picture->failedSaves;
    const bool givenUp = failures >= kSaveAttempts;
    // The session goes on; the Wi-Fi section shows why the picture did not arrive.
    set(status_, l10n::tr(QStringLiteral("Could not save the picture {name}: {reason}"),
                          {{QStringLiteral("name"), info.fileName}, {QStringLiteral("reason"), reason}}));
    addLog(QStringLiteral("✗ Saving ") + info.fileName + QStringLiteral(": ") + reason +
           (givenUp ? QStringLiteral("; skipped, it stays on the camera")
                    : QStringLiteral("; trying again (%1/%2)").arg(failures).arg(kSaveAttempts)));
    return givenUp;
}

QCoro::Task<bool> WifiTether::deleteOnCamera(std::shared_ptr<wifi::Ptp> ptp, quint32 handle,
                                             const wifi::ObjectInfo &info)
{
    QPointer<WifiTether> self(this);
    const quint16 code = co_await ptp->deleteObject(handle);
    if (!self)
        co_return false;
    if (code == ptp::ResponseOK) {
        forgetPicture(handle, info);
        co_return true;
    }
    addLog(QStringLiteral("DeleteObject ") + info.fileName + QStringLiteral(" -> ") + wifi::hexCode(code) +
           QStringLiteral("; it is deleted again at the next connection"));
    co_return false;
}

QCoro::Task<bool> WifiTether::download(std::shared_ptr<wifi::Ptp> ptp, quint32 handle, quint64 generation)
{
    QPointer<WifiTether> self(this);
    const std::optional<wifi::ObjectInfo> info = co_await ptp->objectInfo(handle);
    if (!isCurrent(self, generation))
        throw WifiStopped();
    if (!info || info->folder)
        co_return true;
    if (const HandledPicture *known = handledPicture(handle, *info)) {
        if (known->savedAs) {
            // Saved in an earlier session whose delete did not go through: only the delete is
            // left, so the picture never reaches the folder twice.
            addLog(QStringLiteral("Deleting ") + info->fileName + QStringLiteral(" again (saved as ") +
                   *known->savedAs + QStringLiteral(")"));
            QCoro::Task<bool> deleting = deleteOnCamera(ptp, handle, *info);
            co_await std::move(deleting);
            co_return true;
        }
        if (known->failedSaves >= kSaveAttempts)
            co_return true;
    }
    const std::optional<QString> folderPath = folder_ ? folder_() : std::nullopt;
    if (!folderPath)
        co_return true;
    addLog(QStringLiteral("New shot: ") + info->fileName + QStringLiteral(" (") + QString::number(info->size / 1024) +
           QStringLiteral(" KB)"));

    // Written as it arrives into ".<camera file name>.part" beside its final name.
    const auto part = std::make_shared<PartFile>();
    try {
        *part = PartFile::create(*folderPath, info->fileName);
    } catch (const FileSystemError &error) {
        co_return saveFailed(handle, *info, error.message());
    }
    const QString fileName = info->fileName;
    quint16 code = 0;
    std::exception_ptr failure;
    std::optional<QString> writeFailure;
    // Named, not a temporary of the co_await: g++ 12 mishandles those. After a failed write (a
    // full disk) the rest of the picture is drained and dropped, so the session goes on.
    const wifi::ByteSink sink = [part, &writeFailure](const QByteArray &piece) {
        if (writeFailure)
            return;
        try {
            part->write(piece);
        } catch (const FileSystemError &error) {
            writeFailure = error.message();
            part->discard();
        }
    };
    try {
        code = co_await ptp->getObject(handle, sink);
    } catch (...) {
        failure = std::current_exception();
    }
    // A download that failed or was stopped leaves nothing behind; the picture stays on the
    // camera for the next session.
    if (failure || !isCurrent(self, generation)) {
        part->discard();
        if (failure)
            std::rethrow_exception(failure);
        throw WifiStopped();
    }
    if (writeFailure && code == ptp::ResponseOK)
        co_return saveFailed(handle, *info, *writeFailure);
    if (code != ptp::ResponseOK || part->size() == 0) {
        part->discard();
        addLog(QStringLiteral("GetObject ") + fileName + QStringLiteral(" -> ") + wifi::hexCode(code));
        co_return true;
    }

    // The picture is on the disk, under its final name, before the camera's copy goes.
    QString savedPath;
    std::optional<QString> commitFailure;
    const QString stem = shotBaseName();
    const QString extension = lowerExtension(fileName);
    try {
        const auto commit = [part, stem, extension] { return part->commit(stem, extension); };
        QCoro::Task<QString> committing = runOffThread(commit);
        savedPath = co_await std::move(committing);
    } catch (const FileSystemError &error) {
        commitFailure = error.message();
    }
    if (commitFailure) {
        part->discard();
        if (!self)
            co_return true;
        co_return saveFailed(handle, *info, *commitFailure);
    }
    if (!self)
        co_return true;
    // Until the camera confirms the delete, a later session deletes it again instead of
    // downloading it a second time.
    if (HandledPicture *earlier = handledPicture(handle, *info))
        earlier->savedAs = savedName(savedPath);
    else
        handled_[camera_.value_or(QString())].append(HandledPicture{handle, *info, savedName(savedPath), 0});
    // The saved file is announced even when the camera does not take the delete, so it is never
    // left unknown in the folder.
    std::exception_ptr deleteFailure;
    try {
        QCoro::Task<bool> deleting = deleteOnCamera(ptp, handle, *info);
        co_await std::move(deleting);
    } catch (...) {
        deleteFailure = std::current_exception();
    }
    if (!self)
        co_return true;
    if (error_ && status_ == WifiTetherStatus::ready)
        set(WifiTetherStatus::ready); // a picture arrives again: what failed before is past
    addLog(QStringLiteral("✓ Saved ") + savedName(savedPath));
    emit shot(savedPath);
    if (deleteFailure)
        std::rethrow_exception(deleteFailure);
    co_return true;
}

} // namespace lumivare
