#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QSizeF>

#include <functional>

namespace lumivare::ui {

// What a live view picture is decoded for.
struct LiveViewDecodeRequest {
    int quarterTurns = 0; // clockwise, 0..3
    QSize room;           // device pixels the turned picture is fitted into
};

// One decoded live view picture, turned.
struct LiveViewPicture {
    QImage image;    // null when the frame could not be decoded
    QSize frameSize; // the whole turned frame, before any scaled decode
};

// Decodes one live view frame (JPEG bytes); runs off the UI thread, so it owns what it touches.
using LiveViewDecoder = std::function<LiveViewPicture(const QByteArray &jpeg, const LiveViewDecodeRequest &request)>;

// The decoder of the product: turns the picture, and decodes it scaled down when the room is at
// most half the frame each way, so a small view never decodes a large frame whole.
LiveViewPicture decodeLiveViewFrame(const QByteArray &jpeg, const LiveViewDecodeRequest &request);

// The width and height a frame's header names; invalid when the bytes are no readable picture.
QSize liveViewFrameSize(const QByteArray &jpeg);

// The rectangle that content of the given shape covers when fitted whole inside the area, centred,
// in whole pixels. Empty for an empty shape.
QRect fitInside(const QSizeF &content, const QRect &area);

} // namespace lumivare::ui
