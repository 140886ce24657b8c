#pragma once

#include "base/clock.h"
#include "host/camera/main_queue.h"
#include "host/platform/usb/usb_bus.h"
#include "host/platform/usb/usb_endpoints.h"
#include "ptp/ptp_codes.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace lumivare::testing {

// What makes one maker's camera: what it is called on the bus and what its DeviceInfo says.
struct SimulatedPersonality {
    QString maker;
    quint16 vendorId = 0;
    quint16 productId = 0;
    QString manufacturer; // the USB strings (empty: the device gives none)
    QString product;
    QString model; // DeviceInfo's manufacturer is `maker`
    quint32 vendorExtensionID = 0;
    QString vendorExtension;
    QList<quint16> operations;
    QList<quint16> events;
    QList<quint16> properties;
};

enum class SimulatedMaker { fujifilm, sony, nikon, canon, other };

// The small table of personalities; the maker-tether tests extend what a personality answers
// through setHandler.
SimulatedPersonality simulatedPersonality(SimulatedMaker maker);

// A file (or folder) on the simulated card.
struct SimulatedObject {
    quint32 storageID = 0x00010001;
    QString name;
    QByteArray bytes;
    quint16 format = ptp::FormatExifJpeg; // ptp::FormatAssociation: a folder
    quint32 parent = 0;
    QString captureDate; // PTP date text, e.g. "20260101T085800"
    QString modificationDate;
};

class SimulatedEndpoints;

// A USB still-image camera at the endpoint level: bulk OUT takes containers however the host
// splits them (and checks the zero-length packet after a container that fills its last packet),
// bulk IN hands out whole packets of the maximum packet size with a zero-length packet after a
// container that fills its last one, and the interrupt endpoint carries event containers, split
// into packets the same way. Behind the wire sits a small PTP responder: sessions, DeviceInfo,
// storages, object handles, ObjectInfo, GetObject, DeleteObject and SetDevicePropValue, plus
// whatever handlers a test adds. It answers the still-image class requests (cancel, reset,
// device status) and can stop answering, for good or in the middle of a data phase.
//
// Completions run on the injected clock (after 0 ms; time-outs after the transfer's limit), so
// tests advance a ManualClock. It records every command, transfer and class request.
class SimulatedUsbCamera : public std::enable_shared_from_this<SimulatedUsbCamera> {
public:
    struct Command {
        quint16 opcode = 0;
        quint32 transactionID = 0;
        QList<quint32> parameters;
        std::optional<QByteArray> data; // the data phase to the camera
    };
    struct Reply {
        quint16 code = ptp::ResponseOK;
        QList<quint32> parameters = {};
        std::optional<QByteArray> data = {}; // a data phase to the host (payload only)
        bool lengthUnknown = false;          // its container says 0xFFFFFFFF and ends short
    };
    using Handler = std::function<Reply(const Command &)>;

    SimulatedUsbCamera(Clock &clock, SimulatedPersonality personality);
    ~SimulatedUsbCamera();

    const SimulatedPersonality &personality() const { return personality_; }
    SimulatedPersonality &personality() { return personality_; }
    Clock &clock() const { return clock_; }

    // The wire.
    void setPacketSizes(int bulk, int interrupt);
    int bulkPacketSize() const { return bulkPacket_; }
    int interruptPacketSize() const { return interruptPacket_; }
    // A device that leaves out the zero-length packets (the host must cope).
    void setSendsZeroLengthPackets(bool sends) { sendsZeroLength_ = sends; }
    // How long each transfer that moves takes on the clock (a slow link); 0 by default.
    void setTransferTime(Milliseconds time) { transferTime_ = time; }

    // The card.
    void addStorage(quint32 storageID);
    quint32 addObject(SimulatedObject object);
    const SimulatedObject *object(quint32 handle) const;
    QList<quint32> handles() const;
    // Puts an event container on the interrupt endpoint.
    void sendEvent(quint16 code, const QList<quint32> &parameters = {});
    // A new shot: added to the card and announced with ObjectAdded.
    quint32 addObjectAndAnnounce(SimulatedObject object);

    // The responder.
    void setHandler(quint16 opcode, Handler handler);
    // The handler answering the opcode now (empty when none), so that a personality can wrap it.
    Handler handler(quint16 opcode) const { return handlers_.value(opcode); }
    // The opcode has a data phase to the camera.
    void setReceivesData(quint16 opcode) { receivesData_.insert(opcode); }
    bool sessionOpen() const { return sessionOpen_; }

    // Misbehaviour.
    // Nothing more on any endpoint or control request until resumeAnswering.
    void stopAnswering() { answering_ = false; }
    void resumeAnswering();
    // The next data phase to the host stops after this many bytes (whole packets); a cancel or
    // reset request brings the camera back.
    void stopAnsweringAfter(qint64 bytes) { stallAfter_ = bytes; }
    // The cable is pulled once the next data phase of the opcode has sent this many bytes to the
    // host (whole packets): the bus reports the camera gone.
    void unplugDuring(quint16 opcode, qint64 bytes)
    {
        unplugOpcode_ = opcode;
        unplugAfter_ = bytes;
    }
    // The bulk IN endpoint halts (as after a command the camera could not finish) until the host
    // clears it; the device status lists it meanwhile.
    void haltBulkIn() { halted_.insert(kBulkIn); }
    // After a cancel request the camera still sends what it had for the cancelled transaction.
    void setFinishesCancelledTransactions(bool finishes) { finishesCancelled_ = finishes; }
    // Another program has claimed the still-image interface.
    void setHeldByOtherProgram(bool held) { heldElsewhere_ = held; }

    // Bus side (used by SimulatedUsbBus).
    host::UsbOpenResult claim();
    void unplug();
    // Plugged in (again): powered up with no session open and nothing queued. pull takes it off
    // the bus.
    void pluggedIn(std::function<void()> pull);
    bool present() const { return present_; }
    bool claimed() const { return endpoints_ != nullptr; }

    // Records.
    const QList<Command> &commands() const { return commands_; }
    QList<quint16> opcodes() const;
    const QList<qint64> &bulkOutLengths() const { return bulkOutLengths_; } // as the host wrote them
    const QList<qint64> &bulkInLengths() const { return bulkInLengths_; }   // as the host received them
    int zeroLengthPacketsSent() const { return zeroLengthSent_; }
    const QList<quint8> &classRequests() const { return classRequests_; }
    const QList<quint8> &clearedHalts() const { return clearedHalts_; }
    // Wire rules the host broke; empty when it behaved.
    const QStringList &faults() const { return faults_; }

    static constexpr quint8 kBulkIn = 0x81;
    static constexpr quint8 kBulkOut = 0x02;
    static constexpr quint8 kInterruptIn = 0x83;
    static constexpr int kInterfaceNumber = 0;

private:
    friend class SimulatedEndpoints;

    // Bytes queued for one IN endpoint: whole containers, each ending its last packet.
    struct Segment {
        QByteArray bytes;
        qint64 offset = 0;
        bool zeroLengthAfter = false;
    };
    struct Take {
        QByteArray data;
        bool ended = false;
        bool overflow = false;
    };

    // Wire.
    void received(const QByteArray &bytes);
    void container(const QByteArray &bytes);
    Take take(std::deque<Segment> &queue, qint64 length, int packet, bool limited);
    void queueIn(std::deque<Segment> &queue, QByteArray container, int packet);
    void classRequest(const host::UsbControlSetup &setup);
    void abortTransaction();
    void released(SimulatedEndpoints *endpoints);
    void wake();

    // Responder.
    void respond(Command command);
    Reply answer(const Command &command);
    void installStandardHandlers();
    QByteArray deviceInfoDataset() const;
    QByteArray objectInfoDataset(const SimulatedObject &object) const;

    Clock &clock_;
    SimulatedPersonality personality_;
    int bulkPacket_ = 512;
    int interruptPacket_ = 64;
    bool sendsZeroLength_ = true;
    Milliseconds transferTime_{0};

    QList<quint32> storages_;
    std::map<quint32, SimulatedObject> objects_;
    quint32 nextHandle_ = 1;
    QHash<quint16, Handler> handlers_;
    QSet<quint16> receivesData_;
    QHash<quint16, QByteArray> propertyValues_;
    bool sessionOpen_ = false;

    QByteArray inbound_;
    bool expectZeroLength_ = false;
    std::optional<Command> awaitingData_;
    std::deque<Segment> bulkQueue_;
    std::deque<Segment> interruptQueue_;
    qint64 budget_ = -1; // bytes the current data phase may still send; -1 without a limit
    std::optional<qint64> stallAfter_;
    std::optional<quint16> unplugOpcode_;
    qint64 unplugAfter_ = 0;
    bool unplugWhenSpent_ = false;
    std::function<void()> pull_;
    std::unique_ptr<host::MainQueue> queue_;

    bool answering_ = true;
    bool present_ = true;
    bool heldElsewhere_ = false;
    QSet<quint8> halted_;
    bool finishesCancelled_ = false;
    SimulatedEndpoints *endpoints_ = nullptr;

    QList<Command> commands_;
    QList<qint64> bulkOutLengths_;
    QList<qint64> bulkInLengths_;
    int zeroLengthSent_ = 0;
    QList<quint8> classRequests_;
    QList<quint8> clearedHalts_;
    QStringList faults_;
};

} // namespace lumivare::testing
