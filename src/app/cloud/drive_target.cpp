/*
 * Turns upload targets and Drive folders into JSON objects and back, with the same keys in both
 * directions, so a key added on one side has to be added on the other. Text is read through
 * json::readText; its missing result stays an empty optional in a target but becomes an empty
 * string in a folder.
 */
#include "cloud/drive_target.h"

#include "base/json_read.h"

namespace lumivare {

namespace {

json::Value orNull(const std::optional<QString> &text)
{
    return text ? json::Value(*text) : json::Value(nullptr);
}

} // namespace

json::Object DriveTarget::toJson() const
{
    json::Object object;
    object.add("id", orNull(id)).add("n", orNull(name));
    // Each key is paired with a pointer to its optional, so the loop tests the optional (*value)
    // before unwrapping it (**value): an account of "kiosk" adds "a": "kiosk", an empty one adds
    // no key.
    const std::pair<const char *, const std::optional<QString> *> rest[] = {
        {"a", &account},   {"o", &originals}, {"e", &edited},       {"v", &videos},
        {"pv", &previews}, {"r", &route},     {"c", &driveAccount},
    };
    for (const auto &[key, value] : rest)
        if (*value)
            object.add(key, **value);
    return object;
}

DriveTarget DriveTarget::fromJson(const QJsonObject &object)
{
    DriveTarget target;
    target.id = json::readText(object, u"id");
    target.name = json::readText(object, u"n");
    target.account = json::readText(object, u"a");
    target.originals = json::readText(object, u"o");
    target.edited = json::readText(object, u"e");
    target.videos = json::readText(object, u"v");
    target.previews = json::readText(object, u"pv");
    target.route = json::readText(object, u"r");
    target.driveAccount = json::readText(object, u"c");
    return target;
}

json::Object DriveFolder::toJson() const
{
    json::Object object;
    object.add("id", id).add("name", name);
    if (createdTime)
        object.add("createdTime", createdTime->toUTC().toString(Qt::ISODateWithMs));
    else
        object.add("createdTime", nullptr);
    return object;
}

DriveFolder DriveFolder::fromJson(const QJsonObject &object)
{
    DriveFolder folder;
    folder.id = json::readText(object, u"id").value_or(QString());
    folder.name = json::readText(object, u"name").value_or(QString());
    const QJsonValue time = object.value(u"createdTime");
    // Null or anything else that is not text leaves the time empty; toJson writes null for a
    // folder without one.
    if (time.isString()) {
        const QDateTime parsed = QDateTime::fromString(time.toString(), Qt::ISODateWithMs);
        if (parsed.isValid())
            folder.createdTime = parsed;
    }
    return folder;
}

} // namespace lumivare
