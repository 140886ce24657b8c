#pragma once

#include "base/clock.h"

#include <QByteArray>
#include <QImage>
#include <QWidget>

class QLabel;

namespace lumivare {
class IdPhotoController;
}

namespace lumivare::ui {

class BusySpinner;

// What the canvas shows while the ID photo tool is open: the last rendered photo or sheet fitted
// whole into the area with a soft shadow, a spinner until there is one, or why the render failed.
// The previous picture stays while the next one renders.
class IdPhotoPreview : public QWidget {
public:
    static constexpr int kShadowBlur = 24;
    static constexpr qreal kShadowOpacity = 0.4;

    IdPhotoPreview(IdPhotoController &tool, Clock &clock = Clock::system(), QWidget *parent = nullptr);

    // The picture shown, null while none is.
    const QImage &image() const { return image_; }
    // Where the picture is drawn.
    QRect imageRect() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void decode(const QByteArray &bytes);
    void place();
    void restyle();

    IdPhotoController &tool_;
    QByteArray decoded_;
    QImage image_;
    QWidget *picture_;
    BusySpinner *spinner_;
    QLabel *error_;
};

} // namespace lumivare::ui
