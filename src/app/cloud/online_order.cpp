/*
 * Turns the server's JSON for bookings into structs, and upload counts into JSON. A preview fills
 * its gaps with defaults, whereas a redeemed order is refused without a Drive folder, an end time
 * or an id.
 */
#include "cloud/online_order.h"

#include "base/json_read.h"
#include "cloud/backend_time.h"
#include "cloud/online_order_exception.h"
#include "cloud/web_address.h"
#include "l10n/tr.h"

#include <QHashFunctions>

namespace lumivare {

namespace {

// A missing object reads as an empty one: an order without "drive" has no folderId either and ends
// in the OnlineOrderException of OnlineOrder::fromJson().
QJsonObject objectOrEmpty(const QJsonObject &object, QStringView key)
{
    return json::readObject(object, key).value_or(QJsonObject());
}

} // namespace

OnlineOrderPreview OnlineOrderPreview::fromJson(const QJsonObject &order)
{
    // The fallbacks below repeat the struct's initial values and should change together with them.
    // A missing status reads as "paid", so resuming() is false.
    OnlineOrderPreview preview;
    preview.code = json::readText(order, u"code").value_or(QString());
    preview.status = json::readText(order, u"status").value_or(QStringLiteral("paid"));
    preview.customerName = json::readText(order, u"customerName").value_or(QString());
    preview.people = json::readInteger(order, u"people").value_or(1);
    preview.packageName = json::readText(order, u"packageName").value_or(QString());
    preview.camera = json::readText(order, u"camera").value_or(QString());
    preview.minutes = json::readInteger(order, u"minutes").value_or(0);
    preview.picks = json::readInteger(order, u"picks").value_or(0);
    preview.prints = json::readInteger(order, u"prints").value_or(0);
    preview.total = json::readInteger(order, u"total").value_or(0);
    preview.endsAt = backendTime(order.value(u"endsAt"));
    return preview;
}

OnlineOrder OnlineOrder::fromJson(const QJsonObject &order)
{
    const QJsonObject drive = objectOrEmpty(order, u"drive");
    const std::optional<QString> folderId = json::readText(drive, u"folderId");
    const std::optional<QDateTime> endsAt = backendTime(order.value(u"endsAt"));
    // Tested before the id, so an order lacking both a folder and an id throws
    // OnlineOrderException, not json::TypeError.
    if (!folderId || !endsAt)
        throw OnlineOrderException(l10n::tr("The studio server sent an order the booth cannot use."), false);
    const std::optional<QString> id = json::readText(order, u"id");
    if (!id)
        throw json::TypeError(QStringLiteral("\"id\" is missing"));

    OnlineOrder result;
    result.id = *id;
    result.code = json::readText(order, u"code").value_or(QString());
    result.customerName = json::readText(order, u"customerName").value_or(QString());
    result.endsAt = *endsAt;
    result.orderUrl = json::readText(order, u"orderUrl").value_or(QString());
    // An order without a page is accepted and skips this call, whose result is not used.
    if (!result.orderUrl.isEmpty())
        backendWebAddress(result.orderUrl); // the QR code sends customers there
    result.folderId = *folderId;
    // These stay unset when their key is missing, while the texts above become empty strings.
    result.originalsId = json::readText(drive, u"originalsId");
    result.editedId = json::readText(drive, u"editedId");
    result.videosId = json::readText(drive, u"videosId");
    result.previewId = json::readText(drive, u"previewId");
    result.account = json::readText(drive, u"account");
    return result;
}

QJsonObject UploadCounts::toJson() const
{
    return {{"shots", shots}, {"uploaded", uploaded}, {"uploading", uploading}, {"failed", failed}};
}

// Mixes in the same four fields that operator== compares, so equal counts hash alike; a field left
// out of the comparison must stay out of here too.
size_t qHash(const UploadCounts &counts, size_t seed) noexcept
{
    return qHashMulti(seed, counts.shots, counts.uploaded, counts.uploading, counts.failed);
}

} // namespace lumivare
