// One capture frame to the JPEG that HDMI live view hands out: the crop, the scale, the colours
// of YUYV and what is done with a frame that cannot be read.
#include "fakes/simulated_capture_devices.h"
#include "host/camera/hdmi/hdmi_frame_encoder.h"
#include "host/camera/hdmi/hdmi_geometry.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace lumivare;
using namespace lumivare::host;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// The darkest pixel of the picture's outer ring.
int darkestEdge(const QImage &picture)
{
    // Starts at the brightest value, so a picture without pixels would count as white. Callers
    // have to rule out a null picture first.
    int darkest = 255;
    auto look = [&](int x, int y) { darkest = std::min(darkest, qGray(picture.pixel(x, y))); };
    for (int x = 0; x < picture.width(); ++x) {
        look(x, 0);
        look(x, picture.height() - 1);
    }
    for (int y = 0; y < picture.height(); ++y) {
        look(0, y);
        look(picture.width() - 1, y);
    }
    return darkest;
}

// Gives a null image both when the encoder returned nothing and when its bytes are not a readable
// JPEG, so one check covers both.
QImage decoded(const std::optional<QByteArray> &jpeg)
{
    return jpeg ? QImage::fromData(*jpeg, "JPG") : QImage();
}

} // namespace

TEST(HdmiFrames, FramesAreCroppedToTheAspectAroundTheirCentreAndScaledDownTo1080Rows)
{
    struct Case {
        const char *what;
        QSize frame;
        double aspect;
        QRect crop;
        QSize output;
    };
    const double nan = std::nan("");
    // At 1.5 a frame of 1920x1080 keeps 1080 * 1.5 = 1620 columns, starting at (1920 - 1620) / 2 =
    // 150. For 3000x2001 the offset is half a row and becomes 1; for 1000x1001 the height 666.67
    // becomes 667 and the offset (1001 - 667) / 2 = 167. Crops above 1080 rows shrink to 1080,
    // smaller ones are not enlarged, and an aspect of 0, -1 or NaN counts as 1.5.
    const Case cases[] = {
        {"too wide", {1920, 1080}, 1.5, {150, 0, 1620, 1080}, {1620, 1080}},
        {"4K, scaled down", {3840, 2160}, 1.5, {300, 0, 3240, 2160}, {1620, 1080}},
        {"too tall", {1440, 1080}, 1.5, {0, 60, 1440, 960}, {1440, 960}},
        {"exact aspect: not cropped", {1620, 1080}, 1.5, {0, 0, 1620, 1080}, {1620, 1080}},
        {"16:9 at 16:9", {1920, 1080}, 16.0 / 9.0, {0, 0, 1920, 1080}, {1920, 1080}},
        {"one column too wide loses one column", {1621, 1080}, 1.5, {1, 0, 1620, 1080}, {1620, 1080}},
        {"half a row rounds away from zero", {3000, 2001}, 1.5, {0, 1, 3000, 2000}, {1620, 1080}},
        {"a crop height that is not whole", {1000, 1001}, 1.5, {0, 167, 1000, 667}, {1000, 667}},
        {"1440p, scaled by three quarters", {2560, 1440}, 1.5, {200, 0, 2160, 1440}, {1620, 1080}},
        {"aspect 0", {1920, 1080}, 0, {150, 0, 1620, 1080}, {1620, 1080}},
        {"aspect -1", {1920, 1080}, -1, {150, 0, 1620, 1080}, {1620, 1080}},
        {"aspect NaN", {1920, 1080}, nan, {150, 0, 1620, 1080}, {1620, 1080}},
    };
    HdmiFrameEncoder encoder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hdmiCrop(c.frame, c.aspect), c.crop);
        EXPECT_EQ(hdmiOutputSize(c.crop.size()), c.output);

        // Black outside the expected crop, white inside: a crop one pixel off shows a dark edge.
        const QImage picture = cropTarget(c.frame, hdmiAspect(c.aspect));
        QList<SimulatedFrame> frames{mjpegFrame(picture)};
        // In YUYV two neighbouring pixels share their colour, so a row needs an even width. The
        // 1621 column case runs as MJPEG alone.
        if (c.frame.width() % 2 == 0)
            frames << yuyvFrame(picture);
        for (const SimulatedFrame &frame : frames) {
            SCOPED_TRACE(frame.format == CaptureFormat::mjpeg ? "MJPEG" : "YUYV");
            const QImage out = decoded(encoder.encode(captureFrameOf(frame, 0ms), c.aspect));
            ASSERT_FALSE(out.isNull());
            EXPECT_EQ(out.size(), c.output);
            // White inside the crop would be 255; the gap down to 200 leaves room for what JPEG
            // and scaling do to an edge.
            EXPECT_GT(darkestEdge(out), 200);
        }
    }
}

TEST(HdmiFrames, YuyvColoursComeOutAsTheCardSentThem)
{
    struct Case {
        const char *name;
        QRgb colour;
    };
    const Case cases[] = {
        {"red", qRgb(230, 20, 20)},     {"green", qRgb(20, 200, 40)},   {"blue", qRgb(30, 40, 220)},
        {"orange", qRgb(220, 130, 40)}, {"white", qRgb(255, 255, 255)}, {"black", qRgb(0, 0, 0)},
    };
    HdmiFrameEncoder encoder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 96x64 is exactly 1.5, so nothing is cropped or scaled and the colour conversion is
        // tested by itself.
        QImage picture(96, 64, QImage::Format_RGB32);
        picture.fill(c.colour);
        const QImage out = decoded(encoder.encode(captureFrameOf(yuyvFrame(picture), 0ms), 1.5));
        ASSERT_EQ(out.size(), QSize(96, 64));
        const QRgb got = out.pixel(48, 32);
        // The tolerance covers rounding in YUYV and the loss in JPEG. Swapped colour channels
        // would be far outside it: for the red case red and blue would each be off by 210.
        EXPECT_NEAR(qRed(got), qRed(c.colour), 12);
        EXPECT_NEAR(qGreen(got), qGreen(c.colour), 12);
        EXPECT_NEAR(qBlue(got), qBlue(c.colour), 12);
    }
}

TEST(HdmiFrames, AFrameThatCannotBeReadGivesNoPictureAndTheNextOneStillDoes)
{
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    const SimulatedFrame good = mjpegFrame(picture);
    SimulatedFrame garbage = good;
    garbage.bytes = QByteArray(4096, '\x5A');
    SimulatedFrame empty = good;
    empty.bytes.clear();
    SimulatedFrame shortYuyv = yuyvFrame(picture);
    // One missing byte is enough to refuse the frame, since reading its last row would run past
    // the end of the buffer.
    shortYuyv.bytes.chop(1);
    SimulatedFrame narrowRows = yuyvFrame(picture);
    // YUYV takes two bytes a pixel, so a row of 320 pixels needs 640 bytes and this claims 320.
    narrowRows.bytesPerLine = narrowRows.width; // half of what a row needs

    struct Case {
        const char *what;
        SimulatedFrame frame;
    };
    const Case cases[] = {
        {"bytes that are no JPEG", garbage},
        {"no bytes", empty},
        {"a YUYV frame missing its last byte", shortYuyv},
        {"YUYV rows shorter than the width", narrowRows},
    };
    HdmiFrameEncoder encoder;
    // One encoder serves all the cases, so anything a bad frame left behind would spoil the good
    // one after it. The good frame comes out as 320x213, because 320 / 1.5 is 213.33.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(encoder.encode(captureFrameOf(c.frame, 0ms), 1.5).has_value());
        EXPECT_EQ(decoded(encoder.encode(captureFrameOf(good, 0ms), 1.5)).size(), QSize(320, 213));
    }
}
