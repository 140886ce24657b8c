#include "host/camera/sony/sony_tether.h"

#include "host/camera/device_info.h"
#include "host/camera/sony/shot_saver.h"
#include "host/camera/sony/sony_codes.h"
#include "host/camera/sony/sony_live_view.h"
#include "host/camera/sony/sony_props.h"
#include "host/platform/usb/camera_files.h"
#include "host/platform/usb/usb_camera.h"
#include "ptp/little_endian.h"
#include "ptp/ptp_codes.h"

#include <QLocale>
#include <QSet>

#include <algorithm>

namespace lumivare::host {

namespace {

// The size of a shot as the log shows it ("24.6 MB"); the host's texts are English.
QString fileSize(qint64 bytes)
{
    return QLocale(QLocale::English).formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

// A name the shot can be saved under: the camera's last path component when it is a real name.
} // namespace

SonyTether::SonyTether(std::shared_ptr<PTPSession> ptp, Callbacks callbacks, Clock &clock)
    : ptp_(std::move(ptp)), callbacks_(std::move(callbacks)), clock_(clock), queue_(clock), connectedAt_(clock.now()),
      liveView_(std::make_unique<LiveViewLoop>(std::make_shared<SonyLiveView>(ptp_), callbacks_.log, clock)),
      shutter_(callbacks_.log), saver_(ShotSaver::create({callbacks_.destination, callbacks_.log, callbacks_.onSaved}))
{
    // Live view holds its pictures back while a download or a capture is under way.
    liveView_->setPaused([this] { return downloading_ || shutter_.running(); });
}

SonyTether::SonyTether(const UsbCamera &camera, Callbacks callbacks, Clock &clock)
    : SonyTether(camera.ptpSession(), std::move(callbacks), clock)
{
}

SonyTether::~SonyTether()
{
    saver_->release();
}

void SonyTether::log(const QString &line) const
{
    if (callbacks_.log)
        callbacks_.log(line);
}

bool SonyTether::keepingShot() const
{
    return saver_->keeping();
}

bool SonyTether::writingShot() const
{
    return saver_->writing();
}

bool SonyTether::isSlowStarter(const QString &model)
{
    static const QSet<QString> slowStarters = {
        "ZV-E10",    "ZV-1",     "DSC-RX100M7", "ILCE-7RM4", "ILCE-7RM4A", "DSC-RX0M2", "ILCE-7M3",
        "ILCE-7SM3", "ILCE-7M4", "ILCE-7M5",    "ILCE-9M2",  "ILCE-1",     "ILCE-7C",
    };
    return slowStarters.contains(model);
}

QString SonyTether::fallbackName(quint16 format, const QDateTime &when)
{
    return QStringLiteral("SONY_") + when.toLocalTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
           (format == ptp::FormatExifJpeg ? QStringLiteral(".JPG") : QStringLiteral(".ARW"));
}

void SonyTether::start()
{
    if (!ptp_) {
        log(QStringLiteral("Sony: the camera's session is not open"));
        return;
    }
    connect(1, 0);
}

void SonyTether::stop()
{
    stopped_ = true;
    timer_.reset();
    stopSharedPieces();
    if (ptp_)
        ptp_->clearQueue();
    // The camera may have handed a shot over whose save failed: it is written out now.
    saver_->release();
}

void SonyTether::ptpEvent(const QByteArray &event)
{
    if (!connected_ || event.size() < 8)
        return;
    const quint16 code = ptp::le16(event, 6);
    if (std::find(std::begin(sony::ShotEvents), std::end(sony::ShotEvents), code) != std::end(sony::ShotEvents))
        tick();
}

// Handshake: Connect 1, Connect 2, GetExtDeviceInfo 200, Connect 3. A failed step is tried again
// on its own, 0.5 s later, up to 20 more times.
void SonyTether::connect(int step, int attempt)
{
    if (stopped_)
        return;
    const bool last = step < 1 || step > 3;
    const quint16 opcode = step == 3 ? sony::SdioGetExtDeviceInfo : sony::SdioConnect;
    const QList<quint32> parameters =
        step == 3 ? QList<quint32>{sony::ProtocolVersion} : QList<quint32>{quint32(last ? 3 : step), 0, 0};
    std::weak_ptr<char> alive = weak();
    ptp_->send(opcode, parameters, std::nullopt, [this, alive, step, attempt, last](quint16 code, QByteArray) {
        if (alive.expired() || stopped_)
            return;
        if (code == ptp::ResponseOK) {
            if (last)
                connectedNow();
            else
                connect(step + 1, 0);
            return;
        }
        if (attempt < kRetriesPerStep) {
            queue_.after(kRetryDelay, [this, step, attempt] { connect(step, attempt + 1); });
            return;
        }
        liveView_->setSupported(false);
        log(QStringLiteral("Sony PC Remote handshake failed at step %1/4 (%2). Is USB Connection set to PC Remote?")
                .arg(last ? 4 : step)
                .arg(ptp::hex(code)));
    });
}

void SonyTether::connectedNow()
{
    connected_ = true;
    connectedAt_ = clock_.now();
    liveView_->setSupported(true);
    log(QStringLiteral("Sony PC Remote connected: take a photo"));
    checkShutter();
    timer_ = clock_.periodic(kPollInterval, [this] { timerFired(); });
    tick();
}

void SonyTether::checkShutter()
{
    std::weak_ptr<char> alive = weak();
    ptp_->send(ptp::GetDeviceInfo, {}, std::nullopt, [this, alive](quint16 code, QByteArray data) {
        if (alive.expired())
            return;
        if (code != ptp::ResponseOK) {
            log(QStringLiteral("Sony GetDeviceInfo -> ") + ptp::hex(code) +
                QStringLiteral("; assuming remote capture works"));
            shutter_.setSupported(true);
            return;
        }
        const DeviceInfo info(data);
        model_ = info.model;
        const bool canControl = info.operations.contains(sony::SdioControlDevice);
        shutter_.setSupported(canControl);
        if (!canControl)
            log(QStringLiteral("Sony ") + model_ + QStringLiteral(": no SDIO ControlDevice, no remote capture"));
    });
}

void SonyTether::timerFired()
{
    if (saver_->keeping()) {
        // A shot whose save failed comes first: nothing more is fetched while its bytes wait.
        if (!connected_ || busy_ || stopped_)
            return;
        busy_ = true;
        std::weak_ptr<char> alive = weak();
        saver_->retry([this, alive] {
            if (alive.expired())
                return;
            busy_ = false;
            tick();
        });
        return;
    }
    tick();
}

void SonyTether::tick()
{
    if (!connected_ || busy_ || shutter_.running() || stopped_ || saver_->keeping())
        return;
    busy_ = true;
    std::weak_ptr<char> alive = weak();
    ptp_->send(sony::SdioGetAllExtDevicePropInfo, {}, std::nullopt, [this, alive](quint16 code, QByteArray data) {
        if (!alive.expired())
            polled(code, data);
    });
}

void SonyTether::polled(quint16 code, const QByteArray &data)
{
    if (code != ptp::ResponseOK) {
        busy_ = false;
        return;
    }
    const std::optional<int> waiting = SonyProps::objectsInMemory(data);
    if (!waiting) {
        if (!warnedNoCounter_) {
            warnedNoCounter_ = true;
            log(QStringLiteral("Sony: no shot counter (0xD215) in %1 bytes of properties").arg(data.size()));
        }
        busy_ = false;
        return;
    }
    if (*waiting > 0) {
        fetch(); // busy stays set through the download
        return;
    }
    busy_ = false;
}

void SonyTether::fetch()
{
    downloading_ = true;
    std::weak_ptr<char> alive = weak();
    ptp_->send(ptp::GetObjectInfo, {sony::ShotInMemory}, std::nullopt, [this, alive](quint16 code, QByteArray data) {
        if (!alive.expired())
            objectInfoAnswered(code, data);
    });
}

void SonyTether::objectInfoAnswered(quint16 code, const QByteArray &data)
{
    const ObjectInfoAnswer read = objectInfoAnswer(sony::ShotInMemory, code, data);
    if (!read.file) {
        busy_ = false;
        downloading_ = false;
        log(QStringLiteral("Sony GetObjectInfo -> ") + read.problem);
        return;
    }
    const CameraFile &info = *read.file;
    // A name that cannot become a file would keep the shot from ever being saved.
    const bool usable = !ptp::lastNameSegment(info.name).isEmpty();
    const QString name = usable ? info.name : fallbackName(info.format, clock_.now());
    log(QStringLiteral("New shot: ") + name + QStringLiteral(" (") + fileSize(info.size) + QStringLiteral(")"));
    // The camera lets go of a shot it handed over: what cannot be written is kept in memory.
    auto shot = std::make_shared<IncomingShot>(name, callbacks_.destination ? callbacks_.destination() : QString(),
                                               IncomingShot::Options{true, false});
    std::weak_ptr<char> alive = weak();
    ptp_->receive(ptp::GetObject, {sony::ShotInMemory}, shot->sink(),
                  [this, alive, name, shot](quint16 answer, QByteArray) {
                      if (!alive.expired())
                          objectAnswered(name, answer, shot);
                  });
}

void SonyTether::objectAnswered(const QString &name, quint16 code, const std::shared_ptr<IncomingShot> &shot)
{
    downloading_ = false;
    if (code == ptp::ResponseOK && shot->received() > 0) {
        failures_ = 0;
        // Polls wait until the file is on the disk; then the next waiting shot follows at once.
        std::weak_ptr<char> alive = weak();
        saver_->received(shot, name, [this, alive] {
            if (alive.expired())
                return;
            busy_ = false;
            tick();
        });
        return;
    }
    shot->discard();
    busy_ = false;
    ++failures_;
    // The camera still counts the shot, so the next poll asks for it again.
    log(QStringLiteral("✗ GetObject ") + name + QStringLiteral(" -> ") + ptp::hex(code) +
        (failures_ < 3 ? QStringLiteral(", retrying") : QString()));
}

} // namespace lumivare::host
