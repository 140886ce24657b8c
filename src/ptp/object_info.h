#pragma once

#include "ptp/ptp_codes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace lumivare::ptp {

// One object on a camera's card, from its ObjectInfo dataset.
struct ObjectInfo {
    quint32 storageID = 0;
    quint32 handle = 0;
    quint16 format = 0;
    quint32 parent = 0;
    qint64 size = 0;            // 0xFFFFFFFF stands for 4 GB or more
    QString name;               // as the camera gives it: may be empty or hold a path
    QDateTime captureDate;      // invalid when the camera gives none
    QDateTime modificationDate; // likewise

    bool isFolder() const { return format == FormatAssociation; }
    // When the file was made: its capture date, else its modification date.
    QDateTime creationDate() const { return captureDate.isValid() ? captureDate : modificationDate; }
};

// The smallest dataset that reaches the file name: the fixed fields and the name's count.
inline constexpr qsizetype MinimumObjectInfoSize = 53;

// Parses the ObjectInfo dataset of the object with the handle; none when the dataset is too
// short to reach the file name. Whatever lies beyond reads as zero or empty, and the name and
// dates are read only as far as their counts and the data go.
std::optional<ObjectInfo> parseObjectInfo(quint32 handle, const QByteArray &data);

// A PTP date and time, "YYYYMMDDThhmmss" with optional tenths and an optional "Z" or "+hhmm" /
// "-hhmm"; without a zone it is the camera's local time. Invalid when the text is not one.
QDateTime parsePtpDate(const QString &text);

// The last segment of a camera's file name, cut at '/' and '\\' so that the name never reaches
// outside a folder; empty when nothing usable is left ("", "." or "..").
QString lastNameSegment(const QString &name);

} // namespace lumivare::ptp
