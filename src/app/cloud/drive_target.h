#pragma once

#include "base/json_text.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace lumivare {

// Where an uploaded file goes on Google Drive. Every field is optional; a target with none is
// valid (nothing is known yet). The JSON keys are the short names in the comments.
struct DriveTarget {
    std::optional<QString> id;           // "id": the destination folder
    std::optional<QString> name;         // "n": the order's code, the event's or session's name
    std::optional<QString> account;      // "a": the uploader account whose token is used ("kiosk")
    std::optional<QString> originals;    // "o": the folder of original shots
    std::optional<QString> edited;       // "e": the folder of edited copies
    std::optional<QString> videos;       // "v": the folder of videos
    std::optional<QString> previews;     // "pv": the folder of small copies
    std::optional<QString> route;        // "r": the backend's key of the order, or "event:" and its id
    std::optional<QString> driveAccount; // "c": the Drive account that holds the folders

    bool operator==(const DriveTarget &) const = default;

    // "id" and "n" always (null when unknown), every other key only when it has a value.
    json::Object toJson() const;
    // Missing keys read as none; a key holding something other than a text throws json::TypeError.
    static DriveTarget fromJson(const QJsonObject &object);
};

// A Drive folder as the uploader keeps it.
struct DriveFolder {
    QString id;
    QString name;
    std::optional<QDateTime> createdTime;

    bool operator==(const DriveFolder &) const = default;

    // {"id", "name", "createdTime"}: the time as ISO 8601 text in UTC, or null.
    json::Object toJson() const;
    // A creation time that does not parse reads as none.
    static DriveFolder fromJson(const QJsonObject &object);
};

} // namespace lumivare
