#pragma once

#include "fakes/simulated_nikon_usb.h"
#include "fakes/simulated_usb_bus.h"
#include "fakes/simulated_usb_camera.h"
#include "host/camera/event/event_tether.h"
#include "host/platform/usb/usb_camera.h"
#include "host/platform/usb/usb_camera_browser.h"
#include "usb_rig/usb_rig.h"

#include "base/manual_clock.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace lumivare::testing {

// A simulated camera on the simulated bus, its session open and its catalogue read, and an
// event tether on its PTP session saving into a temporary folder.
class TetherRig {
public:
    ManualClock clock;
    std::shared_ptr<SimulatedUsbBus> bus = std::make_shared<SimulatedUsbBus>(clock);
    std::shared_ptr<SimulatedUsbCamera> simulated;
    std::unique_ptr<SimulatedNikon> nikon;
    std::unique_ptr<host::UsbCameraBrowser> browser;
    std::shared_ptr<host::UsbCamera> camera;
    std::unique_ptr<host::EventTether> tether;
    QTemporaryDir folder;
    QStringList logLines;
    QStringList saved;

    TetherRig() = default;
    ~TetherRig();
    TetherRig(const TetherRig &) = delete;
    TetherRig &operator=(const TetherRig &) = delete;

    // A simulated camera of the personality; Nikon operations answer when it is a Nikon.
    void makeCamera(SimulatedPersonality personality = SimulatedNikon::personality());
    // Plugs the camera in, opens its session and lets its catalogue be read; the commands sent
    // so far are not counted by sent().
    void connect();
    void makeTether(host::EventTether::Maker maker = host::EventTether::Maker::nikon);
    // makeTether, start, and the answers of the start-up.
    void startTether(host::EventTether::Maker maker = host::EventTether::Maker::nikon);

    void advance(Milliseconds by) { clock.advance(by); }
    // Waits for the photos being written off the main thread.
    bool waitForSaved(int count);
    // Lets every write under way finish and report.
    void settleSaves();

    // A photo added to the card without any announcement; answers its handle.
    quint32 addPhoto(const QString &name, const QByteArray &bytes = QByteArray("\xFF\xD8photo\xFF\xD9", 9));
    // The bytes of a file in the destination folder.
    QByteArray savedBytes(const QString &name) const;

    // Commands of the opcode sent after connect.
    QList<SimulatedUsbCamera::Command> sent(quint16 opcode) const;
    QList<quint16> sentOpcodes() const;
    int linesWith(const QString &text) const;

    // Runs trigger and the camera's answers; the completion's text, or "no answer".
    host::ErrorText trigger(Milliseconds allow = Milliseconds(5000));

    QString log() const { return logLines.join(" | "); }

private:
    qsizetype mark_ = 0;
};

// A PTP event container with one parameter (16 bytes), as the camera's interrupt endpoint sends it.
QByteArray eventContainer(quint16 code, quint32 parameter);

// An ObjectInfo dataset of a file or a folder.
QByteArray objectInfo(const QString &name, quint32 size, quint16 format = 0x3801);

} // namespace lumivare::testing
