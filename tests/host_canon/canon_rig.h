#pragma once

#include "fakes/simulated_canon_usb.h"
#include "host/camera/event/event_tether.h"
#include "usb_rig/usb_rig.h"

#include <QStringList>

#include <memory>

namespace lumivare::testing {

// A simulated Canon EOS camera on the simulated bus with its session open, and a Canon event
// tether on its PTP session saving into a temporary folder.
class CanonRig : public UsbRig {
public:
    std::unique_ptr<SimulatedCanon> canon;
    std::unique_ptr<host::EventTether> tether;

    explicit CanonRig(const QString &model = QStringLiteral("Canon EOS R6"));
    ~CanonRig();

    // Plugs the camera in and opens its session; the commands so far are not counted.
    void connect();
    // A tether made, started and through its start-up (remote mode, event mode, first poll).
    void startTether();

    // Runs trigger and the camera's answers, 1 ms at a time; the completion's text, or
    // "no answer". Canon traffic from here on is what traffic() shows.
    host::ErrorText trigger(Milliseconds allow = Milliseconds(5000));
    // Forgets the traffic so far.
    void mark();

    // The Canon commands since the mark, as "9128 1,0" (opcode and parameters in hexadecimal)
    // and "9110 D11C=2" for a property set.
    QStringList traffic() const;
    // The instants (ms since the mark) of the commands of the opcode since the mark.
    QList<qint64> times(quint16 opcode) const;

private:
    qsizetype mark_ = 0;
    qint64 markMs_ = 0;
    qint64 startMs_ = 0;
};

} // namespace lumivare::testing
