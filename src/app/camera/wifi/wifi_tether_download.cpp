// WifiTether: one picture from the camera into the working folder.
#include "camera/wifi/ptp_transport.h"
#include "camera/wifi/wifi_errors.h"
#include "camera/wifi/wifi_tether.h"
#include "camera/wifi/wifi_tether_parts.h"
#include "ptp/ptp_codes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumivare {

namespace {

// The longest camera name kept in a file name; a longer one is cut.
constexpr qsizetype kMaxNameLetters = 64;
// Names tried before a rename that keeps failing is given up.
constexpr int kMaxNameTries = 100000;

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

// ".jpg" of "DSCF1234.JPG"; empty when the name has no extension.
QString lowerExtension(const QString &cameraFileName)
{
    const qsizetype dot = cameraFileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : cameraFileName.mid(dot).toLower();
}

wifi::WifiError saveError(const QString &name, const QString &reason)
{
    return wifi::WifiError(QStringLiteral("Could not save the picture {name}: {reason}"),
                           {{QStringLiteral("name"), name}, {QStringLiteral("reason"), reason}});
}

// Renames the finished part file to the first free name of base + extension, base-1 + extension
// and on; a file of that name is never replaced. Answers the new file name.
QString moveToUniqueName(const QString &partPath, const QDir &folder, const QString &base, const QString &extension)
{
    for (int n = 0; n < kMaxNameTries; ++n) {
        const QString name = n == 0 ? base + extension : base + QLatin1Char('-') + QString::number(n) + extension;
        const QString path = folder.filePath(name);
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            continue;
        QFile part(partPath);
        if (part.rename(path))
            return name;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            throw saveError(name, part.errorString());
    }
    throw saveError(base + extension, QStringLiteral("no free file name"));
}

} // namespace

QString WifiTether::shotBaseName() const
{
    const QDateTime local = clock_.now().toLocalTime();
    return fileNamePart(camera_) + QLatin1Char('_') + local.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QCoro::Task<> WifiTether::download(std::shared_ptr<wifi::Ptp> ptp, quint32 handle, quint64 generation)
{
    QPointer<WifiTether> self(this);
    const std::optional<wifi::ObjectInfo> info = co_await ptp->objectInfo(handle);
    if (!isCurrent(self, generation))
        throw WifiStopped();
    if (!info || info->folder)
        co_return;
    const std::optional<QString> folderPath = folder_ ? folder_() : std::nullopt;
    if (!folderPath)
        co_return;
    const QDir folder(*folderPath);
    if (!folder.mkpath(QStringLiteral(".")))
        throw saveError(info->fileName, QStringLiteral("cannot create the folder ") + *folderPath);
    addLog(QStringLiteral("New shot: ") + info->fileName + QStringLiteral(" (") + QString::number(info->size / 1024) +
           QStringLiteral(" KB)"));

    const QString partPath = folder.filePath(QLatin1Char('.') + info->fileName + QStringLiteral(".part"));
    const auto part = std::make_shared<QFile>(partPath);
    if (!part->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw saveError(info->fileName, part->errorString());
    qint64 written = 0;
    const QString fileName = info->fileName;
    quint16 code = 0;
    std::exception_ptr failure;
    // Named, not a temporary of the co_await: g++ 12 mishandles those.
    const wifi::ByteSink sink = [part, &written, fileName](const QByteArray &piece) {
        if (part->write(piece) != piece.size())
            throw saveError(fileName, part->errorString());
        written += piece.size();
    };
    try {
        code = co_await ptp->getObject(handle, sink);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!part->flush() && !failure)
        failure = std::make_exception_ptr(saveError(fileName, part->errorString()));
    part->close();
    // A download that failed or was stopped leaves nothing behind; the picture stays on the
    // camera for the next session.
    if (failure || !isCurrent(self, generation)) {
        QFile::remove(partPath);
        if (failure)
            std::rethrow_exception(failure);
        throw WifiStopped();
    }
    if (code != ptp::ResponseOK || written == 0) {
        QFile::remove(partPath);
        addLog(QStringLiteral("GetObject ") + fileName + QStringLiteral(" -> ") + wifi::hexCode(code));
        co_return;
    }

    QString savedName;
    try {
        savedName = moveToUniqueName(partPath, folder, shotBaseName(), lowerExtension(fileName));
    } catch (...) {
        QFile::remove(partPath);
        throw;
    }
    const QString savedPath = folder.filePath(savedName);
    // The saved file is announced even when the camera does not take the delete, so it is never
    // left unknown in the folder.
    std::exception_ptr deleteFailure;
    try {
        co_await ptp->deleteObject(handle);
    } catch (...) {
        deleteFailure = std::current_exception();
    }
    if (!self)
        co_return;
    addLog(QStringLiteral("✓ Saved ") + savedName);
    emit shot(savedPath);
    if (deleteFailure)
        std::rethrow_exception(deleteFailure);
}

} // namespace lumivare
