#pragma once

#include "host/platform/video/capture_devices.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumivare::host {

// The capture cards among the machine's V4L2 nodes (/dev/video*), in node order: each node
// whose device caps say video capture with streaming (a card's metadata node is left out), and a
// node we may not open when it is its device's first one, so that choosing it says why.
// The id is the node's /dev/v4l/by-id link when there is one, else the node with its bus
// ("/dev/video2@usb-0000:00:14.0-3"); the name is the card's own.
QList<CaptureCard> listV4l2Cards();

// The node an id of listV4l2Cards stands for, and the bus it must be on (empty: any); none when
// the id names no video node.
struct V4l2Target {
    QString node;
    QString busInfo;
};
std::optional<V4l2Target> resolveV4l2Id(const QString &id);

// Whether the path is a V4L2 video node's ("/dev/video<number>").
bool isVideoNodePath(const QString &path);

} // namespace lumivare::host
