#pragma once
// The HTTP client of the Drive REST calls: every request has a time limit on the clock (60 s, or
// 600 s when the file's bytes are streamed as the body), answers come back with their headers,
// and Drive's failure statuses become DriveAuthNeeded or DriveHttpError.

#include "base/clock.h"

#include <QByteArray>
#include <QMap>
#include <QNetworkRequest>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class QIODevice;
class QNetworkAccessManager;

namespace lumivare {

struct DriveAnswer {
    int status = 0;
    QByteArray body;
    QMap<QByteArray, QByteArray> headers; // names in lower case

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    bool hasHeader(const QByteArray &name) const { return headers.contains(name.toLower()); }
};

class DriveHttp {
public:
    static constexpr Milliseconds kRequestLimit{60'000};
    static constexpr Milliseconds kStreamLimit{600'000};

    DriveHttp(QNetworkAccessManager &network, Clock &clock) : network_(network), clock_(clock) {}

    // Throws TransportFailure when no answer came; a time-out names the request's address.
    QCoro::Task<DriveAnswer> send(QNetworkRequest request, QByteArray method, QByteArray body = {});
    // The body is read from the device as the request goes out; sent reports the bytes sent so far.
    // The device lives as long as the reply: Qt's network thread may still ask it for data
    // after the reply has finished, when a connection broke off mid-body.
    QCoro::Task<DriveAnswer> stream(QNetworkRequest request, QByteArray method, std::unique_ptr<QIODevice> body,
                                    std::function<void(qint64 sent)> sent);

private:
    QCoro::Task<DriveAnswer> run(QNetworkRequest request, QByteArray method, QByteArray body, QIODevice *device,
                                 Milliseconds limit, std::function<void(qint64)> sent);

    QNetworkAccessManager &network_;
    Clock &clock_;
};

// 401 (after forgetting the desktop token) and a 403 naming "insufficient" throw DriveAuthNeeded;
// other statuses of 300 and above throw DriveHttpError "Drive {status}: {body}" (200 characters
// of the body at most).
void checkDriveAnswer(const DriveAnswer &answer, const std::function<void()> &forgetDesktopToken);

// The text under "id" of the body's JSON object; none when there is none.
std::optional<QString> driveIdOf(const QByteArray &body);

} // namespace lumivare
