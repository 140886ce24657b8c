/*
 * Turns the backend's two device-link answers into DeviceLinkCode and LinkApproval. Texts the
 * sign-in cannot go on without pass through requiredText(), which throws json::TypeError; the
 * others fall back to defaults.
 */
#include "cloud/device_link.h"

#include "base/json_read.h"
#include "cloud/backend_time.h"

namespace lumivare {

namespace {

QString requiredText(const QJsonObject &object, QStringView key)
{
    const auto text = json::readText(object, key);
    if (!text)
        throw json::TypeError(QStringLiteral("\"%1\" is missing").arg(key));
    return *text;
}

} // namespace

DeviceLinkCode DeviceLinkCode::fromJson(const QJsonObject &answer, const QDateTime &now)
{
    DeviceLinkCode code;
    code.deviceCode = requiredText(answer, u"deviceCode");
    code.userCode = requiredText(answer, u"userCode");
    code.verifyUrl = requiredText(answer, u"verifyUrl");
    // An "expiresAt" that backendTime() cannot read counts as absent: with now at 12:00:00 the
    // code runs out at 12:10:00.
    code.expiresAt = backendTime(answer.value(u"expiresAt")).value_or(now.addSecs(600));
    // Without an interval the struct's default of 3 s stays.
    if (const auto interval = json::readInteger(answer, u"interval"))
        code.interval = std::chrono::seconds(*interval);
    return code;
}

LinkApproval LinkApproval::fromJson(const QJsonObject &answer)
{
    LinkApproval approval;
    approval.kioskKey = requiredText(answer, u"kioskKey");
    // An empty object stands in for an absent one, so the names and the e-mail below become empty
    // texts.
    const QJsonObject kiosk = json::readObject(answer, u"kiosk").value_or(QJsonObject());
    const QJsonObject account = json::readObject(answer, u"account").value_or(QJsonObject());
    approval.kioskName = json::readText(kiosk, u"name").value_or(QString());
    approval.email = json::readText(account, u"email").value_or(QString());
    approval.name = json::readText(account, u"name").value_or(QString());
    return approval;
}

} // namespace lumivare
