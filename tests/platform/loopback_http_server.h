#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <vector>

namespace lumivare::testing {

// A small HTTP/1.1 server on 127.0.0.1 that records every request and answers 200 with an empty
// body, or holds the answers back until told to answer.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    LoopbackHttpServer();

    QUrl address() const;
    const std::vector<Request> &requests() const { return requests_; }

    // While holding, complete requests are recorded but not answered.
    void setHolding(bool holding);
    // Answers every request held so far.
    void answerHeld();

private:
    void readFrom(QTcpSocket *socket);
    static void answer(QTcpSocket *socket);

    QTcpServer server_;
    QMap<QTcpSocket *, QByteArray> buffers_;
    QList<QPointer<QTcpSocket>> held_;
    std::vector<Request> requests_;
    bool holding_ = false;
};

} // namespace lumivare::testing
