#pragma once

#include "fakes/simulated_fuji_usb.h"
#include "host/camera/fuji/fuji_tether.h"
#include "usb_rig/usb_rig.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace lumivare::testing {

// One command as the camera received it; data is compared only when the expectation gives it.
struct Sent {
    quint16 opcode = 0;
    QList<quint32> parameters;
    std::optional<QByteArray> data;

    bool operator==(const Sent &other) const;
};
std::ostream &operator<<(std::ostream &out, const Sent &sent);

// Runs of the same command become one (a poll that repeats), so tables stay short.
QList<Sent> collapsed(const QList<Sent> &traffic);
// Only the commands with these opcodes.
QList<Sent> only(const QList<Sent> &traffic, const QList<quint16> &opcodes);
qsizetype countOf(const QList<Sent> &traffic, const Sent &command);
// The expected lines appear in the log in this order (other lines may come between).
::testing::AssertionResult inOrder(const QStringList &log, const QStringList &expected);

// A simulated Fujifilm in tether mode on the simulated bus, its camera layer with the session
// open and the catalogue read, and a tether over it that saves into a folder not made yet.
class FujiFixture : public ::testing::Test, public UsbRig {
public:
    std::unique_ptr<SimulatedFujiUsb> fuji;
    std::unique_ptr<host::FujiTether> tether;

    void SetUp() override;
    void TearDown() override;
    // A fresh bus, camera layer and log for the next row of a table (the folder stays).
    void reset();

    // The camera, plugged in with its session open; objects are added before (catalogue) or after.
    void connect(SimulatedFujiFeatures features = {});
    // Plugs the camera in and opens its session; its catalogue is read by then.
    void openCamera();
    // Creates the tether over the open camera and starts it, then lets the first listing answer.
    void createTether(bool catchUpExisting = false);
    // openCamera, then createTether.
    void startTether(bool catchUpExisting = false);

    // Moves the clock on in small steps, letting each saved photo come back from its worker.
    void run(Milliseconds total, Milliseconds step = Milliseconds(1));
    // Runs what is due now, background saves included.
    void settle();

    // Commands the camera received since the last mark (or since the tether was created).
    QList<Sent> traffic() const;
    void mark();

    // The folder's files by name, with their bytes.
    QMap<QString, QByteArray> files() const;
    void writeFile(const QString &name, const QByteArray &bytes) const;
    // The log from the last mark on.
    QStringList logSinceMark() const;
    // File names of the photos the tether reported.
    QStringList savedNames() const;

private:
    qsizetype logMark_ = 0;
};

} // namespace lumivare::testing
