#pragma once

#include "booth/core/frame_text.h"
#include "booth/slot_frame.h"
#include "kiosk/controls/mock_slot.h"

#include <QImage>
#include <QList>
#include <QSet>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

class FrameTextPainter;

// A mock-up of a slot-frame print, as large as fits in maxWidth x maxHeight. From the bottom:
// white, the slots the frame image leaves open, the frame image (its local file, else downloaded
// from its address over http or https, else none), the slots the image covers (so a photo shows
// even where the image is opaque), and the caption. The covered slots are known only for a frame
// with a local file, once they have been worked out; the layers are stacked again then. Slots are
// drawn upright. The image and the caption let clicks through to the slots.
class SlotFrameMock : public QWidget {
    Q_OBJECT
public:
    SlotFrameMock(SlotFrame frame, std::optional<FrameText> frameText, MockPhotoAt photoAt, qreal maxHeight,
                  qreal maxWidth, QWidget *parent = nullptr);

    qreal scale() const { return scale_; }
    const QList<QWidget *> &slotControls() const { return slots_; }
    const QSet<int> &covered() const { return covered_; }
    const QImage &frameImage() const { return image_; }
    QWidget *imageLayer() const { return imageLayer_; }
    FrameTextPainter *caption() const { return caption_; }
    // The image's load has ended (with a picture or none).
    bool imageSettled() const { return imageSettled_; }

    QSize sizeHint() const override { return size_; }
    QSize minimumSizeHint() const override { return size_; }

signals:
    void imageDone();
    void coveredDone();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void stack();

    SlotFrame frame_;
    qreal scale_;
    QSize size_;
    QList<QWidget *> slots_;
    QWidget *imageLayer_;
    FrameTextPainter *caption_ = nullptr;
    QImage image_;
    QSet<int> covered_;
    bool imageSettled_ = false;
};

// The frame's image at `box`: its local file when it exists, else the image at its http(s)
// address (within 60 s and the frame size limit), else a null image; any failure is a null image.
QCoro::Task<QImage> loadSlotFrameImage(SlotFrame frame, QSize box);

} // namespace lumivare
