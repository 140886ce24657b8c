// The export calls: the queue, one photo after the other, naming and the trace of each photo.
#include "export/export_service.h"

#include "base/errors.h"
#include "base/json_text.h"
#include "engine/pixels/export_log.h"
#include "engine/pool/background_render.h"
#include "export/export_naming.h"
#include "l10n/tr.h"
#include "library/library.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPromise>

#include <QCoro/QCoroFuture>

#include <exception>
#include <new>
#include <vector>

namespace lumivare {

namespace {

// How often a chosen name may be taken by someone else before the photo fails.
constexpr int kNameRetries = 100;
// Long side in pixels of the single retry that render() makes after running out of memory.
constexpr int kLowMemorySide = 2048;
// What a failure that is no exception reads as.
const QString kUnknownError = QStringLiteral("Unknown error");

QString overlayKind(const Watermark *overlay)
{
    if (!overlay)
        return QStringLiteral("Null");
    return dynamic_cast<const FrameOverlay *>(overlay) ? QStringLiteral("FrameOverlay") : QStringLiteral("Watermark");
}

// Replaces the previous photo's trace with one line. The file is closed before rendering starts,
// so the line is in place if the program dies during it. A trace that cannot be opened is skipped
// and the export goes on.
void writeFreshTrace(const QString &line)
{
    QFile file(ExportService::tracePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write((line + QLatin1Char('\n')).toUtf8());
        file.close(); // flushes
    }
}

// Finishes the promise whatever way the call ends, so the next call never waits forever.
struct ChainLink {
    std::shared_ptr<QPromise<void>> promise;
    ~ChainLink() { promise->finish(); }
};

} // namespace

QString ExportService::activeEdits(const Adjustments &adjustments)
{
    const json::Object edited = adjustments.toJson();
    const json::Object defaults = Adjustments::defaults().toJson();
    QStringList keys;
    for (const auto &[key, value] : edited.members()) {
        const json::Value *plain = defaults.find(key);
        // Values are compared as written JSON text. A key the defaults lack is held against a
        // default-built json::Value, so it is listed only when it holds something else.
        if (json::write(value) != (plain ? json::write(*plain) : json::write(json::Value())))
            keys.append(key);
    }
    return keys.join(QStringLiteral(", "));
}

// Only the extension of the path goes in, not the photo's name. With limit 0, no overlay and no
// edits, a .JPG gives "export .JPG · size full · overlay Null · edits:  · free ?".
QString ExportService::traceLine(const QString &photoPath, int maxSide, const Watermark *overlay,
                                 const Adjustments &edits)
{
    return QStringLiteral("export ") + export_naming::extensionWithDot(photoPath) + QStringLiteral(" · size ") +
           (maxSide == 0 ? QStringLiteral("full") : QString::number(maxSide)) + QStringLiteral(" · overlay ") +
           overlayKind(overlay) + QStringLiteral(" · edits: ") + activeEdits(edits) + QStringLiteral(" · free ?");
}

// Rethrows the error to sort it by type, then falls back to searching its text. The pointer must
// hold an exception, as rethrowing a null one is undefined.
bool ExportService::isOutOfMemory(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc &) {
        return true;
    } catch (...) {
    }
    // From the engine's workers a failure comes back as its text: OpenCV's allocation failure
    // names "Insufficient memory", a failed allocation of the standard library its type.
    const QString text = errorText(error, kUnknownError);
    return text.contains(QLatin1String("Insufficient memory")) || text.contains(QLatin1String("std::bad_alloc"));
}

QCoro::Task<> ExportService::exportPhotos(QList<PhotoPtr> photos, Library &library)
{
    ChainLink link{std::make_shared<QPromise<void>>()};
    link.promise->start();
    // Takes the tail of the queue and puts its own future there before anything suspends, so with
    // calls A, B and C, B waits for A and C for B. The link stays in the coroutine until runExport
    // ends, by return or exception, and only then lets the next call go.
    QFuture<void> before = exportChain_;
    exportChain_ = link.promise->future();
    auto running = runExport(std::move(photos), QPointer<Library>(&library), before);
    co_await running;
}

QCoro::Task<std::shared_ptr<const Watermark>> ExportService::overlay() const
{
    auto making = watermarkOverlay();
    std::optional<Watermark> watermark = co_await making;
    auto reading = frameBytes();
    const std::optional<QByteArray> frame = co_await reading;
    // A frame wins and carries the watermark, if any, inside it; a watermark alone goes as it is;
    // with neither the pointer stays null.
    std::shared_ptr<const Watermark> result;
    if (frame)
        result = std::make_shared<FrameOverlay>(std::vector<std::uint8_t>(frame->begin(), frame->end()),
                                                std::move(watermark));
    else if (watermark)
        result = std::make_shared<Watermark>(std::move(*watermark));
    co_return result;
}

QString ExportService::nextName(const Photo &photo)
{
    QString name;
    // With the counter at 7 this photo gets the name ending in "_0007", and 8 is stored for the
    // next one.
    if (naming_ == NamingMode::sequence)
        name = export_naming::sequenceName(prefix_, nextSequence_++);
    else
        name = export_naming::baseName(photo.path);
    save(); // the counter stays taken even when this photo fails
    return name;
}

void ExportService::finishIfDone()
{
    if (exportDone_ >= exportTotal_) {
        exportDone_ = 0;
        exportTotal_ = 0;
    }
    emit changed();
}

// Runs one call when its turn comes. The service can be destroyed during a co_await, so self is
// checked after each one before a member is touched. Folder, naming and overlay are read here, not
// when the call was queued, so settings changed while waiting apply.
QCoro::Task<> ExportService::runExport(QList<PhotoPtr> photos, QPointer<Library> library, QFuture<void> before)
{
    QPointer<ExportService> self(this);
    co_await before;
    if (!self || photos.isEmpty())
        co_return;
    if (!library)
        throw StateError(QStringLiteral("The library is gone"));

    // Nobody may be waiting for the call (the automatic export of a new shot): the panel shows
    // why it could not start, and the log keeps it.
    const auto refuse = [this](const QString &error) {
        lastError_ = error;
        qCWarning(lcExport).noquote() << QStringLiteral("failed: ") + error;
        emit changed();
    };
    const std::optional<QString> target = folderFor(*library);
    if (!target) {
        const QString error = l10n::tr(QStringLiteral("No export folder: open a folder of photos or choose one"));
        refuse(error);
        throw StateError(error);
    }
    const QString folder = *target;
    if (!QDir().mkpath(folder)) {
        const QString error =
            l10n::tr(QStringLiteral("Could not create the folder {path}"), {{QStringLiteral("path"), folder}});
        refuse(error);
        throw FileSystemError(error);
    }

    const int size = static_cast<int>(photos.size());
    // Counted only past the refusals above, so a refused call leaves no photos for the panel to
    // wait for.
    exportTotal_ += size;
    lastError_.reset();
    emit changed();

    int counted = 0;
    std::exception_ptr callFailure;
    try {
        // Made once and shared by the photos of the call; a failure here ends the whole call.
        auto making = overlay();
        const std::shared_ptr<const Watermark> overlay = co_await making;
        if (!self)
            co_return;

        for (const PhotoPtr &photo : photos) {
            const QString name = nextName(*photo);
            // Chosen just before each render, so copies written earlier in the call count: two
            // photos named IMG_1 become IMG_1.jpg and IMG_1-1.jpg.
            const QString chosen = export_naming::freeJpegPath(folder, name);
            QElapsedTimer stopwatch;
            stopwatch.start();
            const QString trace = tracePath();
            std::exception_ptr failure;
            QString written;
            try {
                writeFreshTrace(traceLine(photo->path, maxSide_, overlay.get(), photo->adjustments));
                auto rendering = render(photo, folder, name, chosen, overlay);
                written = co_await rendering;
            } catch (...) {
                failure = std::current_exception();
            }
            if (!self)
                co_return;
            // Removed after success and failure alike, so a trace still there at the next load()
            // belongs to a photo whose export did not get this far.
            QFile::remove(trace);
            if (!failure) {
                // The copy is already written here. An exception from a listener or the hook is
                // still reported as this photo's failure, and the loop goes on.
                try {
                    photo->exportedPath = written;
                    if (library)
                        emit library->changed();
                    if (onEditedSaved_)
                        onEditedSaved_(photo, written, false, false);
                    qCDebug(lcExport).noquote() << QStringLiteral("%1 -> %2 in %3 ms")
                                                       .arg(photo->fileName(), QFileInfo(written).fileName())
                                                       .arg(stopwatch.elapsed());
                } catch (...) {
                    failure = std::current_exception();
                }
            }
            if (failure) {
                const QString error = errorText(failure, kUnknownError);
                lastError_ = photo->fileName() + QStringLiteral(": ") + error;
                qCDebug(lcExport).noquote() << QStringLiteral("%1 failed: %2").arg(photo->fileName(), error);
            }
            ++exportDone_;
            ++counted;
            emit changed();
        }
    } catch (...) {
        callFailure = std::current_exception();
    }
    if (!self)
        co_return;
    if (callFailure) { // the photos never reached leave the counters, so the panel does not wait for them
        // If the third of 10 photos breaks the loop, counted is 2 and the total drops by 8; done
        // and total then meet, and finishIfDone() resets both.
        exportTotal_ -= size - counted;
        lastError_ = errorText(callFailure, kUnknownError);
        qCWarning(lcExport).noquote() << QStringLiteral("failed: ") + *lastError_;
    }
    finishIfDone();
    // Rethrown last, after the counters are settled, so that it reaches whoever awaits
    // exportPhotos().
    if (callFailure)
        std::rethrow_exception(callFailure);
}

QCoro::Task<QString> ExportService::render(PhotoPtr photo, QString folder, QString name, QString destination,
                                           std::shared_ptr<const Watermark> overlay)
{
    QPointer<ExportService> self(this);
    int side = maxSide_;
    bool shrunk = false;
    for (int taken = 0;;) {
        std::exception_ptr failure;
        try {
            auto exporting = BackgroundRender::exportFileInBackground(photo->path, photo->adjustments, destination,
                                                                      side, tracePath(), overlay);
            co_await exporting;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            const QString written = destination;
            co_return written;
        }
        if (!self)
            std::rethrow_exception(failure);
        // The smaller size is tried once, with the same destination, and stays in force for later
        // name retries. A second memory failure falls through to the checks below.
        if (!shrunk && isOutOfMemory(failure)) {
            shrunk = true;
            side = kLowMemorySide;
            qCDebug(lcExport).noquote()
                << QStringLiteral("%1: out of memory, retrying at 2048 px").arg(photo->fileName());
            continue;
        }
        // The name was free when chosen; a file there now was made by someone else meanwhile
        // (a failed write leaves none), so the photo takes the next free name.
        if (QFileInfo::exists(destination) && ++taken <= kNameRetries) {
            // If IMG_1.jpg appeared during the render, the next try goes to IMG_1-1.jpg. The
            // smaller-size retry does not use up any of these name changes.
            destination = export_naming::freeJpegPath(folder, name);
            continue;
        }
        // Reached when nothing sits at the destination, or after 100 name changes.
        std::rethrow_exception(failure);
    }
}

} // namespace lumivare
