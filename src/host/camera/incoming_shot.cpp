/*
 * Streams a photo to disk across two threads. The sink counts each piece on the main thread and
 * queues its write; finish and discard queue their own step behind those writes, so they see every
 * piece accepted before them. Both threads work on one shared State, which queued steps keep alive
 * after the shot itself is gone. The first of finish and discard wins, and later calls do nothing.
 */
#include "host/camera/incoming_shot.h"

#include "base/durable_file.h"
#include "base/errors.h"
#include "host/camera/save_shot.h"
#include "ptp/object_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <optional>

namespace lumivare::host {

namespace {

// The file at `path` holds the same bytes as the part file.
bool sameContent(const QString &path, const PartFile &part)
{
    QFile existing(path);
    QFile written(part.path());
    // Differing sizes settle the question without reading either file.
    if (!QFileInfo(path).isFile() || existing.size() != part.size() || !existing.open(QIODevice::ReadOnly) ||
        !written.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 1 << 20;
    for (qint64 offset = 0; offset < part.size(); offset += kChunk) {
        const QByteArray mine = written.read(kChunk);
        const QByteArray theirs = existing.read(kChunk);
        // An empty read before the end means a read failed. Without this test two failed reads
        // would compare as equal and the photo would pass for saved.
        if (mine.isEmpty() || mine != theirs)
            return false;
    }
    return true;
}

} // namespace

// The main thread touches `received` and `dropped`; everything else is the writer's.
struct IncomingShot::State {
    QString name;
    QString folder;
    Options options;
    qint64 received = 0;
    bool dropped = false;

    PartFile part;
    std::optional<QString> error;
    bool inMemory = false;
    QByteArray memory;

    void write(const QByteArray &piece)
    {
        // Once a failure has moved the photo to memory, later pieces must follow it there to keep
        // the bytes in order. This is tested before the error, which is set by then too.
        if (inMemory) {
            memory.append(piece);
            return;
        }
        // The part file is already discarded here; another piece would start a new one from the
        // middle of the photo.
        if (error)
            return;
        // Taken before the write so that a partly written piece can be split. If the part held
        // 1000 bytes and a 500-byte piece fails with the part at 1200, the piece is kept from byte
        // 200 on.
        const qint64 before = part.size();
        try {
            // Created with the first piece, so a download that brings no data leaves no file
            // behind.
            if (!part.isOpen())
                part = PartFile::create(folder, name);
            part.write(piece);
            return;
        } catch (const FileSystemError &failure) {
            error = failure.message();
        }
        if (!options.keepOnFailure) {
            part.discard();
            return;
        }
        // What reached the part file is read back; the rest of the photo stays in memory.
        memory = part.readAll();
        memory.append(piece.mid(part.size() - before));
        inMemory = true;
        part.discard();
    }

    Result finish()
    {
        Result result;
        if (!error && !part.isOpen())
            error = QStringLiteral("the camera sent no bytes");
        if (!error) {
            const QString fileName = ptp::lastNameSegment(name);
            const QString existing = QDir(folder).absoluteFilePath(fileName);
            // Checked before the commit, which would otherwise store the same photo again under a
            // numbered name.
            if (options.sameFileIsSaved && sameContent(existing, part)) {
                part.discard();
                return {Result::Outcome::alreadyThere, existing, QString(), QByteArray()};
            }
            QString stem;
            QString extension;
            splitFileName(fileName, stem, extension);
            try {
                return {Result::Outcome::saved, part.commit(stem, extension), QString(), QByteArray()};
            } catch (const FileSystemError &failure) {
                error = failure.message();
                if (options.keepOnFailure) {
                    // Read back before the discard below, which removes the only other copy of
                    // these bytes.
                    memory = part.readAll();
                    inMemory = true;
                }
                part.discard();
            }
        }
        result.error = *error;
        if (options.keepOnFailure)
            result.kept = std::exchange(memory, QByteArray());
        return result;
    }
};

IncomingShot::IncomingShot(QString name, QString folder, Options options) : state_(std::make_shared<State>())
{
    state_->name = std::move(name);
    state_->folder = std::move(folder);
    state_->options = options;
}

IncomingShot::IncomingShot(QString name, QString folder) : IncomingShot(std::move(name), std::move(folder), Options())
{
}

IncomingShot::~IncomingShot()
{
    discard();
}

PtpDataSink IncomingShot::sink()
{
    // The sink holds the state weakly, so it does not keep an abandoned shot's state alive.
    std::weak_ptr<State> weak = state_;
    return [weak](const QByteArray &piece) {
        const std::shared_ptr<State> state = weak.lock();
        if (!state || state->dropped)
            return;
        state->received += piece.size();
        // The queued write owns both the state and its piece, so it does not depend on the shot or
        // the caller's buffer.
        startOnShotWriter([state, piece] { state->write(piece); });
    };
}

qint64 IncomingShot::received() const
{
    return state_->received;
}

void IncomingShot::finish(std::function<void(Result)> done)
{
    if (ended_)
        return;
    ended_ = true;
    // Set at once on the main thread, so a piece arriving from now on is not queued behind the
    // final step.
    state_->dropped = true;
    std::shared_ptr<State> state = state_;
    // The step captures the state and not the shot, which may be destroyed before it runs.
    onShotWriter<Result>([state] { return state->finish(); }, std::move(done));
}

void IncomingShot::discard()
{
    if (ended_)
        return;
    ended_ = true;
    state_->dropped = true;
    std::shared_ptr<State> state = state_;
    // After the pieces still queued, so that none of them creates the part file again.
    startOnShotWriter([state] {
        state->error = QStringLiteral("discarded");
        state->part.discard();
        state->memory = QByteArray();
    });
}

} // namespace lumivare::host
