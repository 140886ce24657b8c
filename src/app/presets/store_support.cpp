/*
 * Gives out ids from the clock, reads and writes whole files, and reads JSON lists from the
 * preferences. File failures become FileSystemErrors with translated text, while a damaged stored
 * list is only logged and yields what could be read. The raw text of such a list travels in
 * unreadableText until keepUnreadable stores it under a second key. The only state shared between
 * calls is the last id given out.
 */
#include "presets/store_support.h"

#include "base/atomic_write.h"
#include "base/errors.h"
#include "l10n/tr.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace lumivare::presets {

qint64 uniqueMicrosNow()
{
    // Shared by all threads, so ids made on different threads differ too.
    static std::atomic<qint64> last{0};
    const qint64 now =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    qint64 previous = last.load();
    qint64 next;
    do {
        // Two calls at microsecond 1000 return 1000 and 1001. If the system clock is set back, the
        // ids go on counting from the last one.
        next = std::max(now, previous + 1);
    } while (!last.compare_exchange_weak(previous, next));
    // A failed exchange has reloaded previous with the current value, so the loop computes next
    // afresh.
    return next;
}

namespace {

// "<verb> <file name>: <reason>" in the app language; the file name, not the whole path.
QString fileFailure(const QString &text, const QString &path, const QString &reason)
{
    return l10n::tr(text, {{QStringLiteral("name"), QFileInfo(path).fileName()}, {QStringLiteral("error"), reason}});
}

} // namespace

QByteArray readWholeFile(const QString &path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(fileFailure(QStringLiteral("Could not read {name}: {error}"), path, file.errorString()));
    // The size is asked first and the read still stops past the limit, for a file that grows.
    if (limit >= 0 && file.size() > limit)
        throw FileSystemError(l10n::tr(QStringLiteral("{name} is larger than {size} MB"),
                                       {{QStringLiteral("name"), QFileInfo(path).fileName()},
                                        {QStringLiteral("size"), QString::number(limit >> 20)}}));
    // The one byte beyond the limit tells a file of exactly the limit, which is accepted, from a
    // larger one. A limit of 0 accepts only an empty file; a negative one reads everything.
    const QByteArray bytes = limit >= 0 ? file.read(limit + 1) : file.readAll();
    if (limit >= 0 && bytes.size() > limit)
        throw FileSystemError(l10n::tr(QStringLiteral("{name} is larger than {size} MB"),
                                       {{QStringLiteral("name"), QFileInfo(path).fileName()},
                                        {QStringLiteral("size"), QString::number(limit >> 20)}}));
    // A failed read can return fewer bytes or none without throwing, so only the error state tells
    // it from a short file.
    if (file.error() != QFileDevice::NoError)
        throw FileSystemError(fileFailure(QStringLiteral("Could not read {name}: {error}"), path, file.errorString()));
    return bytes;
}

void writeNewFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw FileSystemError(
            fileFailure(QStringLiteral("Could not create {name}: {error}"), path, file.errorString()));
    // The flush brings out errors of data still in the buffer, which write() alone would not
    // report.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // Taken before close() and remove(), which can reset the error text.
        const QString reason = file.errorString();
        file.close();
        // A partial file left behind would make a later call for the same path fail, since NewOnly
        // refuses existing files. Only a file created here gets this far.
        file.remove();
        throw FileSystemError(fileFailure(QStringLiteral("Could not write {name}: {error}"), path, reason));
    }
}

void replaceFile(const QString &path, const QByteArray &bytes)
{
    if (const std::optional<QString> failure = writeFileAtomically(path, bytes))
        throw FileSystemError(fileFailure(QStringLiteral("Could not write {name}: {error}"), path, *failure));
}

void makeFolder(const QString &path)
{
    // mkpath also succeeds when the folder already exists, so repeated calls are fine.
    if (!QDir().mkpath(path))
        throw FileSystemError(
            l10n::tr(QStringLiteral("Could not create the folder {path}"), {{QStringLiteral("path"), path}}));
}

StoredObjects storedObjects(const Preferences &preferences, const QString &key)
{
    StoredObjects result;
    // A key that was never stored is the normal first start and is not logged.
    if (!preferences.contains(key))
        return result;
    const auto text = preferences.text(key);
    if (!text) {
        qCWarning(lcPreferences).noquote() << QStringLiteral("%1 is not a text; starting without it").arg(key);
        return result;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray()) {
        const QString reason =
            parseError.error != QJsonParseError::NoError ? parseError.errorString() : QStringLiteral("not a list");
        qCWarning(lcPreferences).noquote()
            << QStringLiteral("cannot read %1 (%2); starting without it").arg(key, reason);
        result.unreadableText = text;
        return result;
    }
    for (const QJsonValue &element : document.array()) {
        if (element.isObject()) {
            result.elements.append(element.toObject());
        } else {
            qCWarning(lcPreferences).noquote()
                << QStringLiteral("dropping an entry of %1 that is not an object").arg(key);
            // Keeps the whole list text, not just the bad entry; the good entries still go into
            // the result.
            result.unreadableText = text;
        }
    }
    return result;
}

void keepUnreadable(Preferences &preferences, const QString &key, std::optional<QString> &unreadableText)
{
    if (!unreadableText)
        return;
    preferences.setText(key + QStringLiteral(".bad"), *unreadableText);
    // Makes later calls do nothing, so the kept text is written once.
    unreadableText.reset();
}

} // namespace lumivare::presets
