/*
 * Checks how photos become a video, from the timing sums to the finished file. The fixture tests
 * write small or large JPEG files to a temporary folder, wait for PhotoVideo::make, and decode the
 * result again with OpenCV to compare its size, length and colours. Each entry given to make is a
 * list of candidate files for one photo, and the order of entries is the order in the video. The
 * tests of photoVideoFrame compare single frames in memory, without a file or a codec.
 */
#include "camera/video/photo_video.h"
#include "camera/video/photo_video_frame.h"
#include "support/event_loop.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

struct VideoFacts {
    int width = 0;
    int height = 0;
    double fps = 0;
    int frames = 0;                // frames decoded
    std::vector<cv::Scalar> means; // mean colour of each decoded frame
};

// Counts frames by decoding the whole file, so the count does not rest on what the header says. A
// file that cannot be opened gives zeros and no means.
VideoFacts readBack(const QString &path)
{
    VideoFacts facts;
    cv::VideoCapture capture(QFile::encodeName(path).toStdString());
    if (!capture.isOpened())
        return facts;
    facts.width = int(capture.get(cv::CAP_PROP_FRAME_WIDTH));
    facts.height = int(capture.get(cv::CAP_PROP_FRAME_HEIGHT));
    facts.fps = capture.get(cv::CAP_PROP_FPS);
    cv::Mat frame;
    while (capture.read(frame)) {
        ++facts.frames;
        facts.means.push_back(cv::mean(frame));
    }
    return facts;
}

class PhotoVideoTest : public ::testing::Test {
protected:
    // A photo of one colour with a soft gradient, as a JPEG file.
    QString photo(const QString &name, int width, int height, cv::Scalar colour)
    {
        cv::Mat image(height, width, CV_8UC3, colour);
        // The white corner is a tenth of each side, so 1 % of the area. It moves a channel of 20
        // to a mean of about 22.4, too little to change which colour is strongest.
        cv::rectangle(image, cv::Rect(0, 0, width / 10, height / 10), cv::Scalar(255, 255, 255), cv::FILLED);
        const QString path = dir_.filePath(name);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
        // return the path.
        EXPECT_TRUE(cv::imwrite(QFile::encodeName(path).toStdString(), image));
        return path;
    }
    QString output(const QString &name = "video.mp4") const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    PhotoVideo video_;
};

} // namespace

TEST(PhotoVideoTiming, HoldAndFramesPerPhoto)
{
    const PhotoVideo video;
    struct Case {
        int count;
        std::chrono::milliseconds hold;
        int frames;
    };
    // The rows fit a hold of 1000 ms up to 60 photos and 60 seconds shared out beyond that: 60000
    // / 61 gives 983 ms. A frame lasts 40 ms and the count is cut down, so 983 / 40 = 24.6 becomes
    // 24 and 500 / 40 = 12.5 becomes 12. It never falls below 1: 3000 photos get 20 ms, half a
    // frame, and still one frame each.
    const Case cases[] = {{0, 0ms, 1},      {1, 1000ms, 25},  {60, 1000ms, 25}, {61, 983ms, 24},
                          {100, 600ms, 15}, {120, 500ms, 12}, {1500, 40ms, 1},  {3000, 20ms, 1}};
    for (const Case &c : cases) {
        EXPECT_EQ(video.holdFor(c.count), c.hold) << c.count;
        EXPECT_EQ(video.framesFor(c.count), c.frames) << c.count;
    }
}

TEST_F(PhotoVideoTest, LargePhotosMakeAVideoOfTheFrameSizeRateAndLength)
{
    const QString red = photo("red.jpg", 6000, 4000, cv::Scalar(20, 20, 220));
    const QString green = photo("green.jpg", 6000, 4000, cv::Scalar(20, 200, 20));
    const QString blue = photo("blue.jpg", 6000, 4000, cv::Scalar(220, 20, 20));
    const std::optional<QString> made = await(video_.make({{red}, {green}, {blue}}, output()));
    ASSERT_EQ(made, output());

    const VideoFacts facts = readBack(output());
    // 6000 x 4000 has the shape 3:2, so a height of 1080 gives a width of 1620.
    EXPECT_EQ(facts.width, 1620);
    EXPECT_EQ(facts.height, 1080);
    EXPECT_DOUBLE_EQ(facts.fps, 25);
    ASSERT_EQ(facts.frames, 3 * 25);
    // In order, 25 frames each (BGR means, the white corner lightens every channel a little).
    for (int i = 0; i < facts.frames; ++i) {
        const cv::Scalar &m = facts.means[size_t(i)];
        // The index of the strongest channel in BGR order. Frames 0 to 24 must give 2 (red), 25 to
        // 49 give 1 (green) and 50 to 74 give 0 (blue). Comparing channels with each other allows
        // for the small colour changes of lossy coding.
        const int strongest = m[0] > m[1] && m[0] > m[2] ? 0 : m[1] > m[2] ? 1 : 2;
        EXPECT_EQ(strongest, 2 - i / 25) << "frame " << i;
    }
}

TEST_F(PhotoVideoTest, ReadableCandidatesAndTooFewPhotos)
{
    const QString a = photo("a.jpg", 900, 600, cv::Scalar(40, 90, 200));
    const QString b = photo("b.jpg", 600, 900, cv::Scalar(200, 90, 40));
    const QString missing = dir_.filePath("missing.jpg");
    const QString corrupt = dir_.filePath("corrupt.jpg");
    {
        QFile file(corrupt);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Begins with the two bytes that open a JPEG file, so neither the name nor the signature
        // gives it away; it has to fail in decoding.
        file.write("\xFF\xD8 not really a JPEG");
    }
    struct Case {
        const char *label;
        QList<QStringList> photos;
        int frames; // 0: no video
    };
    // The first case has two usable photos, so 2 x 25 = 50 frames. The third has two entries but
    // only one that can be read, which is too few: entries are counted after reading.
    const Case cases[] = {
        {"an unreadable first candidate is skipped", {{missing, corrupt, a}, {b}}, 50},
        {"one readable photo", {{a}}, 0},
        {"two entries, one readable", {{missing}, {corrupt, b}}, 0},
        {"nothing", {}, 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        // A new name for each case, so a video from an earlier case cannot upset the check that no
        // file exists.
        const QString out = output(QStringLiteral("video-%1.mp4").arg(n++));
        const std::optional<QString> made = await(video_.make(c.photos, out));
        if (c.frames == 0) {
            EXPECT_EQ(made, std::nullopt) << c.label;
            EXPECT_FALSE(QFileInfo::exists(out)) << c.label;
            continue;
        }
        ASSERT_EQ(made, out) << c.label;
        const VideoFacts facts = readBack(out);
        EXPECT_EQ(facts.frames, c.frames) << c.label;
        EXPECT_EQ(facts.width, 900) << "never enlarged; " << c.label;
        EXPECT_EQ(facts.height, 600) << c.label;
    }
}

TEST_F(PhotoVideoTest, WithoutAWriterThereIsNoVideo)
{
    const QString a = photo("a.jpg", 300, 200, cv::Scalar(40, 90, 200));
    const QString b = photo("b.jpg", 300, 200, cv::Scalar(200, 90, 40));
    // The missing folder makes the writer fail even on a computer that can write H.264.
    const QString out = dir_.filePath("no such folder/video.mp4");
    LogCapture log;
    EXPECT_EQ(await(video_.make({{a}, {b}}, out)), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_TRUE(log.lines().contains("[photo video] this computer cannot write H.264"));
}

TEST(PhotoVideoFrame, APortraitPhotoSitsCentredFullHeightOnABlurredCopy)
{
    cv::Mat photo(600, 400, CV_8UC3);
    cv::randu(photo, cv::Scalar::all(0), cv::Scalar::all(256));
    const cv::Mat frame = photoVideoFrame(photo, 1620, 1080);
    ASSERT_EQ(frame.size(), cv::Size(1620, 1080));
    ASSERT_EQ(frame.type(), CV_8UC3);

    cv::Mat fitted;
    // The photo is scaled by 1080 / 600 = 1.8 to a width of 720, which leaves (1620 - 720) / 2 =
    // 450 columns on each side.
    cv::resize(photo, fitted, cv::Size(720, 1080), 0, 0, cv::INTER_AREA);
    EXPECT_EQ(cv::norm(frame(cv::Rect(450, 0, 720, 1080)), fitted, cv::NORM_INF), 0) << "centred, full height";
    for (const cv::Rect side : {cv::Rect(0, 0, 450, 1080), cv::Rect(1170, 0, 450, 1080)}) {
        cv::Scalar mean, deviation;
        cv::meanStdDev(frame(side), mean, deviation);
        // Even noise from 0 to 255 has a mean of 127.5 and a deviation near 74. Blurring keeps the
        // mean and flattens the deviation, while a black border would have a mean of 0.
        EXPECT_NEAR(mean[0], 127.5, 12) << "a copy of the photo, not an empty border";
        EXPECT_LT(deviation[0], 8) << "blurred";
    }
}

TEST(PhotoVideoFrame, APhotoOfTheVideosShapeFillsTheFrame)
{
    cv::Mat photo(400, 600, CV_8UC3);
    cv::randu(photo, cv::Scalar::all(0), cv::Scalar::all(256));
    cv::Mat expected;
    cv::resize(photo, expected, cv::Size(1620, 1080), 0, 0, cv::INTER_AREA);
    EXPECT_EQ(cv::norm(photoVideoFrame(photo, 1620, 1080), expected, cv::NORM_INF), 0);

    // 2 % off the frame's shape still fills it, cut at the centre.
    cv::Mat wider(400, 612, CV_8UC3);
    cv::randu(wider, cv::Scalar::all(0), cv::Scalar::all(256));
    cv::Mat enlarged;
    // 1080 / 400 = 2.7, and 612 x 2.7 gives 1652 columns. That is 32 too many, so 16 are cut from
    // each side.
    cv::resize(wider, enlarged, cv::Size(1652, 1080), 0, 0, cv::INTER_AREA);
    EXPECT_EQ(cv::norm(photoVideoFrame(wider, 1620, 1080), enlarged(cv::Rect(16, 0, 1620, 1080)), cv::NORM_INF), 0);
}
