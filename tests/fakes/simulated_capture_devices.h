#pragma once
// Simulated capture cards behind the capture-device layer: listed cards with ids and names,
// frames of a given size and format at scripted timestamps, scripted open failures, unplugging
// and stream errors.

#include "host/platform/video/capture_devices.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>

#include <chrono>
#include <map>
#include <memory>

namespace lumivare::testing {

// A picture in the bytes a card sends it in.
struct SimulatedFrame {
    host::CaptureFormat format = host::CaptureFormat::mjpeg;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    QByteArray bytes;
};
// As a card's MJPEG frame (4:2:2, as cards encode it).
SimulatedFrame mjpegFrame(const QImage &picture, int quality = 92);
// As a card's YUYV frame (limited-range BT.601; the width is made even).
SimulatedFrame yuyvFrame(const QImage &picture);
// The layer's view of the frame, stamped at the time.
host::CaptureFrame captureFrameOf(const SimulatedFrame &frame, std::chrono::milliseconds at);

// The picture of a simulated card: black, with the centred area of the aspect white, so that a
// crop that is one pixel off shows as a dark edge.
QImage cropTarget(QSize size, double aspect);

// The handlers run on the thread that calls sendFrame, unplug and failStream (standing for the
// capture thread); `opened` comes later, through the event loop.
class SimulatedCaptureDevices final : public host::CaptureDevices {
public:
    // An openError that is no errno: the card offers neither MJPEG nor YUYV.
    static constexpr int kNoUsableFormat = -1;

    struct Card {
        QString id;
        QString name;
        host::CaptureFormat format = host::CaptureFormat::mjpeg;
        QSize size{1920, 1080};
        int openError = 0; // errno of opening or starting the card (ENOENT, EBUSY, EACCES...), or kNoUsableFormat
    };

    SimulatedCaptureDevices();
    ~SimulatedCaptureDevices() override;

    void add(Card card);
    QList<host::CaptureCard> cards() override;
    std::unique_ptr<host::CaptureStream> open(const QString &id, host::CaptureHandlers handlers) override;

    // The card has an open stream that has not been closed or ended.
    bool streaming(const QString &id) const;
    // How often the card was opened.
    int opens(const QString &id) const;

    // Sends a frame of the card's format and size (its cropTarget picture for 1.5), or the given
    // one, to its open stream; false when it has none.
    bool sendFrame(const QString &id, std::chrono::milliseconds at);
    bool sendFrame(const QString &id, const SimulatedFrame &frame, std::chrono::milliseconds at);
    // Takes the card away; an open stream ends as unplugged.
    void unplug(const QString &id);
    // Ends the card's open stream with the error.
    void failStream(const QString &id, int errorNumber);

    struct Book; // shared with the open streams

private:
    const Card *find(const QString &id) const;

    std::shared_ptr<Book> book_;
    std::unique_ptr<QObject> receiver_;
    std::map<QString, SimulatedFrame> pictures_; // by card id, made on first use
};

} // namespace lumivare::testing
