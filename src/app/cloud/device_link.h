#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <chrono>

namespace lumivare {

// The code of a device-link sign-in: the kiosk shows userCode, a manager approves it on
// verifyUrl, and the kiosk polls with deviceCode every interval until expiresAt.
struct DeviceLinkCode {
    QString deviceCode;
    QString userCode;
    QString verifyUrl;
    QDateTime expiresAt;
    std::chrono::seconds interval{3};

    // The answer of POST "/device/link"; now is the moment the answer came (a code without
    // "expiresAt" runs out 600 s later). The three codes are required texts (json::TypeError).
    static DeviceLinkCode fromJson(const QJsonObject &answer, const QDateTime &now);
};

// An approved device link: the kiosk's key and who approved it.
struct LinkApproval {
    QString email;
    QString kioskKey;
    QString kioskName;
    QString name;

    // An answer of POST "/device/link/poll" with the status "approved"; "kioskKey" is a required
    // text (json::TypeError).
    static LinkApproval fromJson(const QJsonObject &answer);
};

} // namespace lumivare
