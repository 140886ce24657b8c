#pragma once

#include "booth/core/frame_styles.h"
#include "booth/core/strip_layout.h"
#include "kiosk/controls/mock_slot.h"

#include <QImage>
#include <QList>
#include <QWidget>

namespace lumivare {

// A mock-up of one strip print `height` high: the style's paper colour, the layout's cells with
// the caller's photos (or placeholders), and the style's strip image over them, which lets
// clicks through to the slots. The two-strip sheet shows as the single four-photo strip. A strip
// image that cannot be loaded leaves its layer empty.
class StripMock : public QWidget {
    Q_OBJECT
public:
    StripMock(StripLayout layout, BoothFrameStyle style, MockPhotoAt photoAt, qreal height, QWidget *parent = nullptr);

    StripLayout shownLayout() const { return layout_; }
    qreal scale() const { return scale_; }
    const QList<QWidget *> &slotControls() const { return slots_; }
    QWidget *overlay() const { return overlay_; }
    // The strip image once loaded; null before and when it cannot be.
    const QImage &stripImage() const { return image_; }

    QSize sizeHint() const override { return size_; }
    QSize minimumSizeHint() const override { return size_; }

signals:
    // The strip image's load ended.
    void stripImageDone();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StripLayout layout_;
    BoothFrameStyle style_;
    qreal scale_;
    QSize size_;
    QList<QWidget *> slots_;
    QWidget *overlay_;
    QImage image_;
};

} // namespace lumivare
