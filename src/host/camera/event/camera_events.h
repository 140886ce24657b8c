#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

namespace lumivare::host {

// Parsers of the event data that cameras hand over from their event queues. None of them fails:
// data that ends early yields what was read up to there.
namespace CameraEvents {

// The handles of the objects that Nikon event data reports as added (ObjectAdded, first
// parameter), in record order, repeats included. `extended` is the GetEventEx form (each record
// with its own parameter count), else the GetEvent form (one parameter per record).
QList<quint32> nikon(const QByteArray &data, bool extended);

// Canon EOS event data (the answer of its GetEvent): records laid end to end, each a 32-bit size
// that counts its 8-byte head, a 32-bit type and the payload. The walk ends at a record of type
// 0, at a size below 8 and at the end of the data; sizes come from the camera and are measured
// against the bytes that came before anything is read.

// The handles of the objects the camera added, in record order, repeats kept.
QList<quint32> canon(const QByteArray &data);
// Property values reported as changed; a later record of a code replaces an earlier one.
QHash<quint32, quint32> canonProps(const QByteArray &data);
// Allowed values of properties, in record order; a later record of a code replaces an earlier one.
QHash<quint32, QList<quint32>> canonAllowed(const QByteArray &data);
// The value of the last camera status record.
std::optional<quint32> canonStatus(const QByteArray &data);

struct CanonOLC {
    QList<quint16> buttons; // the shutter button states, in record order
    QStringList focusInfo;  // the focus fields as lower-case hexadecimal digits, in record order
};
// The button and focus fields of the OLC records, whose layout depends on the camera's OLC
// format version (its property 0xD199); version 0 reads nothing.
CanonOLC canonOLC(const QByteArray &data, quint32 version);
// Whether the data holds any record at all (only the first one is looked at).
bool canonHasRecords(const QByteArray &data);

} // namespace CameraEvents

} // namespace lumivare::host
