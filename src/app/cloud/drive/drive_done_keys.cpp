#include "cloud/drive/drive_done_keys.h"

#include "base/atomic_write.h"
#include "base/off_thread.h"
#include "base/preferences.h"
#include "cloud/cloud_log.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace lumivare {

namespace {

const QString kDoneKey = QStringLiteral("drive.done");

} // namespace

DriveDoneKeys::DriveDoneKeys(Clock &clock) : clock_(clock)
{
    writer_.setMaxThreadCount(1);
}

DriveDoneKeys::~DriveDoneKeys()
{
    *alive_ = false;
    if (dirty_)
        flush();
    writer_.waitForDone();
}

QString DriveDoneKeys::filePathFor(const QString &preferencesPath)
{
    const QFileInfo preferences(preferencesPath);
    return preferences.absoluteDir().filePath(preferences.completeBaseName() + QStringLiteral(".drive.done.json"));
}

bool DriveDoneKeys::write(const QString &path, const QSet<QString> &keys)
{
    QStringList list(keys.begin(), keys.end());
    list.sort();
    const QByteArray text =
        QJsonDocument(QJsonObject{{kDoneKey, QJsonArray::fromStringList(list)}}).toJson(QJsonDocument::Compact);
    if (const std::optional<QString> failure = writeFileAtomically(path, text)) {
        qCWarning(lcDrive).noquote() << "could not save the list of uploaded files to " + path + ": " + *failure;
        return false;
    }
    return true;
}

QCoro::Task<> DriveDoneKeys::load(Preferences &preferences)
{
    const std::shared_ptr<bool> alive = alive_;
    const QString path = filePathFor(preferences.filePath());
    auto reading = runOffThread([path] { return Preferences(path).texts(kDoneKey).value_or(QStringList()); });
    const QStringList stored = co_await reading;
    if (!*alive)
        co_return;
    keys_.unite(QSet<QString>(stored.begin(), stored.end()));
    path_ = path;

    if (const std::optional<QStringList> earlier = preferences.texts(kDoneKey)) {
        keys_.unite(QSet<QString>(earlier->begin(), earlier->end()));
        writing_ = true;
        auto moving = runOffThread([path, keys = keys_] { return write(path, keys); }, &writer_);
        const bool written = co_await moving;
        if (!*alive)
            co_return;
        writing_ = false;
        // The earlier copy goes only once the set's own file holds it.
        if (written)
            preferences.remove(kDoneKey);
        else
            dirty_ = true;
    }
    if (dirty_)
        schedule();
}

void DriveDoneKeys::insert(const QString &key)
{
    if (keys_.contains(key))
        return;
    keys_.insert(key);
    dirty_ = true;
    schedule();
}

void DriveDoneKeys::schedule()
{
    // A write under way is followed by one more when it ends.
    if (path_.isEmpty() || writing_ || timer_)
        return;
    timer_ = clock_.singleShot(kSaveDelay, [this] { save(); });
}

QCoro::Task<> DriveDoneKeys::save()
{
    const std::shared_ptr<bool> alive = alive_;
    // The timer whose callback this is must not go inside that callback.
    fired_ = std::move(timer_);
    if (!dirty_ || writing_)
        co_return;
    dirty_ = false;
    writing_ = true;
    // The set is shared with the copy, not copied. The copy goes before the write is reported
    // done: the next insert on the UI thread then finds the set its own and copies nothing.
    auto writing = runOffThread(
        [path = path_, keys = keys_]() mutable {
            const bool written = write(path, keys);
            keys = QSet<QString>();
            return written;
        },
        &writer_);
    const bool written = co_await writing;
    if (!*alive)
        co_return;
    writing_ = false;
    if (!written)
        dirty_ = true;
    if (dirty_)
        schedule();
}

bool DriveDoneKeys::flush()
{
    writer_.waitForDone();
    if (path_.isEmpty())
        return false;
    const bool written = write(path_, keys_);
    if (written)
        dirty_ = false;
    return written;
}

} // namespace lumivare
