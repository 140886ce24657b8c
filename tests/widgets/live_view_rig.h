#pragma once
// A camera service fed by the scripted camera host over a real link, a manual clock, the studio
// theme, and helpers that make small JPEG frames and read pixels back.

#include "base/manual_clock.h"
#include "camera/camera_service.h"
#include "channel/binary_messenger.h"
#include "fakes/scripted_camera_host.h"
#include "ui/widgets/live_view_image.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace lumivare::testing {

// A JPEG of the given size, painted by the callback.
QByteArray jpegOf(QSize size, const std::function<void(QImage &)> &paint);
QByteArray solidJpeg(QSize size, QColor color);
// Left half one colour, right half another.
QByteArray splitJpeg(QSize size, QColor left, QColor right);

// Whether two colours are within a JPEG's rounding of each other.
bool near(QColor actual, QColor expected, int tolerance = 12);
// The colour of one pixel of a grabbed widget.
QColor pixelAt(const QImage &image, QPoint point);

class LiveViewRig : public ::testing::Test {
protected:
    LiveViewRig();
    ~LiveViewRig() override;

    // USB live view running, as the camera service sees it.
    void startUsbLiveView();
    // HDMI live view running from a capture card.
    void startHdmiLiveView();
    // A frame of the running source, delivered to the widgets.
    void sendFrame(const QByteArray &jpeg);

    // A shown live view of the given size; the rig owns it.
    ui::LiveViewImage &makeImage(QSize size, bool mirror = false, bool grid = false, bool showBadge = false);
    // Waits until the widget has shown `count` decoded pictures in all.
    bool waitForPictures(ui::LiveViewImage &image, int count);
    int picturesShown(const ui::LiveViewImage &image) const;

    static QImage grabOf(QWidget &widget);

    std::map<const ui::LiveViewImage *, int> pictures_;
    channel::MessengerLink link_;
    ManualClock clock_;
    ScriptedCameraHost host_{link_.hostSide()};
    CameraService camera_{link_.appSide(), clock_};
    std::unique_ptr<ui::LiveViewImage> image_;

private:
    bool usb_ = true;
};

} // namespace lumivare::testing
