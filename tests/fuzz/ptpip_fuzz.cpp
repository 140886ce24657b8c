// libFuzzer target: PTP/IP and Fujifilm's Wi-Fi PTP as a camera on the network may send them:
// the init replies, then the answers to opening the session, listing the objects, reading one's
// information and downloading it. The first input byte picks the transport and where the
// command connection's bytes end and the event connection's begin. Built by scripts/fuzz.
#include "base/manual_clock.h"
#include "camera/wifi/fuji_ptp.h"
#include "camera/wifi/standard_ptp.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace lumivare;
using namespace lumivare::wifi;
using namespace std::chrono_literals;

namespace {

// Each accepted connection gets its share of the input, then is closed: the camera has said
// all it had to say.
class InputCamera {
public:
    explicit InputCamera(QList<QByteArray> shares) : shares_(std::move(shares))
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                const QByteArray share = accepted_ < shares_.size() ? shares_[accepted_] : QByteArray();
                ++accepted_;
                socket->write(share);
                socket->disconnectFromHost();
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }

private:
    QTcpServer server_;
    QList<QByteArray> shares_;
    int accepted_ = 0;
};

QCoro::Task<> talk(Ptp &ptp, quint16 port)
{
    co_await ptp.connect(QStringLiteral("127.0.0.1"), port);
    co_await ptp.init([](const QString &) {});
    co_await ptp.openSession();
    const QList<quint32> handles = co_await ptp.objectHandles();
    for (const quint32 handle : handles.mid(0, 2)) {
        if (!co_await ptp.objectInfo(handle))
            continue;
        qint64 received = 0;
        co_await ptp.getObject(handle, [&received](const QByteArray &piece) { received += piece.size(); });
    }
}

QCoro::Task<> settle(QCoro::Task<> task, bool &done)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &) {
        // A refused or broken exchange is an error of the transport: what bad input gets.
    }
    done = true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const bool fuji = data[0] & 1;
    const qsizetype split = rest.size() * (data[0] >> 1) / 127;
    InputCamera camera({rest.left(split), rest.mid(split)});

    ManualClock clock;
    std::unique_ptr<Ptp> ptp = fuji ? std::unique_ptr<Ptp>(std::make_unique<FujiPtp>(clock))
                                    : std::unique_ptr<Ptp>(std::make_unique<StandardPtp>(clock));
    bool done = false;
    QCoro::Task<> running = settle(talk(*ptp, camera.port()), done);
    // The sockets run on real time; the transports' time limits and pauses on the manual clock,
    // which moves on whenever nothing else happens.
    // `done` is set by the coroutine, inside processEvents.
    for (int round = 0;; ++round) {
        if (done)
            break;
        if (round > 20000)
            std::abort(); // the transport never gave up
        if (!QCoreApplication::instance()->eventDispatcher()->processEvents(QEventLoop::AllEvents))
            clock.advance(1000ms);
    }
    ptp->abort();
    QCoreApplication::processEvents();
    return 0;
}
