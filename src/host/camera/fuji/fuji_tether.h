#pragma once

#include "host/camera/camera_tether.h"
#include "host/camera/capture_control.h"
#include "host/camera/fuji/fuji_live_view.h"
#include "host/camera/incoming_shot.h"
#include "host/camera/live_view_loop.h"
#include "host/camera/main_queue.h"
#include "host/camera/ptp_session.h"
#include "host/platform/usb/camera_files.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumivare::host {

class UsbCamera;

// A Fujifilm camera over USB in its tether-shooting mode. It polls the camera once a second for
// new objects (through the change-list property 0xD212 when the camera has it), downloads every
// new photo into the destination folder, reports it, and only then deletes it on the camera. It
// also shoots on command, with live view ended around the shot. Everything goes through the
// camera's one PTP session, shared with the live view source. Main thread only.
class FujiTether final : public CameraTether {
public:
    // The current destination folder.
    using Destination = std::function<QString()>;
    // A photo was saved at this absolute path.
    using Saved = std::function<void(const QString &path)>;

    static constexpr Milliseconds kPollInterval{1000};
    static constexpr qsizetype kBlindPollingLimit = 100; // objects at the first listing
    static constexpr int kGetObjectAttempts = 3;
    // ObjectInfo's size of an object of 4 GB or more: its true size is not known.
    static constexpr qint64 kSizeOfLargeObjects = 0xFFFFFFFF;
    static constexpr Milliseconds kFocusPoll{20};
    static constexpr Milliseconds kFocusLimit{15000};
    static constexpr Milliseconds kChangePoll{50};
    static constexpr Milliseconds kChangeLimit{35000};

    // Sends through the camera's one session. catchUpExisting: download what is on the card at the
    // first listing (a Fujifilm tether already ran in this process). Nothing is sent before start.
    FujiTether(const UsbCamera &camera, bool catchUpExisting, Destination destination, LogFunction log, Saved onSaved,
               Clock &clock = Clock::system());
    FujiTether(std::shared_ptr<PTPSession> ptp, bool catchUpExisting, Destination destination, LogFunction log,
               Saved onSaved, Clock &clock = Clock::system());
    ~FujiTether() override;

    FujiTether(const FujiTether &) = delete;
    FujiTether &operator=(const FujiTether &) = delete;

    void start() override;
    void stop() override;
    // Ignored: this tether polls.
    void ptpEvent(const QByteArray &) override {}
    LiveViewLoop &liveView() override { return liveView_; }
    CaptureControl &shutter() override { return shutter_; }
    void trigger(ErrorCompletion completion) override;

    bool supportsFujiEvents() const { return supportsFujiEvents_; }
    bool blindPolling() const { return blindPolling_; }
    const std::optional<QSet<quint32>> &known() const { return known_; }
    const QSet<quint32> &downloading() const { return downloading_; }
    const QSet<quint16> &props() const { return props_; }

    // The folder holds a file of exactly this name (no -1, -2 variants) and this size.
    static bool alreadySaved(const QString &name, quint32 size, const QString &folder);

private:
    using Continue = std::function<void()>;
    using Done = std::function<void(Continue)>;
    using Body = std::function<void(Done)>;
    using CodeCompletion = std::function<void(quint16)>;

    // Polling and downloads (fuji_tether.cpp).
    void deviceInfoAnswered(quint16 code, const QByteArray &data);
    void tick();
    void changeListAnswered(quint16 code, const QByteArray &data);
    void listHandles(bool force);
    void sendListing();
    void listed(quint16 code, const QByteArray &data);
    void download(quint32 handle);
    void objectInfoAnswered(quint32 handle, quint16 code, const QByteArray &data);
    void objectAnswered(const CameraFile &file, bool announced, quint16 code,
                        const std::shared_ptr<IncomingShot> &shot);
    void stored(const CameraFile &file, bool announced, const IncomingShot::Result &shot);
    void release(quint32 handle);

    // Remote capture (fuji_capture.cpp).
    void shoot(Continue resume);
    void withPriorityMode(Body body);
    void focusAndShoot(ErrorCompletion completion);
    void action(quint16 control, ErrorCompletion completion);
    void setProp(quint16 property, quint16 value, CodeCompletion completion);
    void waitForFocus(QDateTime since, std::function<void(std::optional<quint16>)> completion);
    void waitForChange(QDateTime since, std::function<void()> completion);

    void log(const QString &line) const;

    std::shared_ptr<PTPSession> ptp_;
    Destination destination_;
    LogFunction log_;
    Saved onSaved_;
    Clock &clock_;
    std::unique_ptr<Timer> timer_;
    bool busy_ = false;
    std::optional<QSet<quint32>> known_;
    bool supportsFujiEvents_ = false;
    bool blindPolling_ = true;
    QSet<quint32> downloading_;
    QHash<quint32, int> failures_;
    QSet<quint16> props_;
    bool listNext_ = false;
    bool catchUpExisting_;
    bool stopped_ = false;
    std::shared_ptr<FujiLiveView> liveViewSource_;
    LiveViewLoop liveView_;
    CaptureControl shutter_;
    MainQueue queue_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace lumivare::host
