/*
 * Holds the export settings, keeps them in the preferences, and prepares the frame and watermark
 * drawn over exported photos. load() has to run first: until then save() does nothing and changes
 * live only in memory. The update methods change the fields, save and emit changed(), and the
 * export calls read the same fields when their turn comes. Slow work on the trace, the frame files
 * and the watermark picture goes through runOffThread with copies of what it needs.
 */
#include "export/export_service.h"

#include "base/atomic_write.h"
#include "base/enum_names.h"
#include "base/off_thread.h"
#include "base/paths.h"
#include "base/preferences.h"
#include "engine/pixels/export_log.h"
#include "export/frame_file.h"
#include "export/watermark_image.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "platform/analytics.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <vector>

namespace lumivare {

namespace {

// load() and save() must use the same keys; a renamed key leaves the value already stored unread.
const QString kFolder = QStringLiteral("export.folder");
const QString kMaxSide = QStringLiteral("export.maxSide");
const QString kNaming = QStringLiteral("export.naming");
const QString kPrefix = QStringLiteral("export.prefix");
const QString kSequence = QStringLiteral("export.sequence");
const QString kAuto = QStringLiteral("export.auto");
const QString kWm = QStringLiteral("export.wm");
const QString kWmText = QStringLiteral("export.wmText");
const QString kWmPos = QStringLiteral("export.wmPos");
const QString kWmSize = QStringLiteral("export.wmSize");
const QString kWmOpacity = QStringLiteral("export.wmOpacity");
const QString kFrame = QStringLiteral("export.frame");
const QString kFrameOn = QStringLiteral("export.frameOn");

// These texts are what save() stores for the naming, so changing one breaks settings already
// stored.
constexpr EnumName<NamingMode> kNamingRows[] = {
    {NamingMode::original, "original"},
    {NamingMode::sequence, "sequence"},
};
constexpr auto kNamingNames = enumNames("NamingMode", kNamingRows);

// Deletes the file on a background thread; a failure is of no consequence.
QCoro::Task<> removeInBackground(QString path)
{
    try {
        auto removing = runOffThread([path] { return QFile::remove(path); });
        co_await removing;
    } catch (...) {
    }
}

} // namespace

QString namingModeText(NamingMode mode)
{
    return kNamingNames.name(mode, NamingMode::original);
}
std::optional<NamingMode> namingModeFromText(const QString &text)
{
    return kNamingNames.fromName(text);
}

// The queue starts with a finished future, so the first export call has nothing to wait for.
ExportService::ExportService(Preferences &preferences, Clock &clock, QObject *parent)
    : QObject(parent), preferences_(preferences), clock_(clock), exportChain_(QtFuture::makeReadyFuture())
{
}

// Does not wait for running exports; runExport and render notice the end through a QPointer.
ExportService::~ExportService() = default;

QCoro::Task<> ExportService::load()
{
    const Preferences &p = preferences_;
    outputFolder_ = p.text(kFolder);
    maxSide_ = static_cast<int>(p.integer(kMaxSide, 0));
    naming_ = p.member(kNaming, namingModeFromText, NamingMode::original);
    prefix_ = p.text(kPrefix, QStringLiteral("Session"));
    nextSequence_ = p.integer(kSequence, 1);
    autoExportShots_ = p.truth(kAuto, false);
    const WatermarkSettings defaults;
    watermark_.enabled = p.truth(kWm, defaults.enabled);
    watermark_.text = p.text(kWmText, defaults.text);
    // Taken as stored; the watermark checks the place when it draws.
    watermark_.position =
        static_cast<WatermarkPosition>(static_cast<int>(p.integer(kWmPos, static_cast<int>(defaults.position))));
    watermark_.size = p.real(kWmSize, defaults.size);
    watermark_.opacity = p.real(kWmOpacity, defaults.opacity);
    framePath_ = p.text(kFrame);
    frameOn_ = p.truth(kFrameOn, false);
    preferences_.remove(QStringLiteral("export.quality"));
    preferences_.remove(QStringLiteral("export.quality97"));
    // Set only once the fields are read: a save() before that would replace the stored settings
    // with the field defaults.
    loaded_ = true;
    emit changed();
    // Comes after changed(), so listeners have the settings without waiting for the trace file.
    auto reporting = reportUnfinishedExport();
    co_await reporting;
}

// Writes every setting each time. An unset folder or frame removes its key, so that load() finds
// none again rather than an old path.
void ExportService::save()
{
    if (!loaded_)
        return;
    Preferences &p = preferences_;
    if (outputFolder_)
        p.setText(kFolder, *outputFolder_);
    else
        p.remove(kFolder);
    p.setInteger(kMaxSide, maxSide_);
    p.setText(kNaming, namingModeText(naming_));
    p.setText(kPrefix, prefix_);
    p.setInteger(kSequence, nextSequence_);
    p.setTruth(kAuto, autoExportShots_);
    p.setTruth(kWm, watermark_.enabled);
    p.setText(kWmText, watermark_.text);
    p.setInteger(kWmPos, static_cast<int>(watermark_.position));
    p.setReal(kWmSize, watermark_.size);
    p.setReal(kWmOpacity, watermark_.opacity);
    if (framePath_)
        p.setText(kFrame, *framePath_);
    else
        p.remove(kFrame);
    p.setTruth(kFrameOn, frameOn_);
}

void ExportService::update(const ExportSettingsUpdate &changes)
{
    // An absent folder means no change here, so going back to the library's folder takes
    // useDefaultFolder().
    if (changes.outputFolder)
        outputFolder_ = changes.outputFolder;
    maxSide_ = changes.maxSide.value_or(maxSide_);
    naming_ = changes.naming.value_or(naming_);
    prefix_ = changes.prefix.value_or(prefix_);
    autoExportShots_ = changes.autoExportShots.value_or(autoExportShots_);
    save();
    emit changed();
}

// An export call that has already made its overlay keeps it; the change shows in the next call
// that builds one.
void ExportService::updateWatermark(const WatermarkUpdate &changes)
{
    watermark_.enabled = changes.enabled.value_or(watermark_.enabled);
    watermark_.text = changes.text.value_or(watermark_.text);
    watermark_.position = changes.position.value_or(watermark_.position);
    watermark_.size = changes.size.value_or(watermark_.size);
    watermark_.opacity = changes.opacity.value_or(watermark_.opacity);
    save();
    emit changed();
}

void ExportService::useDefaultFolder()
{
    outputFolder_.reset();
    save();
    emit changed();
}

std::optional<QString> ExportService::folderFor(const Library &library) const
{
    if (outputFolder_)
        return *outputFolder_;
    if (!library.root())
        return std::nullopt;
    return QDir(*library.root()).filePath(QStringLiteral("Export"));
}

// One fixed path is enough because photos are exported one at a time; the export, the engine and
// reportUnfinishedExport() share it.
QString ExportService::tracePath()
{
    return QDir(paths::appSupport()).filePath(QStringLiteral("export-trace.txt"));
}

// A trace file found at load time was left by an export that did not come back to remove it. No
// member is touched after the await, so this needs no check that the service still exists.
QCoro::Task<> ExportService::reportUnfinishedExport()
{
    try {
        const QString path = tracePath();
        auto reading = runOffThread([path]() -> std::optional<QString> {
            QFile file(path);
            if (!file.exists())
                return std::nullopt;
            if (!file.open(QIODevice::ReadOnly))
                throw FileSystemError(QStringLiteral("Could not read ") + path);
            const QString text = QString::fromUtf8(file.readAll());
            file.close();
            // Deleted once read, so that the same unfinished export is not reported at the next
            // start too.
            file.remove();
            return text;
        });
        const std::optional<QString> trace = co_await reading;
        if (trace) {
            qCDebug(lcExport).noquote() << QStringLiteral("the last export did not finish:\n") + *trace;
            Analytics::tap(QStringLiteral("export_killed"));
        }
    } catch (...) {
        // The report is a courtesy: nothing of it may stop the start.
    }
}

// The frame.

bool ExportService::isFramePng(const QByteArray &bytes)
{
    return frame_file::isFramePng(bytes);
}

// Without a path only the switch changes: updateFrame(false) keeps framePath_, so turning it on
// again brings the same frame back.
void ExportService::updateFrame(bool on, std::optional<QString> path)
{
    frameOn_ = on;
    if (path)
        framePath_ = std::move(path);
    save();
    emit changed();
}

// A frame that is off, unset or unreadable gives none instead of an error, so the export goes on
// without it.
QCoro::Task<std::optional<QByteArray>> ExportService::frameBytes() const
{
    if (!frameOn_ || !framePath_)
        co_return std::nullopt;
    const QString path = *framePath_;
    auto reading = runOffThread([path]() -> std::optional<QByteArray> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QByteArray bytes = file.readAll();
        // readAll() returns what it got before an error, so a partly read PNG is dropped here.
        if (file.error() != QFileDevice::NoError)
            return std::nullopt;
        return bytes;
    });
    std::optional<QByteArray> bytes = co_await reading;
    co_return bytes;
}

// Reads, checks and writes the copy before touching any setting, so a failure in one of these
// steps leaves the current frame in use.
QCoro::Task<> ExportService::importFrame(QString path)
{
    QPointer<ExportService> self(this);
    auto reading = runOffThread([path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw FileSystemError(QStringLiteral("Could not read ") + path);
        return file.readAll();
    });
    const QByteArray bytes = co_await reading;
    if (!self)
        co_return;
    if (!isFramePng(bytes))
        throw FrameFormatError(l10n::tr(QStringLiteral("Choose a PNG with a transparent area for the photo")));

    const QString folder = frame_file::framesFolder();
    const QString target = QDir(folder).filePath(QStringLiteral("frame-%1.png").arg(clock_.now().toMSecsSinceEpoch()));
    auto writing = runOffThread([folder, target, bytes] {
        if (!QDir().mkpath(folder))
            throw FileSystemError(
                l10n::tr(QStringLiteral("Could not create the folder {path}"), {{QStringLiteral("path"), folder}}));
        // Complete or not there at all: a failed write leaves no partial frame behind.
        if (const std::optional<QString> failure = writeFileAtomically(target, bytes))
            throw FileSystemError(l10n::tr(
                QStringLiteral("Could not write {name}: {error}"),
                {{QStringLiteral("name"), QFileInfo(target).fileName()}, {QStringLiteral("error"), *failure}}));
        return true;
    });
    co_await writing;
    if (!self)
        co_return;

    // Read after the awaits, so it is the frame set at this moment. The setting moves to the new
    // copy before the old one is deleted, so it does not name a removed file. Two imports in the
    // same millisecond share a target, which must then stay.
    const std::optional<QString> previous = framePath_;
    updateFrame(true, target);
    if (previous && *previous != target && frame_file::isImportedFrame(*previous)) {
        auto removing = removeInBackground(*previous);
        co_await removing;
    }
}

QCoro::Task<> ExportService::clearFrame()
{
    // Kept aside because the reset below forgets the path. The settings change before the first
    // suspension; only the deletion is waited for.
    const std::optional<QString> previous = framePath_;
    framePath_.reset();
    frameOn_ = false;
    save();
    emit changed();
    // Only a copy this service imported is ours to delete; the user's own files stay.
    if (previous && frame_file::isImportedFrame(*previous)) {
        auto removing = removeInBackground(*previous);
        co_await removing;
    }
}

// The watermark.

QCoro::Task<std::optional<Watermark>> ExportService::watermarkOverlay() const
{
    // A copy, so that text, place, size and opacity belong together even if the settings change
    // while the picture is drawn.
    const WatermarkSettings settings = watermark_;
    const QString text = settings.text.trimmed();
    if (!settings.enabled || text.isEmpty())
        co_return std::nullopt;
    // The application font is read here on the calling thread; the worker gets its own copy.
    const QFont font = watermark_image::textFont(QGuiApplication::font());
    auto rendering = runOffThread([text, font] { return watermark_image::renderPng(text, font); });
    const QByteArray png = co_await rendering;
    if (png.isEmpty())
        co_return std::nullopt;
    std::optional<Watermark> watermark(std::in_place, std::vector<std::uint8_t>(png.begin(), png.end()),
                                       settings.position, settings.size, settings.opacity);
    co_return watermark;
}

} // namespace lumivare
