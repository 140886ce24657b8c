// Which of the formats and sizes a card offers is asked for.
#include "host/platform/video/capture_format.h"

#include <gtest/gtest.h>

using namespace lumivare::host;

// Runs chooseCaptureFormat over a table of offers and compares its answer, or the lack of one,
// with the expected one. The order of preference it fixes is MJPEG at 1920 x 1080, then YUYV at
// that size, then the largest size of either format, with MJPEG taking a tie.
TEST(CaptureFormat, FullHdMjpegFirstThenFullHdYuyvThenTheLargestOfEither)
{
    const CaptureFormat mjpeg = CaptureFormat::mjpeg;
    const CaptureFormat yuyv = CaptureFormat::yuyv;
    struct Case {
        const char *what;
        QList<OfferedSize> offered;
        std::optional<ChosenFormat> chosen;
    };
    // YUYV is listed first both in the first case and in the tie, so simply taking the first offer
    // of the right size would fail.
    const Case cases[] = {
        {"MJPEG at 1920 x 1080 beats larger sizes and YUYV",
         {{yuyv, {1920, 1080}}, {mjpeg, {3840, 2160}}, {mjpeg, {1920, 1080}}, {mjpeg, {1280, 720}}},
         ChosenFormat{mjpeg, {1920, 1080}}},
        {"YUYV at 1920 x 1080 when MJPEG lacks that size",
         {{mjpeg, {3840, 2160}}, {mjpeg, {1280, 720}}, {yuyv, {1920, 1080}}},
         ChosenFormat{yuyv, {1920, 1080}}},
        {"else the largest MJPEG",
         {{mjpeg, {1280, 720}}, {mjpeg, {3840, 2160}}, {yuyv, {640, 480}}},
         ChosenFormat{mjpeg, {3840, 2160}}},
        {"else the largest YUYV when it is larger",
         {{mjpeg, {1280, 720}}, {yuyv, {2560, 1440}}},
         ChosenFormat{yuyv, {2560, 1440}}},
        {"MJPEG when both are as large", {{yuyv, {1280, 720}}, {mjpeg, {1280, 720}}}, ChosenFormat{mjpeg, {1280, 720}}},
        {"an empty size is no offer", {{mjpeg, {0, 0}}, {yuyv, {640, 480}}}, ChosenFormat{yuyv, {640, 480}}},
        {"nothing usable", {}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(chooseCaptureFormat(c.offered), c.chosen);
    }
}
