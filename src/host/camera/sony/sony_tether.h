#pragma once

#include "host/camera/camera_tether.h"
#include "host/camera/incoming_shot.h"
#include "host/camera/main_queue.h"
#include "host/camera/ptp_session.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumivare::host {

class ShotSaver;
class UsbCamera;

// A Sony camera whose USB connection is set to PC Remote, through Sony's SDIO extension of PTP:
// a four-step handshake, then a poll of all extended device properties every second (and on the
// camera's events) for the count of shots waiting in the camera's memory, the download of each
// through the in-memory handle, remote capture with the half- and full-press buttons, and live
// view through a SonyLiveView on the same session. Main thread only; every answer that arrives
// after the tether is gone is dropped.
class SonyTether final : public CameraTether {
public:
    struct Callbacks {
        std::function<QString()> destination; // the folder of new shots, asked at each save
        LogFunction log;
        std::function<void(const QString &path)> onSaved; // after each shot saved into the destination
    };

    static constexpr int kRetriesPerStep = 20;      // after the first try: 21 sends of one step
    static constexpr Milliseconds kRetryDelay{500}; // between tries of a step
    static constexpr Milliseconds kPollInterval{1000};
    static constexpr Milliseconds kSlowStart{3000};
    static constexpr Milliseconds kFocusWait{1000};
    static constexpr Milliseconds kFocusRecheck{50};
    static constexpr Milliseconds kPollAfterRelease{500};

    // The tether sends through the camera's one session, which its live view source shares.
    SonyTether(std::shared_ptr<PTPSession> ptp, Callbacks callbacks, Clock &clock = Clock::system());
    SonyTether(const UsbCamera &camera, Callbacks callbacks, Clock &clock = Clock::system());
    ~SonyTether() override;

    SonyTether(const SonyTether &) = delete;
    SonyTether &operator=(const SonyTether &) = delete;

    void start() override;
    void stop() override;
    void ptpEvent(const QByteArray &event) override;
    LiveViewLoop &liveView() override { return *liveView_; }
    CaptureControl &shutter() override { return shutter_; }
    void trigger(ErrorCompletion completion) override;

    bool connected() const { return connected_; }
    bool busy() const { return busy_; }
    bool downloading() const { return downloading_; }
    const QString &model() const { return model_; }
    // A shot's bytes wait to be saved again, or a save is under way.
    bool keepingShot() const;
    bool writingShot() const;

    // Models that ignore the buttons until about 3 s after PC Remote connected.
    static bool isSlowStarter(const QString &model);
    // The name of a shot the camera gives none for: "SONY_yyyyMMdd_HHmmss" with ".JPG" for
    // EXIF/JPEG, else ".ARW"; the time in local time.
    static QString fallbackName(quint16 format, const QDateTime &when);

private:
    // Handshake and device info.
    void connect(int step, int attempt);
    void connectedNow();
    void checkShutter();
    // Polls and downloads.
    void timerFired();
    void tick();
    void polled(quint16 code, const QByteArray &data);
    void fetch();
    void objectInfoAnswered(quint16 code, const QByteArray &data);
    void objectAnswered(const QString &name, quint16 code, const std::shared_ptr<IncomingShot> &shot);
    // Remote capture (sony_remote_capture.cpp).
    void press();
    void holdForFocus(const QDateTime &since, bool first);
    void release(ErrorText error);
    void control(quint16 code, quint16 value, std::function<void(quint16)> done);

    void log(const QString &line) const;
    std::weak_ptr<char> weak() const { return alive_; }

    std::shared_ptr<PTPSession> ptp_;
    Callbacks callbacks_;
    Clock &clock_;
    MainQueue queue_;
    std::unique_ptr<Timer> timer_;
    bool busy_ = false;
    bool connected_ = false;
    bool stopped_ = false;
    int failures_ = 0;
    bool warnedNoCounter_ = false;
    bool downloading_ = false;
    QDateTime connectedAt_;
    QString model_;
    std::unique_ptr<LiveViewLoop> liveView_;
    CaptureControl shutter_;
    std::shared_ptr<ShotSaver> saver_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace lumivare::host
