#pragma once

#include "engine/model/fraction_rect.h"

#include <QImage>
#include <QRectF>
#include <QWidget>

namespace lumivare::ui {

// One face of a photo in a square: the photo scaled and moved so that a square of one and a half
// times the face's larger side, centred on the face, fills the widget.
class FaceCrop : public QWidget {
public:
    static constexpr int kSide = 48;

    FaceCrop(FractionRect face, double aspect, int side = kSide, QWidget *parent = nullptr);

    // Where the whole image is drawn, in the square's coordinates (mostly outside it). aspect:
    // the image's width divided by its height.
    static QRectF placement(const FractionRect &face, double aspect, double side);

    // The decoded photo (any size: only its proportions count); a null image shows the surface.
    void setImage(const QImage &image);
    bool hasImage() const { return !image_.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FractionRect face_;
    double aspect_;
    QImage image_;
};

} // namespace lumivare::ui
