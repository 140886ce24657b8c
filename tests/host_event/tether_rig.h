#pragma once

#include "fakes/simulated_nikon_usb.h"
#include "host/camera/event/event_tether.h"
#include "ptp/ptp_codes.h"
#include "usb_rig/usb_rig.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace lumivare::testing {

// A simulated camera on the simulated bus, its session open and its catalogue read, and an
// event tether on its PTP session saving into a temporary folder.
class TetherRig : public UsbRig {
public:
    std::unique_ptr<SimulatedNikon> nikon;
    std::unique_ptr<host::EventTether> tether;

    TetherRig() = default;
    ~TetherRig();

    // A simulated camera of the personality; Nikon operations answer when it is a Nikon.
    void makeCamera(SimulatedPersonality personality = SimulatedNikon::personality());
    // Plugs the camera in, opens its session and lets its catalogue be read; the commands sent
    // so far are not counted by sent().
    void connect();
    void makeTether(host::EventTether::Maker maker = host::EventTether::Maker::nikon);
    // makeTether, start, and the answers of the start-up.
    void startTether(host::EventTether::Maker maker = host::EventTether::Maker::nikon);

    // Waits for the photos being written off the main thread.
    bool waitForSaved(int count);

    // A photo added to the card without any announcement; answers its handle.
    quint32 addPhoto(const QString &name, const QByteArray &bytes = QByteArray("\xFF\xD8photo\xFF\xD9", 9));
    // The bytes of a file in the destination folder.
    QByteArray savedBytes(const QString &name) const;

    // Commands of the opcode sent after connect.
    QList<SimulatedUsbCamera::Command> sent(quint16 opcode) const;
    QList<quint16> sentOpcodes() const;

    // Runs trigger and the camera's answers; the completion's text, or "no answer".
    host::ErrorText trigger(Milliseconds allow = Milliseconds(5000));
};

// A PTP event container with one parameter (16 bytes), as the camera's interrupt endpoint sends it.
QByteArray eventContainer(quint16 code, quint32 parameter);

// An ObjectInfo dataset of a file or a folder.
QByteArray objectInfo(const QString &name, quint32 size, quint16 format = ptp::FormatExifJpeg);

} // namespace lumivare::testing
