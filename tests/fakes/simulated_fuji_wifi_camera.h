#pragma once
// A Fujifilm camera in wireless tethered shooting, on 127.0.0.1 only: it hears the announce on a
// UDP port of its own, calls back over TCP to the port it is told, names its PTP port in the
// hello, and speaks both Fujifilm's PTP init variant and PTP/IP on that port, serving the
// pictures it holds. Every port is chosen by the system, so test runs never collide.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

namespace lumivare::testing {

class SimulatedFujiWifiCamera : public QObject {
    Q_OBJECT
public:
    enum class Transport { fuji, ptpIp };

    // One operation as the camera received it.
    struct Command {
        Transport transport;
        quint16 opcode = 0;
        quint32 transactionId = 0;
        QList<quint32> parameters;
    };

    explicit SimulatedFujiWifiCamera(QObject *parent = nullptr);
    ~SimulatedFujiWifiCamera() override;

    quint16 announcePort() const;
    quint16 ptpPort() const;

    // Where to call back (the tether's listening port, asked at each call-back; 0: no call-back).
    void setCallbackPort(std::function<quint16()> port) { callbackPort_ = std::move(port); }
    // The hello text; by default it names 127.0.0.1, the PTP port and the camera name.
    void setHello(std::optional<QByteArray> hello) { hello_ = std::move(hello); }
    void setName(const QString &name) { name_ = name; }
    // Which transports the camera speaks; the other one's init is answered with a closed connection.
    void setTransports(bool fuji, bool ptpIp)
    {
        speaksFuji_ = fuji;
        speaksPtpIp_ = ptpIp;
    }
    // The next inits answered "init fail" with this reason, one per init packet.
    void setInitFailures(int count, quint32 reason)
    {
        initFailures_ = count;
        initFailReason_ = reason;
    }
    // The largest PTP/IP data packet: longer data phases are split across packets.
    void setDataPacketSize(int bytes) { dataPacketSize_ = bytes; }
    // The next answer to GetObjectHandles carries this length field (and nothing sensible after).
    void setHostileLength(std::optional<quint32> length) { hostileLength_ = length; }
    // GetObject sends only this many bytes of the picture and then waits forever.
    void setStallAfter(std::optional<qint64> bytes) { stallAfter_ = bytes; }
    // GetObject answers this response code instead of OK (and no data).
    void setGetObjectCode(std::optional<quint16> code) { getObjectCode_ = code; }
    // The next `times` DeleteObject are refused with the code; the pictures stay.
    void refuseDeletes(int times, quint16 code)
    {
        refusedDeletes_ = times;
        refusedDeleteCode_ = code;
    }
    // The next `times` DeleteObject drop the connection instead of an answer; the pictures stay.
    void dropOnDeletes(int times) { droppedDeletes_ = times; }
    // Asked with each picture the camera is about to delete (a test checks it is safe by then).
    void setOnDelete(std::function<void(const QString &name, const QByteArray &bytes)> check)
    {
        onDelete_ = std::move(check);
    }

    // A picture on the card; answers its handle.
    quint32 addPicture(const QString &fileName, const QByteArray &bytes);
    quint32 addFolder(const QString &name);
    // The handles still on the card, in order.
    QList<quint32> handles() const { return objects_.keys(); }

    // Sends a probe request on every PTP/IP event connection.
    void sendProbe();
    // Drops every connection to the PTP port, as a camera that leaves the network.
    void dropConnections();

    // What the camera saw.
    const QList<QByteArray> &announces() const { return announces_; }
    int callbacks() const { return callbacks_; }
    const QList<QByteArray> &callbackAnswers() const { return callbackAnswers_; }
    const QList<QByteArray> &initPackets() const { return initPackets_; }
    const QList<Command> &commands() const { return commands_; }
    const QList<QByteArray> &probeAnswers() const { return probeAnswers_; }
    int sessionsOpened() const { return sessionsOpened_; }
    int goodbyes() const { return goodbyes_; }
    // Connections to the PTP port open now.
    int openConnections() const;

signals:
    void stalled();
    void sessionOpened();

private:
    struct Object {
        QString name;
        QByteArray bytes;
        quint16 format = 0x3801;
        QString captureDate = QStringLiteral("20260101T090000");
    };
    struct Peer;

    void onAnnounce();
    void callBack();
    void onPtpConnection();
    void onPeerData(Peer &peer);
    // Handles one complete packet of the peer; false when the connection is to end.
    bool handleInit(Peer &peer, const QByteArray &packet);
    void handleFujiCommand(Peer &peer, const QByteArray &packet);
    void handlePtpIpPacket(Peer &peer, const QByteArray &packet);
    void handleEventPacket(Peer &peer, const QByteArray &packet);
    void answer(Peer &peer, const Command &command);
    void sendData(Peer &peer, const Command &command, const QByteArray &data, quint16 code);
    void sendResponse(Peer &peer, const Command &command, quint16 code);
    QByteArray objectInfo(const Object &object) const;

    QUdpSocket *announceSocket_;
    QTcpServer *ptpServer_;
    std::function<quint16()> callbackPort_;
    std::optional<QByteArray> hello_;
    QString name_ = QStringLiteral("X-T5");
    bool speaksFuji_ = true;
    bool speaksPtpIp_ = true;
    int initFailures_ = 0;
    quint32 initFailReason_ = 0;
    int dataPacketSize_ = 1 << 20;
    std::optional<quint32> hostileLength_;
    std::optional<qint64> stallAfter_;
    std::optional<quint16> getObjectCode_;
    int refusedDeletes_ = 0;
    quint16 refusedDeleteCode_ = 0;
    int droppedDeletes_ = 0;
    std::function<void(const QString &, const QByteArray &)> onDelete_;
    bool callingBack_ = false;
    quint32 nextHandle_ = 0x10000001;
    quint32 nextConnection_ = 1;
    QMap<quint32, Object> objects_;
    std::vector<std::unique_ptr<Peer>> peers_;

    QList<QByteArray> announces_;
    int callbacks_ = 0;
    QList<QByteArray> callbackAnswers_;
    QList<QByteArray> initPackets_;
    QList<Command> commands_;
    QList<QByteArray> probeAnswers_;
    int sessionsOpened_ = 0;
    int goodbyes_ = 0;
};

} // namespace lumivare::testing
