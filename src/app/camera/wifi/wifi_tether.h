#pragma once

#include "base/clock.h"
#include "camera/wifi/pauses.h"
#include "camera/wifi/ptp_bytes.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;
class QUdpSocket;

namespace lumivare {

class Preferences;

namespace wifi {
class Ptp;
}

enum class WifiTetherStatus { off, searching, connecting, ready, failed };

// "off", "searching", ...
QString wifiTetherStatusName(WifiTetherStatus status);

// Where the tether talks. The product uses the defaults; tests point every part at loopback
// (their own ports, the one address 127.0.0.1), so nothing leaves the machine.
struct WifiNetwork {
    // The camera listens for the announce here (UDP).
    quint16 announcePort = 51562;
    // The camera calls back here (TCP); 0 lets the system choose.
    quint16 callbackPort = 51560;
    // This computer's addresses that a camera can reach; none given: the machine's interfaces.
    std::function<QStringList()> localAddresses;
    // The announce targets for these local and remembered addresses; none given: the broadcast
    // address, the remembered cameras and each local /24.
    std::function<QStringList(const QStringList &local, const QStringList &remembered)> announceTargets;
};

// Where pictures go: the library's open folder, or none.
using FolderGetter = std::function<std::optional<QString>()>;

// Brings the pictures of a Fujifilm camera in over the local network: it announces itself, the
// camera calls back and names its address and port, the tether opens a PTP session over one of
// the two Wi-Fi transports and, once a second, downloads every new picture into the working
// folder, deletes it on the camera once it is on the disk and publishes the saved file's path
// (shot). On any failure it waits 2 seconds and searches again, trying the other transport after
// a failed handshake. What it did with each picture is remembered per camera across sessions: a
// picture saved before whose delete did not go through is deleted again, never saved twice, and
// one that cannot be saved is tried three times and then left on the camera.
// Everything runs on the UI thread; emits changed() on every change of its state.
class WifiTether : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kDefaultCameraPort = 55740;
    static constexpr Milliseconds kPollInterval{1000};
    static constexpr Milliseconds kRetryPause{2000};
    static constexpr Milliseconds kConnectPause{1000};
    static constexpr Milliseconds kAnnouncePause{1500};
    static constexpr Milliseconds kAnnounceBatchPause{8};
    static constexpr Milliseconds kHelloLimit{5000};
    static constexpr Milliseconds kHelloLate{50};
    static constexpr int kMaxLogLines = 300;
    static constexpr int kRememberedCameras = 4;
    static constexpr int kSaveAttempts = 3;
    // A hello longer than this is not a camera's; what came so far is taken.
    static constexpr qsizetype kMaxHelloBytes = 64 * 1024;
    static inline const QString kCameraIpsKey = QStringLiteral("wifi.cameraIps");

    WifiTether(Preferences &preferences, Clock &clock, WifiNetwork network = {}, QObject *parent = nullptr);
    ~WifiTether() override;

    // Stores the folder getter and, unless already running, runs the loop; returns when the loop
    // ends (after stop). Never throws.
    QCoro::Task<> start(FolderGetter folder);
    // Ends the loop: closes the discovery and the session, waits for the loop to end, then the
    // status is off with no error.
    QCoro::Task<> stop();

    bool running() const { return running_; }
    WifiTetherStatus status() const { return status_; }
    std::optional<QString> error() const { return error_; }
    std::optional<QString> camera() const { return camera_; }
    std::optional<QString> address() const { return address_; }
    // The last 300 lines, oldest first.
    const QStringList &log() const { return log_; }
    // The port the call-back listener has now; 0 while none listens.
    quint16 listeningPort() const;

signals:
    void changed();
    // The full path of a saved picture.
    void shot(const QString &path);

private:
    struct Discovery;
    struct LoopRun;
    struct Found {
        QString ip;
        std::optional<QString> name;
        quint16 port = kDefaultCameraPort;
    };

    static bool isCurrent(const QPointer<WifiTether> &self, quint64 generation);
    void set(WifiTetherStatus status, std::optional<QString> error = std::nullopt);
    void addLog(const QString &line);

    QCoro::Task<Found> discover(quint64 generation);
    static std::unique_ptr<QUdpSocket> datagramSocket(const std::shared_ptr<Discovery> &discovery);
    QCoro::Task<> announce(std::shared_ptr<Discovery> discovery, QStringList localAddresses, QStringList targets);
    // The first call-back from the local network; the socket belongs to the listener.
    QCoro::Task<QTcpSocket *> acceptCamera(std::shared_ptr<Discovery> discovery, QStringList localAddresses);
    QCoro::Task<QString> readHello(std::shared_ptr<Discovery> discovery, QTcpSocket *peer);
    void closeDiscovery();

    // A picture whose handling outlives its session: saved and not yet deleted on the camera, or
    // not saved. Known by its handle and ObjectInfo (name, size, capture date).
    struct HandledPicture {
        quint32 handle = 0;
        wifi::ObjectInfo info;
        std::optional<QString> savedAs; // the file it was saved as
        int failedSaves = 0;
    };

    QCoro::Task<> session(Found found, quint64 generation);
    // One picture; true when it is done with for this session.
    QCoro::Task<bool> download(std::shared_ptr<wifi::Ptp> ptp, quint32 handle, quint64 generation);
    // DeleteObject; true when the camera took it.
    QCoro::Task<bool> deleteOnCamera(std::shared_ptr<wifi::Ptp> ptp, quint32 handle, const wifi::ObjectInfo &info);
    HandledPicture *handledPicture(quint32 handle, const wifi::ObjectInfo &info);
    void forgetPicture(quint32 handle, const wifi::ObjectInfo &info);
    // Logs a failed save; true when the picture is given up (it stays on the camera).
    bool saveFailed(quint32 handle, const wifi::ObjectInfo &info, const QString &reason);
    // Closes the session and the discovery when they belong to the loop of that generation.
    QCoro::Task<> closeOwn(quint64 generation);
    // The file name of a new picture: camera name, local date and time, the camera's extension.
    QString shotBaseName() const;

    Preferences &preferences_;
    Clock &clock_;
    WifiNetwork network_;
    wifi::Pauses pauses_;

    bool running_ = false;
    quint64 generation_ = 0;
    WifiTetherStatus status_ = WifiTetherStatus::off;
    std::optional<QString> error_;
    std::optional<QString> camera_;
    std::optional<QString> address_;
    QStringList log_;
    FolderGetter folder_;
    std::shared_ptr<Discovery> discovery_;
    std::shared_ptr<wifi::Ptp> session_;
    quint64 sessionGeneration_ = 0;
    bool usePtpIp_ = false;
    std::shared_ptr<LoopRun> run_;
    // Per camera name, for the life of the tether.
    QHash<QString, QList<HandledPicture>> handled_;
};

} // namespace lumivare
