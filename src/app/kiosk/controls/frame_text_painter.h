#pragma once

#include "booth/core/frame_text.h"
#include "booth/slot_frame.h"

#include <QWidget>

namespace lumivare {

// The caption of a slot-frame mock-up: the painter scaled by `scale`, then the caption painted in
// the frame's own pixels. Clicks pass through it. It repaints only when the caption, the frame
// or the scale changes.
class FrameTextPainter : public QWidget {
    Q_OBJECT
public:
    FrameTextPainter(FrameText frameText, SlotFrame frame, qreal scale, QWidget *parent = nullptr);

    // Takes new inputs; true when they differ from the ones painted (and a repaint is due).
    bool set(const FrameText &frameText, const SlotFrame &frame, qreal scale);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FrameText frameText_;
    SlotFrame frame_;
    qreal scale_;
};

} // namespace lumivare
