/*
 * Keeps photo frames on disk and hands out frames with a usable image path. Adding one reads the
 * file, finds its windows through framePixels, writes the image under a fresh id and then enters
 * it in the index; removing changes the index first and deletes the image second. Both go through
 * updateIndex, which chains the changes on lastUpdate_ so that each starts after the one before it
 * has ended. File work runs in worker jobs holding copies of paths and bytes, and a QPointer is
 * checked before the store is used again after a wait.
 */
#include "booth/frames/slot_frame_store.h"

#include "base/atomic_write.h"
#include "base/errors.h"
#include "base/json_text.h"
#include "base/off_thread.h"
#include "base/paths.h"
#include "booth/frames/frame_image_pixels.h"
#include "booth/frames/slot_detection.h"
#include "booth/frames/slot_frame_error.h"
#include "cloud/online_orders.h"
#include "l10n/tr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QPromise>
#include <QRegularExpression>

#include <QCoro/QCoroFuture>

#include <chrono>
#include <filesystem>
#include <memory>
#include <utility>

namespace lumivare {

namespace {

const QString kIndexName = QStringLiteral("index.json");

QString notAnImage()
{
    return l10n::tr(QStringLiteral("This file is not an image the app can read. Choose a PNG."));
}

void makeFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        throw FileSystemError(
            l10n::tr(QStringLiteral("Could not create the folder {path}"), {{QStringLiteral("path"), path}}));
}

[[noreturn]] void writeFailed(const QString &path, const QString &error)
{
    throw FileSystemError(l10n::tr(QStringLiteral("Could not write {path}: {error}"),
                                   {{QStringLiteral("path"), path}, {QStringLiteral("error"), error}}));
}

// An entry whose image file is missing is left out on its own, while one entry that is no object
// or fails to parse empties the whole result. updateIndex builds on this list, so what is left out
// here is also absent from the index it writes next.
QList<SlotFrame> readIndex(const QString &indexPath)
{
    QFile file(indexPath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isArray())
        return {};
    QList<SlotFrame> frames;
    try {
        for (const QJsonValue item : document.array()) {
            if (!item.isObject())
                return {};
            SlotFrame frame = SlotFrame::fromJson(item.toObject());
            if (frame.path && QFileInfo::exists(*frame.path))
                frames.append(std::move(frame));
        }
    } catch (const Error &) {
        return {};
    }
    return frames;
}

// The result is true whenever the call returns; failures leave as exceptions.
bool writeIndex(const QString &folder, const QList<SlotFrame> &frames)
{
    makeFolder(folder);
    json::Array list;
    for (const SlotFrame &frame : frames)
        list.add(frame.toJson());
    const QString path = QDir(folder).filePath(kIndexName);
    if (const std::optional<QString> failure = writeFileAtomically(path, json::write(list)))
        writeFailed(path, *failure);
    return true;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SlotFrameException(notAnImage());
    return file.readAll();
}

QString base36(quint64 value)
{
    return QString::number(value, 36).toLower();
}

// A new file in the folder named by a time-based id, never replacing one that exists.
SlotFrame writeNewLocal(const QString &folder, const QByteArray &bytes, quint64 micros)
{
    makeFolder(folder);
    // NewOnly makes the existence check and the creation one step, so two writers cannot both take
    // a name. If stamp 36 ("10.png") is taken, the next round tries 37 ("11.png").
    for (quint64 stamp = micros;; ++stamp) {
        const QString id = base36(stamp);
        const QString path = QDir(folder).filePath(id + QStringLiteral(".png"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Tells a taken name from other failures: without this check a folder that refuses
            // writing would keep the loop running.
            if (QFileInfo::exists(path))
                continue; // taken within the same microsecond
            writeFailed(path, file.errorString());
        }
        // The flush brings out errors of buffered bytes, such as a full disk, while they can still
        // be reported.
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            // Read before remove(), which resets the file's error.
            const QString error = file.errorString();
            file.remove();
            writeFailed(path, error);
        }
        SlotFrame frame;
        frame.id = id;
        frame.path = path;
        return frame;
    }
}

// Runs of "_" and "-" become one space and the last extension goes: "my_frame--v2.png" gives "my
// frame v2". A name made only of separators falls back to the translated "Frame".
QString frameName(const QString &imagePath)
{
    static const QRegularExpression separators(QStringLiteral("[_-]+"));
    const QString name = QFileInfo(imagePath).completeBaseName().replace(separators, QStringLiteral(" ")).trimmed();
    return name.isEmpty() ? l10n::tr(QStringLiteral("Frame")) : name;
}

// Whether the file lies directly in the folder, after links and ".." are resolved.
bool liesIn(const QString &path, const QString &folder)
{
    // A folder that does not exist has an empty canonical path, so the check on home keeps two
    // missing folders from counting as equal. Only the parent is resolved, not the file itself: a
    // link counts by where it lies, not by where it points.
    const QString home = QFileInfo(folder).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    return !home.isEmpty() && parent == home;
}

bool deleteInside(const QString &path, const QString &folder)
{
    const QFileInfo info(path);
    // exists() follows links and is false for one whose target is gone; isSymLink() lets such a
    // link still be removed.
    if (!info.exists() && !info.isSymLink())
        return false;
    if (!liesIn(path, folder) || info.isDir())
        return false;
    return QFile::remove(path);
}

// Writes beside the target and renames at the end, because ready() takes a file at the target path
// as a finished download. The inner block closes the file before the rename.
QString downloadedImage(const QString &folder, const QString &target, const QByteArray &bytes)
{
    makeFolder(folder);
    const QString temporary = target + QStringLiteral(".tmp");
    {
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            writeFailed(temporary, file.errorString());
        if (file.write(bytes) != bytes.size() || !file.flush())
            writeFailed(temporary, file.errorString());
    }
    std::error_code error;
    // This rename replaces an existing target, which QFile::rename refuses to do.
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error)
        writeFailed(target, QString::fromStdString(error.message()));
    return target;
}

// The hash is part of the names of images already on disk; with another algorithm ready() would
// not find them and would download them again.
quint32 addressHash(const QString &address)
{
    quint32 hash = 2166136261u; // FNV-1a
    for (const char byte : address.toUtf8()) {
        // The cast matters where char is signed: a byte above 127 would otherwise extend its sign
        // into the upper 24 bits.
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

QCoro::Task<FramePixels> framePixels(QByteArray bytes)
{
    auto work = runOffThread([bytes]() {
        QImage image = QImage::fromData(bytes);
        if (image.isNull())
            throw SlotFrameException(notAnImage());
        // Brings each decoded format to four non-premultiplied bytes a pixel in the order R, G, B,
        // A, as detectFrameSlots expects.
        image = image.convertToFormat(QImage::Format_RGBA8888);
        if (image.isNull() || image.width() <= 0 || image.height() <= 0)
            throw SlotFrameException(notAnImage());
        FramePixels pixels{image.width(), image.height(), {}};
        const QByteArray rgba = packedRgba(image);
        image = QImage(); // released before the search
        for (const SlotBox &box : detectFrameSlots(rgba, pixels.width, pixels.height))
            pixels.slotRects.append(box.rect());
        return pixels;
    });
    FramePixels found = co_await work;
    co_return found;
}

SlotFrameStore::Download SlotFrameStore::downloadThrough(OnlineOrders &orders)
{
    QPointer<OnlineOrders> client(&orders);
    // A coroutine lambda does not keep its captures alive, so client is read only before the first
    // wait; url is a parameter and lives in the coroutine's own frame. The QPointer turns a call
    // after the client's destruction into a StateError.
    return [client](QString url) -> QCoro::Task<QByteArray> {
        if (!client)
            throw StateError(QStringLiteral("the backend client is gone"));
        auto fetching = client->download(url);
        QByteArray bytes = co_await fetching;
        co_return bytes;
    };
}

// The ready future lets the first updateIndex pass its wait at once.
SlotFrameStore::SlotFrameStore(QString folder, QObject *parent)
    : QObject(parent),
      folder_(folder.isEmpty() ? QDir(paths::appSupport()).filePath(QStringLiteral("frames")) : std::move(folder)),
      lastUpdate_(QtFuture::makeReadyFuture())
{
}

QString SlotFrameStore::localFolder() const
{
    return QDir(folder_).filePath(QStringLiteral("local"));
}

QString SlotFrameStore::studioFolder() const
{
    return QDir(folder_).filePath(QStringLiteral("studio"));
}

// Does not queue behind updateIndex, so during an update it may still give the list from before
// it.
QCoro::Task<QList<SlotFrame>> SlotFrameStore::local()
{
    const QString index = QDir(localFolder()).filePath(kIndexName);
    auto reading = runOffThread([index]() { return readIndex(index); });
    QList<SlotFrame> frames = co_await reading;
    co_return frames;
}

// Each call leaves its own future in lastUpdate_ and waits for the one it found there: of calls A,
// B and C in a row, B waits for A and C for B. The exchange comes before the first wait, so no two
// calls on the store's thread get the same predecessor.
QCoro::Task<> SlotFrameStore::updateIndex(IndexChange change)
{
    // The turn of this update: finished when it ends, in any way.
    auto turn = std::make_shared<QPromise<void>>();
    turn->start();
    QFuture<void> previous = std::exchange(lastUpdate_, turn->future());
    // The destructor also ends the turn when writing throws; otherwise each later update would
    // wait forever. The failure itself reaches only the caller of this update.
    struct EndOfTurn {
        std::shared_ptr<QPromise<void>> turn;
        ~EndOfTurn() { turn->finish(); }
    } endOfTurn{turn};
    // Copied before the wait, since the store may be gone afterwards; nothing below uses a member.
    const QString folder = localFolder();
    co_await previous;
    const QString index = QDir(folder).filePath(kIndexName);
    // Reading, changing and writing form one worker job. The change therefore runs off the UI
    // thread and must capture plain values, no widgets or store.
    auto updating = runOffThread(
        [index, folder, change = std::move(change)]() { return writeIndex(folder, change(readIndex(index))); });
    co_await updating;
}

QCoro::Task<SlotFrame> SlotFrameStore::addLocal(QString imagePath)
{
    QPointer<SlotFrameStore> self(this);
    auto reading = runOffThread([imagePath]() { return readBytes(imagePath); });
    const QByteArray bytes = co_await reading;
    auto detecting = framePixels(bytes);
    const FramePixels pixels = co_await detecting;
    if (pixels.slotRects.isEmpty())
        throw SlotFrameException(l10n::tr(
            QStringLiteral("No photo windows found: the frame needs transparent windows where the photos go.")));
    if (!self)
        throw StateError(QStringLiteral("the frame store is gone"));
    const quint64 micros = quint64(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    const QString folder = localFolder();
    // The image is written before the index entry, because readIndex drops entries whose file does
    // not exist.
    auto writing = runOffThread([folder, bytes, micros]() { return writeNewLocal(folder, bytes, micros); });
    SlotFrame frame = co_await writing;
    frame.name = frameName(imagePath);
    frame.width = pixels.width;
    frame.height = pixels.height;
    frame.slotRects = pixels.slotRects;
    frame.source = SlotFrameSource::local;
    if (!self)
        throw StateError(QStringLiteral("the frame store is gone"));
    auto saving = self->updateIndex([frame](QList<SlotFrame> frames) {
        frames.prepend(frame);
        return frames;
    });
    co_await saving;
    if (self)
        emit self->changed();
    co_return frame;
}

// The index goes first: if writing it fails, the exception leaves the image in place. The result
// of deleteInside is ignored, so a frame whose image lies elsewhere still leaves the list and
// keeps its file.
QCoro::Task<> SlotFrameStore::removeLocal(SlotFrame frame)
{
    QPointer<SlotFrameStore> self(this);
    const QString folder = localFolder();
    const QString key = frame.key();
    auto saving = updateIndex([key](QList<SlotFrame> frames) {
        frames.removeIf([&key](const SlotFrame &entry) { return entry.key() == key; });
        return frames;
    });
    co_await saving;
    if (frame.path) {
        const QString path = *frame.path;
        auto deleting = runOffThread([path, folder]() { return deleteInside(path, folder); });
        co_await deleting;
    }
    if (self)
        emit self->changed();
}

QCoro::Task<SlotFrame> SlotFrameStore::ready(SlotFrame frame, Download download)
{
    if (frame.source == SlotFrameSource::local) {
        const std::optional<QString> path = frame.path;
        auto checking = runOffThread([path]() { return path && QFileInfo(*path).isFile(); });
        const bool present = co_await checking;
        if (!present)
            throw SlotFrameException(l10n::tr(QStringLiteral("The frame’s file is gone.")));
        co_return frame;
    }
    if (!frame.imageUrl)
        throw SlotFrameException(l10n::tr(QStringLiteral("The frame has no image.")));
    // The id becomes part of a file name: a record read from anywhere must not steer it elsewhere.
    if (!SlotFrame::isSafeId(frame.id))
        throw SlotFrameException(l10n::tr(QStringLiteral("The studio frame’s id cannot name a file.")));
    // The last use of the store itself; from here on the coroutine works on its own copies and
    // needs no QPointer.
    const QString folder = studioFolder();
    // The address is part of the name, so a studio frame that gets a new image address is
    // downloaded anew instead of showing the old file.
    const QString target = QDir(folder).filePath(studioFrameFileName(frame.id, *frame.imageUrl));
    auto checking = runOffThread([target]() { return QFileInfo(target).isFile(); });
    const bool present = co_await checking;
    if (!present) {
        auto fetching = download(*frame.imageUrl);
        const QByteArray bytes = co_await fetching;
        auto writing = runOffThread([folder, target, bytes]() { return downloadedImage(folder, target, bytes); });
        co_await writing;
    }
    SlotFrame result = frame.withPath(target);
    co_return result;
}

// For id "f1" and address "a" the hash is 3826002220, in base 36 "1r9wi7g", which gives
// "f1-1r9wi7g.png". The id goes in unchanged, so callers check it with isSafeId first, as ready()
// does.
QString studioFrameFileName(const QString &id, const QString &imageUrl)
{
    return id + u'-' + base36(addressHash(imageUrl)) + QStringLiteral(".png");
}

} // namespace lumivare
