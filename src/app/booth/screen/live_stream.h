#pragma once
// One browser's live view: the camera service's frames as parts of a multipart answer
// ("multipart/x-mixed-replace; boundary=frame"). A frame that comes while the one before is
// still being written is dropped, so a slow browser gets fewer frames instead of a growing delay.

#include <QByteArray>
#include <QObject>
#include <QPointer>

namespace lumivare {

namespace net {
class HttpExchange;
}

class CameraService;

class LiveStream : public QObject {
    Q_OBJECT
public:
    // What the system may hold of a stream's unsent bytes: about one frame, so that nothing
    // queues up below us either.
    static constexpr int kSendBufferBytes = 128 * 1024;

    // Writes the head at once and then every frame; the stream belongs to the exchange and ends
    // with it. A HEAD request gets the head alone.
    static void begin(net::HttpExchange &exchange, CameraService &camera);

    // The bytes of one part.
    static QByteArray part(const QByteArray &jpeg);

private:
    LiveStream(net::HttpExchange &exchange, CameraService &camera);

    void frame(const QByteArray &jpeg);
    void end();

    QPointer<net::HttpExchange> exchange_;
    QPointer<CameraService> camera_;
};

} // namespace lumivare
