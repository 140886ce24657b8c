/*
 * Answers one request with a multipart body that stays open: begin() sends the head, then a
 * LiveStream parented to the exchange turns each camera frame signal into one part. A lost
 * connection, a failed write or live view going off leads to end(), which detaches from the camera
 * before it finishes the exchange, so no later frame reaches a closed answer.
 */
#include "booth/screen/live_stream.h"

#include "camera/camera_service.h"
#include "net/http_server.h"

namespace lumivare {

void LiveStream::begin(net::HttpExchange &exchange, CameraService &camera)
{
    exchange.limitSendBuffer(kSendBufferBytes);
    exchange.beginResponse(
        200, {{"Content-Type", "multipart/x-mixed-replace; boundary=frame"}, {"Cache-Control", "no-store"}});
    exchange.flush();
    if (exchange.isHead()) {
        exchange.end();
        return;
    }
    new LiveStream(exchange, camera); // a child of the exchange
}

QByteArray LiveStream::part(const QByteArray &jpeg)
{
    // Content-Length counts the JPEG bytes alone; the line break after them belongs to the
    // delimiter of the next part.
    return "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(jpeg.size()) + "\r\n\r\n" +
           jpeg + "\r\n";
}

LiveStream::LiveStream(net::HttpExchange &exchange, CameraService &camera)
    : QObject(&exchange), exchange_(&exchange), camera_(&camera)
{
    connect(&camera, &CameraService::liveViewFrame, this, &LiveStream::frame);
    connect(&camera, &CameraService::changed, this, [this] {
        if (!camera_ || !camera_->liveViewActive())
            end();
    });
}

void LiveStream::frame(const QByteArray &jpeg)
{
    if (!exchange_ || !exchange_->connected()) {
        end();
        return;
    }
    if (exchange_->bytesPending() > 0)
        return; // the frame before is still going out
    if (!exchange_->write(part(jpeg))) {
        end();
        return;
    }
    exchange_->flush();
}

void LiveStream::end()
{
    if (camera_)
        disconnect(camera_, nullptr, this, nullptr);
    if (exchange_)
        exchange_->end();
}

} // namespace lumivare
