/*
 * Paints a frame's caption at a given scale from its own copies of the caption, frame and scale,
 * which set replaces when one of them differs.
 */
#include "kiosk/controls/frame_text_painter.h"

#include <QPainter>

namespace lumivare {

FrameTextPainter::FrameTextPainter(FrameText frameText, SlotFrame frame, qreal scale, QWidget *parent)
    : QWidget(parent), frameText_(std::move(frameText)), frame_(std::move(frame)), scale_(scale)
{
    setObjectName(QStringLiteral("slot-frame-caption"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool FrameTextPainter::set(const FrameText &frameText, const SlotFrame &frame, qreal scale)
{
    // A frame is the same frame by its key; its slots are part of what is painted.
    if (frameText == frameText_ && frame == frame_ && frame.slotRects == frame_.slotRects && scale == scale_)
        return false;
    frameText_ = frameText;
    frame_ = frame;
    scale_ = scale;
    // This only schedules the paint; paintEvent reads the three fields later, so they are stored
    // first.
    update();
    return true;
}

void FrameTextPainter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The scale goes on before the caption is painted, so slot rectangles stay in frame pixels: at
    // 0.5, a slot at x = 600 lands at 300.
    painter.scale(scale_, scale_);
    frameText_.paint(painter, frame_.slotRects, QSizeF(frame_.width, frame_.height));
}

} // namespace lumivare
