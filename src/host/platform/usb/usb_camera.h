#pragma once

#include "host/camera/completions.h"
#include "host/camera/device_info.h"
#include "host/camera/main_queue.h"
#include "host/camera/ptp_session.h"
#include "host/platform/usb/camera_files.h"
#include "host/platform/usb/usb_bus.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace lumivare::host {

class PtpEventReader;
class UsbPtpTransport;

// One USB camera with a still-image interface, from the moment it is plugged in until it leaves:
// its session (claim the interface, OpenSession, GetDeviceInfo), its PTP events, its catalogue
// and downloads. Everything it sends goes through the one PTPSession that tethers and live view
// share, so nothing overlaps on the wire. Main thread only.
class UsbCamera {
public:
    UsbCamera(UsbDeviceSummary summary, std::shared_ptr<UsbBus> bus, Clock &clock, LogFunction log);
    ~UsbCamera();

    UsbCamera(const UsbCamera &) = delete;
    UsbCamera &operator=(const UsbCamera &) = delete;

    const QString &id() const { return summary_.id; }
    quint16 vendorId() const { return summary_.vendorId; }
    quint16 productId() const { return summary_.productId; }
    // The USB product string, else the model from DeviceInfo once the session is open; may be empty.
    QString name() const;

    // Claims the interface, opens the session (a session left open by an earlier run counts as
    // open) and reads DeviceInfo; done gets none or a text for the user, and the log says what
    // to do when another program holds the camera or the device is not ours to open (once for a
    // failure that repeats). Afterwards the events flow and, unless a tether is attached by
    // then, the catalogue is read.
    void openSession(ErrorCompletion done);
    // The last openSession failed because another program holds the camera.
    bool heldByAnotherProgram() const { return lastOpenFailure_ == UsbOpenFailure::inUse; }

    // A tether works the camera: it fetches the files itself, so this layer sends nothing of its
    // own any more (the catalogue read stops, ObjectAdded events are only relayed).
    void setTethered(bool tethered) { tethered_ = tethered; }
    bool tethered() const { return tethered_; }
    // Ends the session (CloseSession) and lets go of the device.
    void closeSession(std::function<void()> done);

    bool sessionOpen() const { return sessionOpen_; }
    bool present() const { return present_; }
    const DeviceInfo &deviceInfo() const { return deviceInfo_; }
    // DeviceInfo's operations include InitiateCapture.
    bool canTakePicture() const;

    // The camera's command queue; none before the session opened. Tethers and live view sources
    // send through it.
    std::shared_ptr<PTPSession> ptpSession() const { return session_; }

    bool catalogueComplete() const { return catalogueComplete_; }
    const QList<CameraFile> &catalogue() const { return catalogue_; }

    void setOnCatalogueComplete(std::function<void()> callback) { onCatalogueComplete_ = std::move(callback); }
    // New files and folders reported by ObjectAdded events, after their ObjectInfo was read.
    void setOnItemsAdded(std::function<void(const QList<CameraFile> &)> callback)
    {
        onItemsAdded_ = std::move(callback);
    }
    // Every PTP event, as its whole container.
    void setOnPtpEvent(std::function<void(const QByteArray &)> callback) { onPtpEvent_ = std::move(callback); }

    // Downloads a file into the folder without replacing anything.
    void download(const CameraFile &file, const QString &folder, std::function<void(DownloadResult)> done);

    // The device was unplugged: everything pending ends with "The camera disconnected".
    void unplugged();

private:
    void sessionAnswered(quint16 code, const ErrorCompletion &done);
    void deviceInfoAnswered(quint16 code, const QByteArray &data, const ErrorCompletion &done);
    void opened();
    void catalogueRead(QList<CameraFile> files);
    void event(const QByteArray &container);
    void fileAdded(CameraFile file);
    void release();
    void fail(const QString &text, const ErrorCompletion &done);
    QString openFailureText(const UsbOpenResult &result);

    UsbDeviceSummary summary_;
    std::shared_ptr<UsbBus> bus_;
    Clock &clock_;
    LogFunction log_;
    std::shared_ptr<UsbEndpoints> endpoints_;
    std::shared_ptr<UsbPtpTransport> transport_;
    std::shared_ptr<PTPSession> session_;
    std::unique_ptr<PtpEventReader> events_;
    DeviceInfo deviceInfo_;
    bool present_ = true;
    bool opening_ = false;
    bool sessionOpen_ = false;
    bool catalogueComplete_ = false;
    bool tethered_ = false;
    UsbOpenFailure lastOpenFailure_ = UsbOpenFailure::none;
    QList<CameraFile> catalogue_;
    std::function<void()> onCatalogueComplete_;
    std::function<void(const QList<CameraFile> &)> onItemsAdded_;
    std::function<void(const QByteArray &)> onPtpEvent_;
    MainQueue queue_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace lumivare::host
