#pragma once

#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

namespace lumivare {

// The slots of a frame that its image covers, for previews: tested on a copy at most 480 pixels
// wide, once per file version and slot list for the life of the process (concurrent callers
// share one computation). Any failure gives the empty set, which is kept like any result.
// Call it on one thread (the UI thread).
QCoro::Task<QSet<int>> solidSlotsOf(QString framePath, int width, int height, QList<QRectF> slotRects);

} // namespace lumivare
