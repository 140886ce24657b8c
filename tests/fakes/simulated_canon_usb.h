#pragma once

#include "fakes/simulated_usb_camera.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>

#include <deque>
#include <memory>

namespace lumivare::testing {

// Canon EOS event records as the camera's GetEvent hands them over, built end to end.
class CanonRecords {
public:
    // Any record: size (8 + payload), type, payload.
    CanonRecords &record(quint32 type, const QByteArray &payload);
    CanonRecords &objectAdded(quint32 handle);
    // A 16-byte property record (32-bit value).
    CanonRecords &property(quint32 code, quint32 value);
    CanonRecords &allowed(quint32 code, const QList<quint32> &values);
    CanonRecords &status(quint32 status);
    // An OLC record: the mask and the present fields, already laid out.
    CanonRecords &olc(quint16 mask, const QByteArray &fields);
    // With an OLC format version of 11 to 14: a button field (bit 0) or a focus field (bit 8).
    CanonRecords &button(quint16 value);
    CanonRecords &focus(const QByteArray &sixBytes);
    // The record of type 0 that ends the list.
    CanonRecords &end();
    // Raw bytes, as they are.
    CanonRecords &raw(const QByteArray &bytes);

    const QByteArray &bytes() const { return bytes_; }
    operator QByteArray() const { return bytes_; }

private:
    QByteArray bytes_;
};

// A Canon EOS personality for the simulated USB camera: remote and event mode, its event queue
// (property values with their allowed values once event mode is on, changes after every property
// set, camera status, new shots), the press and release operations with scripted answers, the
// one-shot remote release, OLC records scripted per poll after a press (focus or button state),
// and viewfinder live view with its properties and queued buffers. Every command lands in the
// camera's record (SimulatedUsbCamera::commands) and in traffic() with its instant on the
// camera's clock.
//
// Install it before the session opens and keep it alive as long as the camera answers.
class SimulatedCanon {
public:
    // A Canon EOS R6 listing the EOS event queue, remote and event mode, the press, release and
    // remote release operations, the OLC request, property set, keep-awake and viewfinder data.
    static SimulatedPersonality personality(const QString &model = QStringLiteral("Canon EOS R6"));

    explicit SimulatedCanon(std::shared_ptr<SimulatedUsbCamera> camera);

    SimulatedUsbCamera &camera() { return *camera_; }

    void setOperation(quint16 opcode, bool listed);

    // Properties as the camera reports them in its events (all at once when event mode goes on,
    // then each change). Defaults: capture destination 2 (card), focus mode 0, OLC version 11,
    // EVF output device 0 and EVF mode 0.
    void setProperty(quint32 code, quint32 value);
    std::optional<quint32> property(quint32 code) const;
    void setAllowed(quint32 code, const QList<quint32> &values);
    // A camera status record in the next poll.
    void reportStatus(quint32 status);
    // Records the next poll hands over in addition to the camera's own.
    void queueRecords(const QByteArray &records);
    // The next polls after an accepted press (half press or EOS M press) hand over these
    // records, one entry per poll.
    void queueAfterPress(const QList<QByteArray> &polls);

    // Response codes of the operations (0x2001 unless set). Press and release by their first
    // parameter; property sets by property code.
    void setPressCode(quint32 which, quint16 code) { pressCodes_[which] = code; }
    void setReleaseCode(quint32 which, quint16 code) { releaseCodes_[which] = code; }
    void setPropertySetCode(quint32 property, quint16 code) { setCodes_[property] = code; }
    void setCode(quint16 opcode, quint16 code) { codes_[opcode] = code; }
    // The answer of the one-shot remote release (its response parameters).
    void setRemoteRelease(SimulatedUsbCamera::Reply reply) { remoteRelease_ = std::move(reply); }

    // Shots taken (a full press, an EOS M press or a remote release that succeeded); each lands
    // on the card and is announced in the next poll.
    int shotsTaken() const { return shots_; }

    // Viewfinder buffers: queued answers first, then a buffer holding picture number n.
    void queueViewFinder(SimulatedUsbCamera::Reply reply) { viewFinder_.push_back(std::move(reply)); }
    // A viewfinder buffer: a record of type 1 holding the picture, then a small type 2 record.
    static QByteArray viewFinderBuffer(const QByteArray &jpeg);
    static QByteArray picture(int number);

    // The Canon commands with their instants in ms since the camera was made.
    struct Traffic {
        quint16 opcode = 0;
        QList<quint32> parameters;
        std::optional<QByteArray> data;
        qint64 atMs = 0;
    };
    const QList<Traffic> &traffic() const { return traffic_; }

private:
    using Reply = SimulatedUsbCamera::Reply;
    using Command = SimulatedUsbCamera::Command;

    void install();
    void handle(quint16 opcode, std::function<Reply(const Command &)> answer);
    Reply eventAnswer();
    Reply shoot(quint16 code);
    quint16 codeOf(quint16 opcode) const { return codes_.value(opcode, ptp::ResponseOK); }

    std::shared_ptr<SimulatedUsbCamera> camera_;
    QDateTime made_;
    QMap<quint32, quint32> properties_;
    QMap<quint32, QList<quint32>> allowed_;
    QByteArray pending_;
    std::deque<QByteArray> afterPress_;
    bool pressed_ = false;
    bool eventMode_ = false;
    QHash<quint32, quint16> pressCodes_;
    QHash<quint32, quint16> releaseCodes_;
    QHash<quint32, quint16> setCodes_;
    QHash<quint16, quint16> codes_;
    Reply remoteRelease_;
    int shots_ = 0;
    std::deque<Reply> viewFinder_;
    int pictures_ = 0;
    QList<Traffic> traffic_;
};

} // namespace lumivare::testing
