#pragma once

#include "fakes/simulated_usb_camera.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <deque>
#include <memory>
#include <optional>

namespace lumivare::testing {

// Builds the dataset of Sony's GetAllExtDevicePropInfo (0x9209): a 64-bit record count, then
// records of code, data type, two flag bytes, default value, current value, form flag and form.
class SonyPropertyDataset {
public:
    enum Type : quint16 {
        int8 = 0x0001,
        uint8 = 0x0002,
        int16 = 0x0003,
        uint16 = 0x0004,
        int32 = 0x0005,
        uint32 = 0x0006,
        int64 = 0x0007,
        uint64 = 0x0008,
        int128 = 0x0009,
        uint128 = 0x000A,
        string = 0xFFFF,
    };
    static constexpr quint16 arrayOf(quint16 element) { return quint16(0x4000 | element); }

    // One value as the data type encodes it (a 128-bit value holds v in its low half).
    static QByteArray value(quint16 type, quint64 v);
    static QByteArray text(const QString &text);
    static QByteArray array(quint16 element, const QList<quint64> &values);

    // A record of already encoded parts; the form flag 0 has no form.
    SonyPropertyDataset &add(quint16 code, quint16 type, const QByteArray &defaultValue, const QByteArray &current,
                             quint8 formFlag = 0, const QByteArray &form = {});
    // An integer property whose default equals its current value, without a form.
    SonyPropertyDataset &integer(quint16 code, quint16 type, quint64 current);
    SonyPropertyDataset &range(quint16 code, quint16 type, quint64 current, quint64 minimum, quint64 maximum,
                               quint64 step);
    SonyPropertyDataset &enumeration(quint16 code, quint16 type, quint64 current, const QList<quint64> &values);
    SonyPropertyDataset &textProperty(quint16 code, const QString &current);
    // Bytes appended as they are: they count as no record.
    SonyPropertyDataset &raw(const QByteArray &bytes);

    // With the count of records added, or the count given.
    QByteArray bytes() const { return bytes(quint32(records_)); }
    QByteArray bytes(quint32 count) const;

private:
    QByteArray body_;
    int records_ = 0;
};

// The Sony personality of the simulated USB camera, in PC Remote mode: the SDIO handshake
// (Connect 1, 2, GetExtDeviceInfo, Connect 3), the property dataset with the shot counter
// (0xD215 = 0x8000 + the shots in memory), focus mode and focus indication, the buttons
// (a full press takes a picture into memory), the in-memory shot 0xFFFFC001 and the live view
// object 0xFFFFC002. It records every SDIO, ObjectInfo and Object exchange with the clock's
// time, and answers scripted codes where a test asks for them.
class SimulatedSonyCamera {
public:
    struct Exchange {
        QDateTime at;
        quint16 opcode = 0;
        QList<quint32> parameters;
        std::optional<QByteArray> data;
        quint16 code = 0;
    };
    struct Shot {
        QString name;
        QByteArray bytes;
        quint16 format = ptp::FormatExifJpeg;
    };
    // The next `times` commands with the opcode (and the first parameter, and for ControlDevice
    // the 16-bit value, when given) answer `code` without a data phase.
    struct Scripted {
        quint16 opcode = 0;
        std::optional<quint32> parameter;
        std::optional<quint16> value;
        quint16 code = ptp::ResponseOK;
        int times = 1;
    };

    explicit SimulatedSonyCamera(Clock &clock,
                                 SimulatedPersonality personality = simulatedPersonality(SimulatedMaker::sony));

    const std::shared_ptr<SimulatedUsbCamera> &usb() const { return usb_; }

    void answerNext(Scripted scripted);
    // A handshake step (1 to 4) answers the code `times` times before it succeeds.
    void failStep(int step, quint16 code, int times);

    // Memory.
    void addShot(Shot shot);
    int shotsInMemory() const { return int(shots_.size()); }
    // A raw counter value in place of 0x8000 + the shots; none: from the shots.
    void setCounter(std::optional<quint16> value) { counter_ = value; }
    // A whole dataset in place of the built one; none: the built one.
    void setDataset(std::optional<QByteArray> dataset) { dataset_ = std::move(dataset); }
    QByteArray dataset() const;

    // Focus: the mode (0x500A; 1 manual, 2 single AF) and how long after the half press the
    // camera reports focus (0xD213 = 2); none: never.
    void setFocusMode(quint16 mode) { focusMode_ = mode; }
    void setFocusAfter(std::optional<Milliseconds> delay) { focusAfter_ = delay; }

    // Live view: the buffer GetObject 0xFFFFC002 answers; none: no picture yet (0x2009).
    void setLiveViewBuffer(std::optional<QByteArray> buffer) { liveView_ = std::move(buffer); }

    bool connected() const { return phase_ == 4; }
    const QList<Exchange> &traffic() const { return traffic_; }
    QList<Exchange> traffic(quint16 opcode) const;

private:
    SimulatedUsbCamera::Reply answer(const SimulatedUsbCamera::Command &command);
    SimulatedUsbCamera::Reply sdio(const SimulatedUsbCamera::Command &command);
    std::optional<quint16> scripted(const SimulatedUsbCamera::Command &command);
    void control(quint16 code, quint16 value);
    QByteArray objectInfo(const QString &name, quint16 format, qint64 size) const;

    Clock &clock_;
    std::shared_ptr<SimulatedUsbCamera> usb_;
    QList<Scripted> scripts_;
    std::deque<Shot> shots_;
    int taken_ = 0;
    std::optional<quint16> counter_;
    std::optional<QByteArray> dataset_;
    quint16 focusMode_ = 2;
    std::optional<Milliseconds> focusAfter_ = Milliseconds(100);
    std::optional<QDateTime> halfPressedAt_;
    bool fullPressed_ = false;
    std::optional<QByteArray> liveView_;
    int phase_ = 0;
    QList<Exchange> traffic_;
};

} // namespace lumivare::testing
