/*
 * Encodes pictures as MJPEG or YUYV and plays capture cards that feed them to registered handlers.
 * Opening records a stream in the shared Book and queues its result for the event loop; frames
 * reach a stream only once that result has been processed without a failure. Unplugging or failing
 * a card ends its live stream, while dropping the stream's handle closes it. Stream entries stay
 * in the Book after that, marked by flags, so a queued opening can still find its own.
 */
#include "fakes/simulated_capture_devices.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>

namespace lumivare::testing {

using host::CaptureFailure;
using host::CaptureFormat;

namespace {

// Format_RGB32 keeps each pixel as one native 32-bit word, 0xffRRGGBB. In memory that reads B, G,
// R, X on a little-endian machine and X, R, G, B on a big-endian one, so the format follows the
// byte order.
constexpr int kPixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;

uchar byte(int value)
{
    return uchar(std::clamp(value, 0, 255));
}

} // namespace

SimulatedFrame mjpegFrame(const QImage &picture, int quality)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // The line length stays 0 because compressed data has no fixed lines. The bytes stay empty if
    // the compressor can't be made or fails.
    SimulatedFrame frame{CaptureFormat::mjpeg, rgb.width(), rgb.height(), 0, {}};
    tjhandle handle = tjInitCompress();
    // With a null buffer and no flags TurboJPEG allocates the output itself, so it must be
    // released with tjFree after the copy into the QByteArray.
    unsigned char *jpeg = nullptr;
    unsigned long size = 0;
    if (handle && tjCompress2(handle, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(), kPixelFormat,
                              &jpeg, &size, TJSAMP_422, quality, 0) == 0)
        frame.bytes = QByteArray(reinterpret_cast<const char *>(jpeg), qsizetype(size));
    tjFree(jpeg);
    if (handle)
        tjDestroy(handle);
    return frame;
}

SimulatedFrame yuyvFrame(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // Two neighbouring pixels share one U and one V, so an odd last column is dropped: 1921
    // becomes 1920, with lines of 3840 bytes.
    const int width = rgb.width() & ~1;
    SimulatedFrame frame{CaptureFormat::yuyv, width, rgb.height(), width * 2, {}};
    frame.bytes.resize(qsizetype(frame.bytesPerLine) * frame.height);
    auto *out = reinterpret_cast<uchar *>(frame.bytes.data());
    for (int y = 0; y < frame.height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *row = out + qsizetype(y) * frame.bytesPerLine;
        for (int x = 0; x < width; x += 2) {
            // Each pair becomes the four bytes Y0 U Y1 V. The pair starting at x = 2 fills bytes 4
            // to 7, with its Y values at 4 and 6, U at 5 and V at 7.
            int u = 0, v = 0;
            for (int i = 0; i < 2; ++i) {
                const int r = qRed(line[x + i]), g = qGreen(line[x + i]), b = qBlue(line[x + i]);
                // Integer BT.601 scaled by 256, with 128 added for rounding. White gives 16 +
                // (56228 >> 8) = 235 and black gives 16; for both, U and V come out as 128.
                row[x * 2 + i * 2] = byte(16 + ((66 * r + 129 * g + 25 * b + 128) >> 8));
                u += 128 + ((-38 * r - 74 * g + 112 * b + 128) >> 8);
                v += 128 + ((112 * r - 94 * g - 18 * b + 128) >> 8);
            }
            // The sums hold the chroma of two pixels, so halving them gives the pair's average.
            row[x * 2 + 1] = byte(u / 2);
            row[x * 2 + 3] = byte(v / 2);
        }
    }
    return frame;
}

host::CaptureFrame captureFrameOf(const SimulatedFrame &frame, std::chrono::milliseconds at)
{
    host::CaptureFrame view;
    view.format = frame.format;
    view.width = frame.width;
    view.height = frame.height;
    view.bytesPerLine = frame.bytesPerLine;
    // The view points into the frame's bytes without copying them, so the frame must stay alive
    // and unchanged while the view is used.
    view.data = reinterpret_cast<const uchar *>(frame.bytes.constData());
    view.size = frame.bytes.size();
    view.timestamp = at;
    return view;
}

QImage cropTarget(QSize size, double aspect)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const int w = size.width(), h = size.height();
    QRect white;
    // A picture wider than the aspect keeps its full height, otherwise its full width. 1920x1080
    // at 1.5 gives a white area 1620 wide starting at x = 150; 1000x1000 gives one 667 high
    // starting at y = 167.
    if (double(w) / h > aspect) {
        const int cw = int(std::round(aspect * h));
        white = QRect(int(std::round((w - cw) * 0.5)), 0, cw, h);
    } else {
        const int ch = int(std::round(w / aspect));
        white = QRect(0, int(std::round((h - ch) * 0.5)), w, ch);
    }
    // QRect::bottom() is the last row inside the rectangle, hence the <=.
    for (int y = white.top(); y <= white.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb *>(picture.scanLine(y)) + white.left(), white.width(), qRgb(255, 255, 255));
    return picture;
}

struct SimulatedCaptureDevices::Book {
    struct Stream {
        QString card;
        host::CaptureHandlers handlers;
        bool open = false;
        bool closed = false; // its handle is gone
        bool ended = false;
    };

    QList<Card> cards;
    std::map<quint64, Stream> streams;
    std::map<QString, int> opens;
    quint64 next = 0;

    // Finds the oldest stream of the card that has opened and has neither closed nor ended. The
    // pointer stays valid when further streams are added, since a std::map doesn't move its
    // entries.
    Stream *live(const QString &card)
    {
        for (auto &[id, stream] : streams)
            if (stream.card == card && stream.open && !stream.closed && !stream.ended)
                return &stream;
        return nullptr;
    }
};

namespace {

class SimulatedStream final : public host::CaptureStream {
public:
    // Holds the Book weakly, so a handle may outlive the devices object; its destructor then has
    // nothing to mark.
    SimulatedStream(std::weak_ptr<SimulatedCaptureDevices::Book> book, quint64 id) : book_(std::move(book)), id_(id) {}
    ~SimulatedStream() override
    {
        if (const auto book = book_.lock())
            book->streams[id_].closed = true;
    }

private:
    std::weak_ptr<SimulatedCaptureDevices::Book> book_;
    quint64 id_;
};

} // namespace

SimulatedCaptureDevices::SimulatedCaptureDevices()
    : book_(std::make_shared<Book>()), receiver_(std::make_unique<QObject>())
{
}

SimulatedCaptureDevices::~SimulatedCaptureDevices() = default;

void SimulatedCaptureDevices::add(Card card)
{
    book_->cards.append(std::move(card));
}

const SimulatedCaptureDevices::Card *SimulatedCaptureDevices::find(const QString &id) const
{
    for (const Card &card : book_->cards)
        if (card.id == id)
            return &card;
    return nullptr;
}

QList<host::CaptureCard> SimulatedCaptureDevices::cards()
{
    QList<host::CaptureCard> cards;
    for (const Card &card : book_->cards)
        cards.append({card.id, card.name});
    return cards;
}

std::unique_ptr<host::CaptureStream> SimulatedCaptureDevices::open(const QString &id, host::CaptureHandlers handlers)
{
    const quint64 stream = ++book_->next;
    book_->streams[stream] = Book::Stream{id, std::move(handlers)};
    // The receiver is the context of the queued call: destroying it together with this object
    // discards openings still waiting, which would otherwise use a dangling this. The card is
    // looked up when the call runs, so one unplugged in the meantime reports notConnected.
    QMetaObject::invokeMethod(
        receiver_.get(),
        [this, stream, id] {
            Book::Stream &opening = book_->streams[stream];
            const Card *card = find(id);
            CaptureFailure failure = CaptureFailure::none;
            QString detail;
            if (!card) {
                failure = CaptureFailure::notConnected;
            } else if (card->openError == kNoUsableFormat) {
                failure = CaptureFailure::noFormat;
            } else if (card->openError != 0) {
                failure = host::captureFailureOf(card->openError);
                detail = host::systemErrorText(card->openError);
            } else {
                // Counts successful openings only.
                ++book_->opens[id];
                opening.open = true;
            }
            // The handler may drop the stream's handle, which marks the entry.
            const host::CaptureHandlers opened = opening.handlers;
            if (opened.opened)
                opened.opened(failure, detail);
        },
        Qt::QueuedConnection);
    return std::make_unique<SimulatedStream>(book_, stream);
}

bool SimulatedCaptureDevices::streaming(const QString &id) const
{
    return book_->live(id) != nullptr;
}

int SimulatedCaptureDevices::opens(const QString &id) const
{
    const auto it = book_->opens.find(id);
    return it == book_->opens.end() ? 0 : it->second;
}

bool SimulatedCaptureDevices::sendFrame(const QString &id, std::chrono::milliseconds at)
{
    const Card *card = find(id);
    if (!card)
        return false;
    auto picture = pictures_.find(id);
    // The picture is encoded once per card id and reused, so repeated frames differ only in their
    // timestamp.
    if (picture == pictures_.end()) {
        const QImage image = cropTarget(card->size, 1.5);
        picture =
            pictures_.emplace(id, card->format == CaptureFormat::mjpeg ? mjpegFrame(image) : yuyvFrame(image)).first;
    }
    return sendFrame(id, picture->second, at);
}

bool SimulatedCaptureDevices::sendFrame(const QString &id, const SimulatedFrame &frame, std::chrono::milliseconds at)
{
    Book::Stream *stream = book_->live(id);
    if (!stream)
        return false;
    if (stream->handlers.frame)
        stream->handlers.frame(captureFrameOf(frame, at));
    return true;
}

void SimulatedCaptureDevices::unplug(const QString &id)
{
    // The card leaves the list before the handler runs, so a handler that lists the cards no
    // longer sees it.
    book_->cards.erase(
        std::remove_if(book_->cards.begin(), book_->cards.end(), [&](const Card &card) { return card.id == id; }),
        book_->cards.end());
    if (Book::Stream *stream = book_->live(id)) {
        stream->ended = true;
        if (stream->handlers.ended)
            stream->handlers.ended(host::CaptureEnd::unplugged, QString());
    }
}

void SimulatedCaptureDevices::failStream(const QString &id, int errorNumber)
{
    if (Book::Stream *stream = book_->live(id)) {
        // Set before the handler runs, so streaming() no longer counts this stream from inside it.
        // The card itself stays listed and can be opened again.
        stream->ended = true;
        if (stream->handlers.ended)
            stream->handlers.ended(host::captureEndOf(errorNumber),
                                   errorNumber ? host::systemErrorText(errorNumber) : QString());
    }
}

} // namespace lumivare::testing
