#pragma once
// The one owner of every service of the application. main builds it once; every screen receives
// it and reaches the services through it. Construction touches no disk, network or channel
// method; init brings the services up in their order. All of it runs on the UI thread.

#include "booth/core/booth_host.h"
#include "booth/core/frame_text.h"
#include "booth/core/strip_layout.h"
#include "booth/screen/booth_screen_host.h"
#include "booth/slot_frame.h"
#include "camera/pending_answer.h"
#include "controller/app_environment.h"
#include "engine/liquify/liquify_field.h"
#include "engine/model/adjustments.h"
#include "engine/model/frame_style.h"
#include "engine/model/lab_stats.h"
#include "engine/pool/engine_job.h"
#include "library/photo.h"
#include "presets/preset.h"
#include "vision/tools/erase_stroke.h"
#include "vision/tools/id_photo_spec.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace lumivare {

class Appearance;
class Booth;
class BoothScreen;
class CameraService;
class ColorRefStore;
class DriveRestClient;
class DriveUploader;
class EngineWorkerPool;
class ExportService;
class KioskAccount;
class KioskSettings;
class KioskWindow;
class Library;
class MachineId;
class OnlineOrders;
class PresetStore;
class PrintService;
class QualityFilter;
class Shutter;
class SlotFrameStore;
class TetherSettings;
class UpdateCheck;
class UploadReport;
class WifiTether;

class AppController : public QObject, public BoothHost, public BoothScreenHost {
    Q_OBJECT
public:
    static inline const QString kWorkingFolderKey = QStringLiteral("workingFolder");
    static inline const QString kWifiTetherKey = QStringLiteral("wifiTether.enabled");
    static constexpr Milliseconds kSampleWait{15000};
    // How long the raw file of a sample may still arrive after its image and be deleted.
    static constexpr Milliseconds kSampleRawWindow{30000};
    // The folder of composed booth prints inside the working folder, in every language.
    static inline const QString kPrintsFolder = QStringLiteral("Ảnh in");

    explicit AppController(AppEnvironment environment, QObject *parent = nullptr);
    ~AppController() override;

    // Services built with the controller.
    CameraService &camera() override { return *camera_; }
    Library &library() override { return *library_; }
    const Library &library() const { return *library_; }
    PresetStore &presets() { return *presets_; }
    UpdateCheck &updates() { return *updates_; }
    ExportService &exports() { return *exports_; }
    ColorRefStore &colorRefs() { return *colorRefs_; }
    TetherSettings &tether() { return *tether_; }
    WifiTether &wifi() { return *wifi_; }
    QualityFilter &quality() { return *quality_; }
    const QualityFilter &quality() const { return *quality_; }
    Appearance &appearance() { return *appearance_; }
    PrintService &printing() { return *printing_; }
    KioskSettings &kiosk() { return *kiosk_; }
    SlotFrameStore &slotFrames() { return *slotFrames_; }
    DriveUploader &drive() { return *drive_; }
    const DriveUploader &drive() const { return *drive_; }
    DriveRestClient &driveClient() { return *driveClient_; }

    // Services built on first use, then kept.
    Shutter &shutter();
    Booth &booth();
    BoothScreen &boothScreen();
    OnlineOrders &online();
    KioskAccount &account();
    UploadReport &uploads();
    MachineId &machineId();
    KioskWindow &kioskWindow();

    Preferences &preferences() { return preferences_; }
    Clock &clock() { return clock_; }

    // The start sequence; called once, after the engine's workers have started.
    QCoro::Task<> init();

    // Makes the folder the working folder: opened in the library, stored, and the camera's
    // destination of new files.
    QCoro::Task<> openFolder(QString folder) override;
    // The default working folder: "Pictures/Lumivare" in the home folder, or the
    // "Pictures/ZelkStudio" of an earlier version when only that exists.
    static QString defaultWorkingFolder();
    QString defaultFolder() const override { return defaultWorkingFolder(); }
    // HOME, else USERPROFILE, else ".".
    static QString homeDir();

    // Turns Wi-Fi tethering on or off and remembers the choice.
    QCoro::Task<> setWifiTether(bool on);

    // New shots.
    // Shoots a sample for the kiosk's style step and moves it into the folder as
    // "sample-<microseconds>.<ext>": its path, or none when busy, refused or nothing came in 15 s.
    QCoro::Task<std::optional<QString>> captureSample(QString folder);
    // The upload key of the photo's current edit state.
    QString editedKey(const Photo &photo) const;
    // A sample shot is waiting for its file.
    bool samplePending() const { return pendingSample_.has_value() && !pendingSample_->isDone(); }

    // Operations on photos, through the engine's workers and the library's history.
    // The photo's findings (stored in the library); an empty set when the check could not run.
    QCoro::Task<QualityIssues> checkQuality(PhotoPtr photo);
    // True when a frame was found and applied.
    QCoro::Task<bool> autoFrame(PhotoPtr photo, FrameStyle style);
    QCoro::Task<> autoColor(PhotoPtr photo);
    // Throws "Engine not started" at once without a running engine.
    QCoro::Task<AnalysisSummary> analyze(PhotoPtr photo);
    QCoro::Task<QString> idPhoto(PhotoPtr photo, IdPhotoSpec spec, quint32 background, QString outPath, int copies,
                                 double angle);
    QCoro::Task<> erase(PhotoPtr photo, EraseStrokes strokes);
    void undoErasing(Photo &photo);
    bool hasErasing(const Photo &photo) const;
    std::optional<LiquifyField> loadLiquify(const Photo &photo) const;
    void saveLiquify(Photo &photo, const LiquifyField &field);
    // The same, with the sidecar written (or deleted) on a worker thread; the edit is recorded
    // once the file is there. A file error is thrown to the awaiting caller and records nothing.
    QCoro::Task<> saveLiquifyInBackground(PhotoPtr photo, LiquifyField field);
    // The number of photos matched.
    QCoro::Task<int> matchColorsToThis(PhotoPtr photo);
    Preset savePreset(const Photo &photo, const QString &name);
    void mirror(const QList<PhotoPtr> &photos);
    // Throws "Engine not started" at once without a running engine.
    QCoro::Task<LabStats> labStats(QString path);

    // Uploads.
    struct PendingUploads {
        QList<PhotoPtr> originals;
        QList<PhotoPtr> edited;
    };
    PendingUploads pendingUploads() const;
    QCoro::Task<> uploadAllNow() override;
    QList<PhotoPtr> heldBack() const;
    QCoro::Task<> uploadAnyway(PhotoPtr photo);
    QCoro::Task<> uploadPhoto(PhotoPtr photo);

    // Booth compositions, written into "Ảnh in" of the working folder; the file's path.
    // autoPrint is accepted from callers and changes nothing: the print settings decide.
    QCoro::Task<QString> composeStripFor(QList<PhotoPtr> photos, StripLayout layout, QColor background,
                                         std::optional<QString> caption, std::optional<QString> framePath,
                                         bool share = true, std::optional<bool> autoPrint = std::nullopt);
    // Never shared or printed.
    QCoro::Task<QString> composeSlotFrameFor(QList<PhotoPtr> photos, SlotFrame frame, std::optional<FrameText> text);
    // Hands a written strip to the Drive uploader.
    void shareStrip(const QString &path);

    // What the customer screen reads.
    CredentialStore &credentialStore() override { return credentials_; }
    std::optional<int> shutterCountdown() const override;
    BoothSessionPtr currentBoothSession() const override;
    bool mirrorsLiveView() const override;
    bool vietnamese() const override;

private:
    // The liquify flag of the photo's adjustments as one history entry, and a new source revision.
    void recordLiquify(Photo &photo, bool kept);
    using Composer = std::function<QCoro::Task<QByteArray>(QStringList preparedPaths)>;

    QCoro::Task<QString> openRoot(QString folder);
    void startWifi();
    void onShot(const QString &path);
    QCoro::Task<> handleShot(QString path);
    QCoro::Task<QString> renameShot(QString path);
    // The photo's copy, as the export hook of init sends it on.
    void editedCopySaved(const PhotoPtr &photo, const QString &copyPath, bool replace, bool force);
    QCoro::Task<QString> composeSheet(QList<PhotoPtr> photos, Composer compose, bool share);
    // The running pool; throws StateError "Engine not started" without one.
    static EngineWorkerPool &engine();

    Preferences &preferences_;
    CredentialStore &credentials_;
    Clock &clock_;
    channel::BinaryMessenger &messenger_;
    AppEnvironment environment_;

    // In their order of construction; the uploader and its REST client come last.
    std::unique_ptr<CameraService> camera_;
    std::unique_ptr<Library> library_;
    std::unique_ptr<PresetStore> presets_;
    std::unique_ptr<UpdateCheck> updates_;
    std::unique_ptr<ExportService> exports_;
    std::unique_ptr<ColorRefStore> colorRefs_;
    std::unique_ptr<TetherSettings> tether_;
    std::unique_ptr<WifiTether> wifi_;
    std::unique_ptr<QualityFilter> quality_;
    std::unique_ptr<Appearance> appearance_;
    std::unique_ptr<PrintService> printing_;
    std::unique_ptr<KioskSettings> kiosk_;
    std::unique_ptr<SlotFrameStore> slotFrames_;
    std::unique_ptr<DriveRestClient> driveClient_;
    std::unique_ptr<DriveUploader> drive_;

    std::unique_ptr<MachineId> machineId_;
    std::unique_ptr<KioskWindow> kioskWindow_;
    std::unique_ptr<OnlineOrders> online_;
    std::unique_ptr<KioskAccount> account_;
    std::unique_ptr<UploadReport> uploads_;
    std::unique_ptr<Shutter> shutter_;
    std::unique_ptr<Booth> booth_;
    std::unique_ptr<BoothScreen> boothScreen_;

    // The sample shot waiting for its image (completed with the path, or none on time-out).
    std::optional<PendingAnswer<std::optional<QString>>> pendingSample_;
    // Non-image files that came while a sample was pending, decided on when its image arrives.
    QStringList setAside_;
    // The base name of the last sample and until when its raw file is still deleted.
    std::optional<QString> lastSampleName_;
    QDateTime lastSampleUntil_;
};

} // namespace lumivare
