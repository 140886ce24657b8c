#pragma once
// Writes full-size edited JPEG copies of library photos into the export folder, one export call
// after the other, and keeps the export settings under the "export." preference keys: folder,
// long-side limit, naming, automatic export of new shots, the text watermark and the photo
// frame. Emits changed() on every change of its settings or its progress.

#include "base/clock.h"
#include "base/errors.h"
#include "engine/pixels/overlay.h"
#include "library/photo.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace lumivare {

class Library;
class Preferences;

enum class NamingMode { original, sequence };

// "original", "sequence"; an unknown text gives none.
QString namingModeText(NamingMode mode);
std::optional<NamingMode> namingModeFromText(const QString &text);

// The settings an update changes; absent fields keep theirs.
struct ExportSettingsUpdate {
    std::optional<QString> outputFolder = std::nullopt;
    std::optional<int> maxSide = std::nullopt;
    std::optional<NamingMode> naming = std::nullopt;
    std::optional<QString> prefix = std::nullopt;
    std::optional<bool> autoExportShots = std::nullopt;
};

struct WatermarkUpdate {
    std::optional<bool> enabled = std::nullopt;
    std::optional<QString> text = std::nullopt;
    std::optional<WatermarkPosition> position = std::nullopt;
    std::optional<double> size = std::nullopt;
    std::optional<double> opacity = std::nullopt;
};

struct WatermarkSettings {
    bool enabled = false;
    QString text = QStringLiteral("© Lumivare");
    WatermarkPosition position = WatermarkPosition::bottomRight;
    double size = 0.22;
    double opacity = 0.7;
};

class ExportService : public QObject {
    Q_OBJECT
public:
    // Called after each edited copy is written: the photo, the copy's path, replace and force.
    using EditedSaved = std::function<void(const PhotoPtr &photo, const QString &copyPath, bool replace, bool force)>;

    explicit ExportService(Preferences &preferences, Clock &clock = Clock::system(), QObject *parent = nullptr);
    ~ExportService() override;

    const std::optional<QString> &outputFolder() const { return outputFolder_; }
    int maxSide() const { return maxSide_; }
    NamingMode naming() const { return naming_; }
    const QString &prefix() const { return prefix_; }
    qint64 nextSequence() const { return nextSequence_; }
    bool autoExportShots() const { return autoExportShots_; }
    const WatermarkSettings &watermark() const { return watermark_; }
    const std::optional<QString> &framePath() const { return framePath_; }
    bool frameOn() const { return frameOn_; }

    // Progress: both 0 when idle. lastError is "<file name>: <error>" of the last failed photo,
    // or the error of a call that failed as a whole (an export folder that cannot be made).
    int exportTotal() const { return exportTotal_; }
    int exportDone() const { return exportDone_; }
    const std::optional<QString> &lastError() const { return lastError_; }

    void setOnEditedSaved(EditedSaved hook) { onEditedSaved_ = std::move(hook); }
    const EditedSaved &onEditedSaved() const { return onEditedSaved_; }

    // Reads the settings, drops the obsolete quality keys, notifies, then reports an export
    // that the previous run did not finish (from the trace file).
    QCoro::Task<> load();
    void update(const ExportSettingsUpdate &changes);
    void updateWatermark(const WatermarkUpdate &changes);
    void useDefaultFolder();
    // outputFolder, else "Export" in the library's folder; none without either, so that nothing
    // lands wherever the program happened to be started.
    std::optional<QString> folderFor(const Library &library) const;

    // Queues an export of the photos behind the calls made before. The completion fails only
    // when the call fails outside the handling of one photo (a photo's failure sets lastError).
    QCoro::Task<> exportPhotos(QList<PhotoPtr> photos, Library &library);

    // The frame PNG when the frame is on and its file can be read; none otherwise.
    QCoro::Task<std::optional<QByteArray>> frameBytes() const;
    // Copies the PNG into the frames folder and makes it the frame; a PNG without transparency
    // fails with a FrameFormatError and changes nothing.
    QCoro::Task<> importFrame(QString path);
    static bool isFramePng(const QByteArray &bytes);
    void updateFrame(bool on, std::optional<QString> path = std::nullopt);
    // Removes the frame at once; the completion follows the deletion of the file, which happens
    // only for a frame this service imported.
    QCoro::Task<> clearFrame();

    // The trace file of the photo being exported: "export-trace.txt" in application support.
    static QString tracePath();
    // The keys of the adjustments' JSON whose values differ from the defaults', joined by ", ".
    static QString activeEdits(const Adjustments &adjustments);
    // The first trace line of a photo's export (without its line break).
    static QString traceLine(const QString &photoPath, int maxSide, const Watermark *overlay, const Adjustments &edits);
    // Whether an export failed for want of memory, so that it is worth one more try smaller:
    // std::bad_alloc, or an error whose text says so (as the engine's workers answer).
    static bool isOutOfMemory(const std::exception_ptr &error);
    // The watermark overlay of the settings; none when off or the text is blank.
    QCoro::Task<std::optional<Watermark>> watermarkOverlay() const;

signals:
    void changed();

private:
    void save();
    QCoro::Task<> runExport(QList<PhotoPtr> photos, QPointer<Library> library, QFuture<void> before);
    QCoro::Task<std::shared_ptr<const Watermark>> overlay() const;
    // The base name of the photo's copy; sequence naming takes the next number. Saves.
    QString nextName(const Photo &photo);
    // Renders and writes the photo; answers the path written (another free name when the chosen
    // one was taken meanwhile).
    QCoro::Task<QString> render(PhotoPtr photo, QString folder, QString name, QString destination,
                                std::shared_ptr<const Watermark> overlay);
    QCoro::Task<> reportUnfinishedExport();
    void finishIfDone();

    Preferences &preferences_;
    Clock &clock_;
    bool loaded_ = false;

    std::optional<QString> outputFolder_;
    int maxSide_ = 0;
    NamingMode naming_ = NamingMode::original;
    QString prefix_ = QStringLiteral("Session");
    qint64 nextSequence_ = 1;
    bool autoExportShots_ = false;
    WatermarkSettings watermark_;
    std::optional<QString> framePath_;
    bool frameOn_ = false;

    int exportTotal_ = 0;
    int exportDone_ = 0;
    std::optional<QString> lastError_;
    QFuture<void> exportChain_;
    EditedSaved onEditedSaved_;
};

// importFrame's refusal of a file that cannot frame a photo; the message is the user text.
class FrameFormatError : public Error {
public:
    using Error::Error;
};

} // namespace lumivare
