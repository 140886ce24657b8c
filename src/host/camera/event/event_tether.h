#pragma once

#include "host/camera/camera_tether.h"
#include "host/camera/capture_control.h"
#include "host/camera/completions.h"
#include "host/camera/incoming_shot.h"
#include "host/camera/live_view_loop.h"
#include "host/camera/main_queue.h"
#include "host/camera/ptp_session.h"
#include "host/camera/unsaved_shots.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumivare::host {

// The tether of Nikon and Canon cameras on USB. It asks the camera what it supports, then every
// second finds the photos that are new on the camera, from the camera's event queue or by
// comparing the list of object handles with the previous one, and downloads each of them once
// (bounded retries) into the destination folder. Photos already on the card when the tether
// starts are left there, except those an earlier session of the same camera announced and did
// not save (unplugged during the download, a full disk): they come first. Nothing is ever
// deleted on the camera. Remote capture and live view
// are the maker's (the Nikon sequences are in event_tether_nikon.cpp, the Canon side in
// event_tether_canon.cpp and canon_capture.cpp).
//
// Every command goes through the camera's one PTP session; replies, timers and retries that
// come after the tether is gone do nothing. Main thread only.
class EventTether final : public CameraTether {
public:
    enum class Maker { nikon, canon };
    // "Nikon" or "Canon": in log lines and, upper-cased, in the name of a file the camera gives
    // no name.
    static QString makerName(Maker maker);

    // Asked at every save for the folder to save into.
    using Destination = std::function<QString()>;
    // A photo was written, with its absolute path.
    using SavedCallback = std::function<void(const QString &path)>;

    static constexpr Milliseconds kPollInterval{1000};
    static constexpr int kFullListingEvery = 5; // polls with an event queue between two listings
    static constexpr int kDownloadAttempts = 3;
    static constexpr Milliseconds kRetryDelay{1000};

    // unsaved: the photos announced and not saved, shared by the tethers of the process (none:
    // this tether's own).
    EventTether(Maker maker, std::shared_ptr<PTPSession> ptp, Destination destination, LogFunction log,
                SavedCallback onSaved, Clock &clock = Clock::system(), std::shared_ptr<UnsavedShots> unsaved = {});
    ~EventTether() override;

    EventTether(const EventTether &) = delete;
    EventTether &operator=(const EventTether &) = delete;

    void start() override;
    void stop() override;
    void ptpEvent(const QByteArray &event) override;
    LiveViewLoop &liveView() override { return *liveView_; }
    CaptureControl &shutter() override { return shutter_; }
    void trigger(ErrorCompletion completion) override;

    // Reads the event queue once and starts the downloads it announces; done gets the event
    // data (empty without an event queue, or when the camera refused). Not called once the
    // tether is gone.
    void checkEvents(std::function<void(const QByteArray &)> done);
    // Starts the download of one object, at most once while it is on its way.
    void download(quint32 handle);
    // The camera announced an object: photos whose save failed are tried again first, then it
    // is downloaded.
    void announced(quint32 handle);
    // The camera's key in the unsaved shots: its maker, model and serial number once GetDeviceInfo
    // answered, a key of this tether's own before.
    const QString &cameraKey() const { return cameraKey_; }

    // The user text of a Nikon failure: "Nikon " + operation + ": " + what the code means.
    static QString nikonError(const QString &operation, quint16 code);

    Maker maker() const { return maker_; }
    const QString &model() const { return model_; }
    std::optional<quint16> eventOp() const { return eventOp_; }
    bool busy() const { return busy_; }
    int ticks() const { return ticks_; }
    const std::optional<QSet<quint32>> &known() const { return known_; }
    const QSet<quint32> &seen() const { return seen_; }
    const QSet<quint32> &downloading() const { return downloading_; }
    bool nikonControlMode() const { return nikonControlMode_; }
    bool nikonCapture1Arg() const { return nikonCapture1Arg_; }

    // Canon EOS cameras of the EOS M class (and PowerShot and IXUS models that shoot like them)
    // take a single full press and report the button state; they need the operations listed.
    static bool isEosM(const QString &model, const QSet<quint16> &ops);
    // The remote mode an EOS M class model is put into before its first capture; none for the
    // others and for models that need none.
    static std::optional<quint32> eosMRemoteMode(const QString &model, const QSet<quint16> &ops);

    // What the Canon event queue reported: property values, allowed values, the camera status.
    const QHash<quint32, quint32> &canonProps() const { return canonProps_; }
    const QHash<quint32, QList<quint32>> &canonAllowed() const { return canonAllowed_; }
    std::optional<quint32> canonStatus() const { return canonStatus_; }
    bool canonCapturePrepared() const { return canonCapturePrepared_; }

private:
    using Reply = std::function<void(quint16 code, const QByteArray &data)>;

    // Sends through the session; the reply runs only while the tether exists.
    void send(quint16 opcode, const QList<quint32> &parameters, Reply reply);
    // The same with a data phase to the camera.
    void send(quint16 opcode, const QList<quint32> &parameters, QByteArray data, Reply reply);
    void after(Seconds delay, std::function<void()> block);

    void deviceInfoAnswered(quint16 code, const QByteArray &data);
    void beginPolling();
    void tick();
    void listHandles();
    void objectInfoAnswered(quint32 handle, quint16 code, const QByteArray &data);
    void objectAnswered(quint32 handle, const QString &name, quint16 code, const std::shared_ptr<IncomingShot> &shot);
    void saved(quint32 handle, const QString &name, const IncomingShot::Result &result);
    void retry(quint32 handle, const QString &text);
    void downloadUnsaved();

    // Nikon (event_tether_nikon.cpp).
    void nikonStartUp();
    void nikonTrigger();
    void nikonPrepareAndCapture();
    void nikonCapture(int tries);
    void nikonSecondSend(const QList<quint32> &parameters, int tries);
    void nikonRetry(quint16 code, int tries);
    void nikonAfterShot();
    void nikonWaitBusy(Milliseconds every, int tries, std::function<void(quint16)> done);

    // Canon (event_tether_canon.cpp: start-up, events, capture preparation; canon_capture.cpp:
    // the shutter sequences).
    std::shared_ptr<LiveViewSource> makeCanonLiveView();
    void canonStartUp();
    QList<quint32> canonEvents(const QByteArray &data);
    void canonTrigger();
    void canonPrepare(std::function<void()> then);
    void canonCardTarget(std::function<void()> then);
    void canonShot();
    void canonRemoteRelease();
    void canonPress();
    void canonFullPressed(quint16 code);
    void canonFocus(QDateTime since, Milliseconds wait, bool manual, std::function<void(bool failed)> completion);
    void canonEosMPress();
    void canonButton(QDateTime since, Milliseconds wait, quint16 last, std::function<void(quint16 button)> completion);
    quint32 canonOlcVersion() const;
    Milliseconds elapsedSince(const QDateTime &since) const;

    Maker maker_;
    std::shared_ptr<PTPSession> ptp_;
    Destination destination_;
    LogFunction log_;
    SavedCallback onSaved_;
    Clock &clock_;
    std::unique_ptr<Timer> timer_;
    bool busy_ = false;
    int ticks_ = 0;
    std::optional<quint16> eventOp_;
    std::optional<QSet<quint32>> known_;
    QSet<quint32> seen_;
    QHash<quint32, int> failures_;
    QSet<quint32> downloading_;
    std::shared_ptr<UnsavedShots> unsaved_;
    QString cameraKey_;
    QSet<quint32> saveFailed_; // tried again at the next announcement
    QSet<quint16> ops_;
    QSet<quint16> props_;
    QString model_;
    QHash<quint32, quint32> canonProps_;
    QHash<quint32, QList<quint32>> canonAllowed_;
    std::optional<quint32> canonStatus_;
    bool canonCapturePrepared_ = false;
    bool nikonControlMode_ = false;
    bool nikonCapture1Arg_ = false;
    std::unique_ptr<LiveViewLoop> liveView_;
    CaptureControl shutter_;
    MainQueue queue_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace lumivare::host
