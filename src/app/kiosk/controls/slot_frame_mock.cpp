/*
 * Shows a slot-frame print scaled to fit, with controls in its slots, and loads the frame image
 * without blocking the screen. The constructor places the layers at once and then starts two
 * independent tasks, one for the image and one for the slots it covers. Either may finish first:
 * the image only needs a repaint, the covered slots a new stacking. Both hold the mock-up weakly
 * and stop quietly if it has gone.
 */
#include "kiosk/controls/slot_frame_mock.h"

#include "base/off_thread.h"
#include "booth/frames/solid_slots_cache.h"
#include "cloud/answer_limit.h"
#include "cloud/http_exchange.h"
#include "cloud/web_address.h"
#include "kiosk/controls/frame_text_painter.h"
#include "kiosk/controls/kiosk_images.h"
#include "kiosk/controls/kiosk_log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace lumivare {

using namespace std::chrono_literals;

namespace {

constexpr Milliseconds kDownloadLimit = 60s;

// One manager for every mock-up's download, living as long as the application.
QNetworkAccessManager &frameNetwork()
{
    // The application owns the manager and deletes it; the QPointer then turns null instead of
    // dangling.
    static QPointer<QNetworkAccessManager> network;
    if (!network)
        network = new QNetworkAccessManager(QCoreApplication::instance());
    return *network;
}

// The path is taken by value because a coroutine's reference parameter could dangle once it is
// suspended.
QCoro::Task<bool> fileExists(std::optional<QString> path)
{
    if (!path || path->isEmpty())
        co_return false;
    auto checking = runOffThread([file = *path] { return QFileInfo(file).isFile(); });
    co_return co_await checking;
}

} // namespace

QCoro::Task<QImage> loadSlotFrameImage(SlotFrame frame, QSize box)
{
    auto checking = fileExists(frame.path);
    if (co_await checking) {
        auto decoding = decodeInto(*frame.path, box);
        // An existing file settles the matter: if it cannot be decoded, the address is not tried.
        co_return co_await decoding;
    }
    if (!frame.imageUrl)
        co_return QImage();
    const QUrl address(*frame.imageUrl, QUrl::StrictMode);
    if (!isWebAddress(address))
        co_return QImage();
    try {
        auto fetching = exchange(frameNetwork(), Clock::system(), QNetworkRequest(address), "GET", QByteArray(),
                                 HttpLimits{kDownloadLimit, std::nullopt, kMaxFrameBytes});
        const HttpAnswer answer = co_await fetching;
        if (answer.status != 200) {
            qCInfo(lcKioskControls) << "frame image refused:" << answer.status;
            co_return QImage();
        }
        auto decoding = decodeBytes(answer.body);
        QImage image = co_await decoding;
        // Fits the picture inside the box with its proportions kept, enlarging a small one too:
        // 1200 x 1800 in a box of 400 x 500 becomes 333 x 500. An empty box leaves it at its own
        // size.
        if (!image.isNull() && !box.isEmpty())
            image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        co_return image;
    } catch (const std::exception &error) {
        qCInfo(lcKioskControls) << "frame image not downloaded:" << error.what();
        co_return QImage();
    }
}

SlotFrameMock::SlotFrameMock(SlotFrame frame, std::optional<FrameText> frameText, MockPhotoAt photoAt, qreal maxHeight,
                             qreal maxWidth, QWidget *parent)
    : QWidget(parent), frame_(std::move(frame))
{
    setObjectName(QStringLiteral("slot-frame-mock"));
    // The tighter side decides: 1200 x 1800 within 500 wide and 600 high gives min(0.333, 0.417) =
    // 0.333, so 400 x 600. A frame without a positive size gets scale 0, which avoids dividing by
    // zero and leaves an empty widget.
    scale_ = frame_.width > 0 && frame_.height > 0 ? std::min(maxHeight / frame_.height, maxWidth / frame_.width) : 0;
    size_ = QSize(int(std::lround(frame_.width * scale_)), int(std::lround(frame_.height * scale_)));
    setFixedSize(size_);

    for (int i = 0; i < frame_.slotRects.size(); ++i) {
        QWidget *control = mockSlot(photoAt, i, *this);
        const QRectF &slot = frame_.slotRects[i];
        // Rounds outwards, so no thin gap opens at a slot's edge: a slot from 33.3 to 366.7 covers
        // 33 to 367.
        control->setGeometry(QRectF(slot.topLeft() * scale_, slot.size() * scale_).toAlignedRect());
        slots_.append(control);
    }
    imageLayer_ = new MockImageLayer(image_, this);
    imageLayer_->setObjectName(QStringLiteral("slot-frame-image"));
    imageLayer_->setGeometry(rect());
    if (frameText) {
        caption_ = new FrameTextPainter(*frameText, frame_, scale_, this);
        caption_->setGeometry(rect());
    }
    // No covered slots are known yet, so at first the image lies over all of them.
    stack();

    // Everything the task needs is passed by value, not captured, since the lambda itself is gone
    // after this statement while the coroutine may still be suspended. With neither a path nor an
    // address it can finish inside the constructor, before anyone can connect to imageDone;
    // imageSettled() tells that afterwards.
    [](QPointer<SlotFrameMock> self, SlotFrame shown, QSize box) -> QCoro::Task<> {
        auto loading = loadSlotFrameImage(shown, box);
        QImage image = co_await loading;
        // The mock-up may have been deleted during the wait, so self is tested before its first
        // use.
        if (!self)
            co_return;
        self->image_ = std::move(image);
        self->imageSettled_ = true;
        self->imageLayer_->update();
        emit self->imageDone();
    }(this, frame_, size_);

    [](QPointer<SlotFrameMock> self, SlotFrame shown) -> QCoro::Task<> {
        auto checking = fileExists(shown.path);
        if (!co_await checking)
            co_return;
        // Works in the frame's own units, not the scaled ones, as the slot rectangles are given in
        // those.
        auto working = solidSlotsOf(*shown.path, shown.width, shown.height, shown.slotRects);
        const QSet<int> covered = co_await working;
        if (!self)
            co_return;
        self->covered_ = covered;
        self->stack();
        emit self->coveredDone();
    }(this, frame_);
}

// raise() puts a widget on top of its siblings, so the calls run from bottom to top. With three
// slots of which 1 is covered, the order becomes 0, 2, image, 1, caption. It can be called again
// whenever covered_ changes.
void SlotFrameMock::stack()
{
    for (int i = 0; i < slots_.size(); ++i)
        if (!covered_.contains(i))
            slots_[i]->raise();
    imageLayer_->raise();
    for (int i = 0; i < slots_.size(); ++i)
        if (covered_.contains(i))
            slots_[i]->raise();
    if (caption_)
        caption_->raise();
}

void SlotFrameMock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

} // namespace lumivare
