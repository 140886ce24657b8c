#pragma once

#include "cloud/drive_target.h"

#include <QJsonObject>

namespace lumivare {

// An event created at the studio backend, with its Drive folders. Its JSON form is the
// backend's answer: {"event": {"id", "name"}, "drive": {"folderId", ...}}.
struct StudioEvent {
    QString id;
    QString name;
    QString folderId;
    std::optional<QString> originalsId;
    std::optional<QString> editedId;
    std::optional<QString> printsId;
    std::optional<QString> account;

    bool operator==(const StudioEvent &) const = default;

    // Where the event's shots go; edited copies go to the prints folder when there is no
    // edited one.
    DriveTarget target() const;
    // Where the event's prints go.
    DriveTarget printsTarget() const;

    // Unknown values are written as null.
    json::Object toJson() const;
    // No Drive folder throws OnlineOrderException("The studio server sent no Drive folder for
    // the event."); a missing id or a value of the wrong type throws json::TypeError.
    static StudioEvent fromJson(const QJsonObject &object);
};

} // namespace lumivare
