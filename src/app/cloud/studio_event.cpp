/*
 * Converts a studio event between the backend's JSON and the Drive targets that uploads use.
 * fromJson reads two objects, "event" for id and name and "drive" for the folders, and toJson
 * writes the same shape. The targets carry a route that starts with "event:", by which
 * OnlineOrders::relocate tells events from orders and finds the event again.
 */
#include "cloud/studio_event.h"

#include "base/json_read.h"
#include "cloud/online_order_exception.h"
#include "l10n/tr.h"

namespace lumivare {

namespace {

json::Value orNull(const std::optional<QString> &text)
{
    return text ? json::Value(*text) : json::Value(nullptr);
}

} // namespace

DriveTarget StudioEvent::target() const
{
    DriveTarget target;
    target.id = folderId;
    target.name = name;
    target.account = QStringLiteral("kiosk");
    target.originals = originalsId;
    // Without a folder for edited pictures they go to the prints folder.
    target.edited = editedId ? editedId : printsId;
    target.route = QStringLiteral("event:") + id;
    target.driveAccount = account;
    return target;
}

DriveTarget StudioEvent::printsTarget() const
{
    DriveTarget prints = target();
    // Set without a fallback, so it is none when the event has no prints folder.
    prints.edited = printsId;
    // relocateEvent recognises the "/prints" ending and rebuilds this target rather than the plain
    // one, so the two spellings must stay the same.
    prints.route = QStringLiteral("event:") + id + QStringLiteral("/prints");
    return prints;
}

json::Object StudioEvent::toJson() const
{
    json::Object event;
    event.add("id", id).add("name", name);
    json::Object drive;
    drive.add("folderId", folderId)
        .add("originalsId", orNull(originalsId))
        .add("editedId", orNull(editedId))
        .add("printsId", orNull(printsId))
        .add("account", orNull(account));
    json::Object object;
    object.add("event", std::move(event)).add("drive", std::move(drive));
    return object;
}

StudioEvent StudioEvent::fromJson(const QJsonObject &object)
{
    const std::optional<QJsonObject> event = json::readObject(object, u"event");
    if (!event)
        throw json::TypeError(QStringLiteral("\"event\" is missing"));
    // A missing "drive" is read as empty and so ends in the folder message below, which is
    // translated for the user. The id is checked after it, so an answer that lacks both reports
    // the folder.
    const QJsonObject drive = json::readObject(object, u"drive").value_or(QJsonObject());
    const std::optional<QString> folderId = json::readText(drive, u"folderId");
    if (!folderId)
        throw OnlineOrderException(l10n::tr("The studio server sent no Drive folder for the event."), false);
    const std::optional<QString> id = json::readText(*event, u"id");
    if (!id)
        throw json::TypeError(QStringLiteral("\"event\".\"id\" is missing"));

    StudioEvent result;
    result.id = *id;
    result.name = json::readText(*event, u"name").value_or(QString());
    result.folderId = *folderId;
    result.originalsId = json::readText(drive, u"originalsId");
    result.editedId = json::readText(drive, u"editedId");
    result.printsId = json::readText(drive, u"printsId");
    result.account = json::readText(drive, u"account");
    return result;
}

} // namespace lumivare
