#pragma once

#include "fakes/simulated_usb_camera.h"
#include "host/camera/fuji/fuji_codes.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace lumivare::testing {

// What a Fujifilm body in USB tether-shooting mode offers.
struct SimulatedFujiFeatures {
    bool changeList = true;   // device property 0xD212
    bool priorityMode = true; // device property 0xD207
    bool remoteCapture = true;
    bool liveView = true;
};

SimulatedPersonality simulatedFujiTetherPersonality(SimulatedFujiFeatures features = {});

// The Fujifilm tether-mode personality of a simulated USB camera, wrapped around its standard
// PTP operations: the change list 0xD212 (read and cleared), priority mode 0xD207, capture
// control 0xD208 with InitiateCapture (focus runs through a script of AF status 0xD209 values, a
// shot adds a photo to the card), open capture with the live view object 0x80000001 (one picture
// ready at a time, the next one after its DeleteObject), scripted GetObject failures, and the
// bookkeeping of what was read and deleted. Every command stays recorded by the camera.
class SimulatedFujiUsb {
public:
    // Installs the personality's handlers on the camera (whose personality should be the one above).
    explicit SimulatedFujiUsb(std::shared_ptr<SimulatedUsbCamera> camera);

    SimulatedUsbCamera &camera() const { return *camera_; }

    // Change list: one entry (property, value) waiting for the next read of 0xD212.
    void reportChange(quint16 property = 0xD20E, quint32 value = 1);
    // The next read of 0xD212 answers exactly these bytes (then the list is as before).
    void answerChangeListOnce(QByteArray data);

    // The photographer presses the shutter: a photo on the card, reported in the change list.
    quint32 takePicture(const QString &name, const QByteArray &bytes);
    quint32 takePicture(SimulatedObject object);

    // Remote capture.
    void setPriorityMode(quint16 value);
    quint16 priorityMode() const;
    // AF status values after each focus command, one per read; the last one repeats.
    void setFocusScript(QList<quint16> statuses);
    // A remote shot is reported in the change list (else the camera stays silent about it).
    void setReportsShots(bool reports);
    QList<quint32> remoteShots() const; // handles of the photos taken on command

    // Live view.
    void setOpenCaptureBusy(int answers); // InitiateOpenCapture answers busy this many times first
    bool liveViewOpen() const;
    std::optional<quint32> openCaptureTransaction() const; // of the accepted InitiateOpenCapture
    // The data of the live view object (a JPEG picture inside whatever else the camera sends).
    void setLiveViewData(QByteArray data);
    int picturesRead() const;
    int picturesReleased() const;

    // Failures.
    void failGetObject(quint32 handle, int times, quint16 code = 0x2002);
    void failGetObjectInfo(quint32 handle, quint16 code = 0x2002);
    // The next GetObject of the handle sends only the first `bytes` of the photo, answered OK.
    void shortenGetObject(quint32 handle, qint64 bytes);
    // The next `times` deletes of photos are refused with the code; the photos stay.
    void refuseDeletes(int times, quint16 code = ptp::ResponseDeviceBusy);
    // Asked with each photo the camera is about to delete (a test checks it is safe by then).
    void setOnDelete(std::function<void(quint32 handle, const SimulatedObject &photo)> check);

    // Photos (never the live view object) read in full, and deleted, in order.
    QList<quint32> read() const;
    QList<quint32> deleted() const;
    // Deleted before the host had read them all through: lost if not saved before.
    QList<quint32> deletedUnread() const;

    static constexpr quint32 kLiveViewObject = host::fuji::LiveViewObject;

private:
    struct State;

    std::shared_ptr<SimulatedUsbCamera> camera_;
    std::shared_ptr<State> state_;
};

// A small stand-in for a camera JPEG: start marker, the text, end marker.
QByteArray fakeJpeg(const QByteArray &text);

} // namespace lumivare::testing
