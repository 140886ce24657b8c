// The background download of an offered update and the automatic install of a forced one.
#include "cloud/update/update_check.h"

#include "base/off_thread.h"
#include "base/preferences.h"
#include "cloud/cloud_log.h"
#include "cloud/installer/archive_check.h"
#include "cloud/update/archive_download.h"
#include "cloud/update/update_file_name.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace lumivare {

using namespace std::chrono_literals;

namespace {

const QString kAutoTries = QStringLiteral("update.autoTries");
// A forced update whose install keeps failing is started at most this often by itself; install()
// stays available on request.
constexpr int kMostAutomaticTries = 3;

// Removes every file directly in the folder but the archive and unfinished downloads.
void removeOtherFiles(const QString &folder, const QString &keep)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name == keep || name.endsWith(u".part"))
            continue;
        QFile::remove(dir.filePath(name));
    }
}

// Reads and hashes the archive away from the UI thread. The path is taken by value and copied into
// the task, so neither depends on the caller's string.
QCoro::Task<QString> hashOf(QString path)
{
    auto hashing = runOffThread([path] { return sha256OfFile(path); });
    const QString hash = co_await hashing;
    co_return hash;
}

} // namespace

void UpdateCheck::setProgress(double value)
{
    progress_ = value;
    notifiedProgress_ = value;
    emit changed();
}

QCoro::Task<> UpdateCheck::download()
{
    if (!available_ || !available_->sha)
        co_return;
    const QPointer<UpdateCheck> self(this);
    // A copy, because dismiss() can clear available_ while this coroutine waits.
    const AppUpdate offer = *available_;
    downloaded_ = offer;
    std::optional<QString> partPath;
    try {
        const QString folder = setup_.updatesFolder;
        if (!QDir().mkpath(folder))
            throw FileSystemError(QStringLiteral("Could not create %1").arg(folder));
        const QString name = updateFileName(offer.url, offer.version);
        const QString path = QDir(folder).filePath(name);
        removeOtherFiles(folder, name);

        bool alreadyThere = false;
        if (QFile::exists(path)) {
            auto hashing = hashOf(path);
            const QString hash = co_await hashing;
            if (!self)
                co_return;
            alreadyThere = hash == *offer.sha;
        }
        if (!alreadyThere) {
            // QNetworkAccessManager also opens other schemes, such as local files, so the scheme
            // is checked before the request.
            if (offer.url.scheme() != u"https" && offer.url.scheme() != u"http")
                throw NetworkError(QStringLiteral("not a web address: %1").arg(offer.url.toDisplayString()));
            stage_ = UpdateStage::downloading;
            progress_ = 0;
            notifiedProgress_ = 0;
            emit changed();
            // From here until the rename, an error makes the handler below delete the partial
            // file.
            partPath = path + QStringLiteral(".part");
            auto fetching = downloadToFile(*network_, clock_, offer.url, *partPath, DownloadLimits{30s, 60s},
                                           [self](qint64 received, qint64 expected) {
                                               if (!self || expected <= 0)
                                                   return;
                                               const double share = std::min(1.0, double(received) / double(expected));
                                               // After 0.25 was announced, 0.255 is skipped and
                                               // 0.27 is passed on, so many small pieces do not
                                               // flood listeners with changed().
                                               if (share - self->notifiedProgress_ >= 0.01)
                                                   self->setProgress(share);
                                           });
            co_await fetching;
            if (!self)
                co_return;
            auto hashing = hashOf(*partPath);
            const QString hash = co_await hashing;
            if (!self)
                co_return;
            // Checked before the rename, so bytes take the final name only once they match.
            if (hash != *offer.sha)
                throw Error(QStringLiteral("The downloaded installer does not match its checksum"));
            // QFile::rename does not overwrite, so an older file that failed the hash is removed
            // first.
            if (QFile::exists(path) && !QFile::remove(path))
                throw FileSystemError(QStringLiteral("Could not replace %1").arg(path));
            if (!QFile::rename(*partPath, path))
                throw FileSystemError(QStringLiteral("Could not rename %1").arg(*partPath));
            partPath.reset();
        }

        installerPath_ = path;
        stage_ = UpdateStage::ready;
        progress_ = 1;
        notifiedProgress_ = 1;
        emit changed();

        // A forced update installs itself on the start after the one that downloaded it.
        if (alreadyThere && offer.force && countAutomaticTry(offer.version)) {
            auto installing = install();
            co_await installing;
        }
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        qCDebug(lcUpdate).noquote() << "download:" << error.what();
        // A broken or cut download is of no use to the next one, which starts from scratch.
        if (partPath)
            QFile::remove(*partPath);
        stage_ = UpdateStage::failed;
        emit changed();
    }
}

// Counts the try before it happens, because a successful install ends the process. A stored
// {"1.5": 2} becomes 3 and allows the install; the next call finds 3 and refuses. A damaged record
// throws, so download() reports failure instead of starting over at zero.
bool UpdateCheck::countAutomaticTry(const QString &version)
{
    QJsonObject tries;
    if (const std::optional<QString> stored = preferences_.text(kAutoTries)) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(stored->toUtf8(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject())
            throw Error(QStringLiteral("%1 is not a JSON object").arg(kAutoTries));
        tries = document.object();
    }
    const QJsonValue count = tries.value(version);
    if (!count.isUndefined() && !count.isDouble())
        throw Error(QStringLiteral("%1 holds a count that is not a number").arg(kAutoTries));
    const qint64 made = count.isDouble() ? qint64(count.toDouble()) : 0;
    if (made >= kMostAutomaticTries)
        return false;
    // The new object holds this version alone, which drops the counts of other ones.
    preferences_.setText(
        kAutoTries,
        QString::fromUtf8(QJsonDocument(QJsonObject{{version, double(made + 1)}}).toJson(QJsonDocument::Compact)));
    return true;
}

} // namespace lumivare
