#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>

namespace lumivare::host {

// One video capture device that can deliver pictures.
struct CaptureCard {
    QString id;   // stable while the card stays plugged in
    QString name; // the card's own name
};

enum class CaptureFormat {
    mjpeg, // each frame one JPEG picture
    yuyv,  // packed 4:2:2, two pixels in four bytes (Y0 U Y1 V)
};

// One frame as the device delivered it. The bytes belong to the device and are valid only while
// the frame handler runs.
struct CaptureFrame {
    CaptureFormat format = CaptureFormat::mjpeg;
    int width = 0; // the stream's size; a JPEG picture also says its own
    int height = 0;
    int bytesPerLine = 0; // YUYV rows
    const uchar *data = nullptr;
    qsizetype size = 0;
    std::chrono::microseconds timestamp{0}; // when the device captured it, on a monotonic clock
};

// Why a card could not be opened.
enum class CaptureFailure {
    none,
    notConnected, // no such card (any more)
    inUse,        // another program streams from it
    noPermission, // the device node is not ours to open
    noFormat,     // it offers neither MJPEG nor YUYV
    other,
};

// Why an open card stopped by itself.
enum class CaptureEnd {
    unplugged,
    error,
};

// The notices of one open card. They run on the capture thread, never inside `open`, one at a
// time and in this order: `opened` once; then, when it opened, `frame` for each frame and at
// most one `ended`, after which the card is closed. A frame that arrives while one is being
// handled is dropped.
struct CaptureHandlers {
    std::function<void(CaptureFailure failure, const QString &detail)> opened;
    std::function<void(const CaptureFrame &frame)> frame;
    std::function<void(CaptureEnd end, const QString &detail)> ended;
};

// An open card; destroying it closes the card without waiting. No frame or end notice begins
// after that; `opened` still comes when it has not yet.
class CaptureStream {
public:
    virtual ~CaptureStream() = default;
};

// The machine's video capture devices.
class CaptureDevices {
public:
    virtual ~CaptureDevices() = default;

    // The cards, in the system's order; empty when there is none.
    virtual QList<CaptureCard> cards() = 0;
    // Opens the card with the id and starts its stream; the outcome comes through the handlers.
    virtual std::unique_ptr<CaptureStream> open(const QString &id, CaptureHandlers handlers) = 0;
};

// The failure that a system error number (errno) of opening or starting a card means.
CaptureFailure captureFailureOf(int errorNumber);
// How a stream that fails with the error number ends: ENODEV and EIO are the card going away.
CaptureEnd captureEndOf(int errorNumber);
// The system's text for the error number ("No such file or directory").
QString systemErrorText(int errorNumber);

} // namespace lumivare::host
