#pragma once

#include <QByteArray>
#include <QList>

namespace lumivare::host {

// Parsers of the event data that cameras hand over from their event queues. None of them fails:
// data that ends early yields what was read up to there.
namespace CameraEvents {

// The handles of the objects that Nikon event data reports as added (ObjectAdded, first
// parameter), in record order, repeats included. `extended` is the GetEventEx form (each record
// with its own parameter count), else the GetEvent form (one parameter per record).
QList<quint32> nikon(const QByteArray &data, bool extended);

} // namespace CameraEvents

} // namespace lumivare::host
