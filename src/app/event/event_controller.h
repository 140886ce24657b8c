#pragma once
// One event (an open party booth) while the event page is open: the shots that arrive in the
// event's booth session folder, each new one shown for two seconds, live view kept running, a
// viewed shot with the event's Drive QR code, picks, frame and layout for a print, and prints
// within the event's limit. Every shot goes to the event's Drive folder, every print to its prints
// folder. The event page makes one per visit and disposes it when it closes; the event screens
// read its state and call its operations. UI thread only.

#include "base/clock.h"
#include "booth/core/strip_layout.h"
#include "booth/style/booth_style.h"
#include "booth/style/booth_style_host.h"
#include "cloud/studio_event.h"
#include "event/event_print_job.h"
#include "event/event_setup.h"
#include "event/saved_event.h"
#include "library/photo.h"

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace lumivare {

class AppController;
class KioskSettings;
class OnlineOrders;
class Preferences;

class EventController : public QObject, public BoothStyleHost, public BoothStyle {
    Q_OBJECT
public:
    static constexpr Milliseconds kTickInterval{500};
    static constexpr Milliseconds kReviewTime{2000};
    static constexpr Milliseconds kLiveRetry{2000};

    explicit EventController(AppController &app, QObject *parent = nullptr);
    ~EventController() override;

    // The running event as saved, or none when nothing (readable) is saved.
    static std::optional<SavedEvent> saved(const Preferences &preferences);

    // Begins or resumes the event. Completes after the first live-view attempt; answers the
    // message to show when no booth session folder could be opened (the event is then not run).
    QCoro::Task<std::optional<QString>> start(StudioEvent event, EventSetup setup, qint64 printsMade = 0);

    // State.
    AppController &app() const { return app_; }
    KioskSettings &settings() const;
    OnlineOrders &onlineOrders() const;
    const std::optional<StudioEvent> &event() const { return event_; }
    const EventSetup &setup() const { return setup_; }
    EventStep step() const { return step_; }
    const QList<PhotoPtr> &shots() const { return shots_; }
    const std::optional<QString> &sessionFolder() const { return sessionFolder_; }
    const PhotoPtr &reviewed() const { return reviewed_; }
    const PhotoPtr &viewed() const { return viewed_; }
    qint64 printsMade() const { return printsMade_; }
    const QList<std::shared_ptr<EventPrintJob>> &jobs() const { return jobs_; }
    StripLayout layout() const { return layout_; }
    const QList<PhotoPtr> &picks() const { return picks_; }
    const std::optional<QString> &shareLink() const { return shareLink_; }
    const std::optional<QString> &shareError() const { return shareError_; }
    bool shareLoading() const { return shareLoading_; }
    const std::optional<QString> &liveError() const { return liveError_; }
    bool liveStarting() const { return liveStarting_; }
    bool framesLoaded() const { return framesLoaded_; }
    const std::optional<QString> &framePreparing() const { return framePreparing_; }
    const std::optional<QString> &frameError() const { return frameError_; }
    // An event takes no sample shot.
    bool sampling() const { return false; }

    // Derived.
    Milliseconds reviewLeft() const;
    int needed() const;
    bool ready() const { return picks_.size() == needed(); }
    bool layoutChosen() const;
    QString frameKey() const;
    std::optional<qint64> printsLeft() const;
    bool canPrint() const;
    int printing() const;
    std::shared_ptr<EventPrintJob> lastFailed() const;

    // Shooting step.
    void tick();
    void continueReview();
    void shoot();
    void view(const PhotoPtr &photo);
    void closeView();
    QCoro::Task<> loadShare();

    // Print step and jobs.
    void openPrint(const PhotoPtr &photo = nullptr);
    void closePrint();
    void togglePick(const PhotoPtr &photo);
    void unpickAt(int slot);
    void clearPicks();
    void chooseLayout(StripLayout layout);
    // A built-in style (with the layout it prints in, when given) or a slot frame.
    QCoro::Task<> chooseFrame(std::optional<BoothFrameStyle> builtIn, std::optional<StripLayout> layout = std::nullopt,
                              std::optional<SlotFrame> slot = std::nullopt);
    void printNow();
    void clearFailed();

    void leave();
    void end();
    // Ends the controller's own work; print jobs under way run on to their end.
    void dispose();

    // BoothStyleHost
    BoothStyleHostKind styleHostKind() const override { return BoothStyleHostKind::event; }
    bool shooting() const override { return event_ && step_ == EventStep::shooting; }
    QList<PhotoPtr> sessionShots() const override { return shots_; }
    bool disposed() const override { return disposed_; }
    void notifyStyleChanged() override { notify(); }
    // Applying the style sheet (applyStyle, also from the sheet's own button) commits it into the
    // setup, so that it outlives the page and a restart.
    void styleCommitted(const KioskStyle &style) override;
    std::optional<Preset> presetById(const QString &id) const override;
    Library &library() override;
    QCoro::Task<> exportPhotos(QList<PhotoPtr> photos) override;
    BoothUploader &uploader() override;
    QualityIssues qualityChecks() const override;
    bool shutterBusy() const override;
    bool shutterCounting() const override;
    void cancelShutter() override;
    void note(const QString &text) override;

signals:
    void changed();

private:
    QDateTime now() const;
    void notify();
    void setStep(EventStep step);
    void save();
    void trimPicks(int count);
    bool cameraCanShoot() const;
    QCoro::Task<> ensureLiveView(bool first = false);
    void stopLiveView();
    void sendReport();
    void removeRoutes();
    QCoro::Task<> loadFrames();
    void onLibrary();
    void onShutter();
    static QCoro::Task<> runJob(QPointer<EventController> self, std::weak_ptr<int> life, QPointer<AppController> app,
                                std::shared_ptr<EventPrintJob> job, EventSetup setup,
                                std::optional<QString> sessionFolder, QString eventId);

    AppController &app_;
    std::unique_ptr<Timer> ticker_;
    std::optional<StudioEvent> event_;
    EventSetup setup_;
    EventStep step_ = EventStep::shooting;
    QList<PhotoPtr> shots_;
    QSet<QString> seen_;
    std::optional<QString> sessionFolder_;
    PhotoPtr reviewed_;
    QDateTime reviewedAt_;
    PhotoPtr viewed_;
    qint64 printsMade_ = 0;
    QList<std::shared_ptr<EventPrintJob>> jobs_;
    StripLayout layout_ = StripLayout::single4x6;
    QList<PhotoPtr> picks_;
    std::optional<QString> shareLink_;
    std::optional<QString> shareError_;
    bool shareLoading_ = false;
    std::optional<QString> liveError_;
    bool liveStarting_ = false;
    std::optional<QDateTime> liveRetryAt_;
    bool framesLoaded_ = false;
    bool framesLoading_ = false;
    std::optional<QString> framePreparing_;
    std::optional<QString> frameError_;
    bool disposed_ = false;
    quint64 startSerial_ = 0; // of the last start, so that an older one that completes late goes no further
    // The folder routes of the running event: folder and the number setRoute gave it.
    QList<std::pair<QString, quint64>> routes_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0); // print jobs outliving this check it

    QMetaObject::Connection libraryConnection_;
    QMetaObject::Connection shutterConnection_;
};

} // namespace lumivare
