#pragma once
// One customer's (or party's) stretch of shooting at the booth, with a folder of its own, and the
// rules that name those folders.

#include "base/json_text.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumivare {

struct BoothSession {
    QString name;      // display and Drive folder name; the folder's last segment
    QDateTime started; // local time
    QString folder;
    std::optional<QString> driveFolderId;
    std::optional<QString> shareLink;  // set when the session is finished with Drive
    std::optional<QDateTime> finished; // local time
    int shots = 0;                     // photos in the folder, as last counted
    std::optional<QString> orderId;    // the kiosk order or event the session belongs to

    // Keys in the order "name", "started", "folder", "driveFolderId", "shareLink", "finished",
    // "shots", "orderId"; times as local ISO 8601 text without zone.
    json::Object toJson() const;
    // "name" and "folder" must be texts, ids and links texts or null (json::TypeError otherwise);
    // a missing or unreadable "started" becomes now, "finished" none; "shots" is truncated
    // (missing: 0); a record without "orderId" (older ones) has none.
    static BoothSession fromJson(const QJsonObject &object, const QDateTime &now);
};

using BoothSessionPtr = std::shared_ptr<const BoothSession>;

// "2024-05-03 09.07" for the local start time, then " – " and the label made safe, when that is
// not empty.
QString sessionName(const QDateTime &started, const std::optional<QString> &label);
// The name when it is free, else the first free of "name (2)", "name (3)", ...
QString uniqueName(const QString &name, const std::function<bool(const QString &)> &taken);

} // namespace lumivare
