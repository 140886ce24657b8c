/*
 * Turns lists of photo files into a silent H.264 slideshow. make works out the frames per photo
 * and hands the job to writePhotoVideo on a pool thread. That function loads the first readable
 * candidate of each photo, takes the video size from the first loaded picture and writes every
 * picture as a run of identical frames. Failures come back as an empty optional, and once the
 * writer has been tried the output file is removed as well.
 */
#include "camera/video/photo_video.h"

#include "base/errors.h"
#include "camera/video/photo_video_frame.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumivare {

namespace {

Q_LOGGING_CATEGORY(lcPhotoVideo, "lumivare.photo_video")

// The photo of one candidate file, shrunk for the video; empty when it cannot be read. A half-size
// decode serves whenever it still has the short side the video needs.
cv::Mat readCandidate(const QString &path, int shortSide)
{
    const std::string file = QFile::encodeName(path).toStdString();
    // This decode halves both sides. For a short side of 1080, a 6000 x 4000 photo gives 3000 x
    // 2000, which is enough; 1920 x 1280 gives 960 x 640, so that file is decoded again at full
    // size.
    cv::Mat half = cv::imread(file, cv::IMREAD_REDUCED_COLOR_2);
    if (half.empty()) {
        qCDebug(lcPhotoVideo).noquote() << QStringLiteral("cannot read ") + path;
        return cv::Mat();
    }
    if (std::min(half.cols, half.rows) >= shortSide)
        return shrinkToShortSide(half, shortSide);
    // Frees the half-size pixels before the full decode, so that both are not held at once.
    half.release();
    const cv::Mat full = cv::imread(file, cv::IMREAD_COLOR);
    if (full.empty())
        return cv::Mat();
    return shrinkToShortSide(full, shortSide);
}

// An even number not above the value.
int evenFloor(int value)
{
    // 1081 becomes 1080. H.264 with the usual halved colour planes needs even sides.
    return value - value % 2;
}

void removeIfPresent(const QString &path)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

} // namespace

Milliseconds PhotoVideo::holdFor(int count) const
{
    if (count < 1)
        return Milliseconds(0);
    // With the default values, up to 60 photos get the full 1000 ms; 100 photos get 60000 / 100 =
    // 600 ms each.
    return std::min(Milliseconds(maxLength.count() / count), maxHold);
}

int PhotoVideo::framesFor(int count) const
{
    // 100 photos give 600 x 25 / 1000 = 15 frames each. 2000 photos give 30 ms, which rounds down
    // to 0 frames and is raised to 1 so that each photo still appears.
    return std::max<int>(1, static_cast<int>(holdFor(count).count() * fps / 1000));
}

QCoro::Task<std::optional<QString>> PhotoVideo::make(QList<QStringList> photos, QString output) const
{
    // The numbers are copied into locals so that the worker captures values and not this object.
    // The count includes photos that may later prove unreadable; those shorten the video and do
    // not lengthen the hold of the others.
    const int framesPerPhoto = framesFor(int(photos.size()));
    const int rate = fps;
    const int side = shortSide;
    // A named future: g++ 12 mishandles temporaries inside a co_await expression.
    const QFuture<std::optional<QString>> writing = QtConcurrent::run([photos, output, rate, side, framesPerPhoto] {
        return writePhotoVideo(photos, output, rate, side, framesPerPhoto);
    });
    co_return co_await writing;
}

std::optional<QString> writePhotoVideo(const QList<QStringList> &photos, const QString &output, int fps, int shortSide,
                                       int framesPerPhoto)
{
    if (framesPerPhoto < 1)
        return std::nullopt;
    try {
        std::vector<cv::Mat> images;
        for (const QStringList &candidates : photos) {
            for (const QString &candidate : candidates) {
                cv::Mat image = readCandidate(candidate, shortSide);
                if (!image.empty()) {
                    images.push_back(std::move(image));
                    break;
                }
            }
        }
        // Returns before the writer is opened, so the output path has not been touched yet.
        if (images.size() < 2)
            return std::nullopt;

        const cv::Mat &first = images.front();
        // The first picture fixes the size for the whole video; later ones are fitted into it. The
        // limit of 1.0 keeps a small first picture, say 800 x 600, from being enlarged.
        const double scale = std::min(1.0, double(shortSide) / std::min(first.cols, first.rows));
        const int width = evenFloor(static_cast<int>(std::lround(first.cols * scale)));
        const int height = evenFloor(static_cast<int>(std::lround(first.rows * scale)));

        const std::string file = QFile::encodeName(output).toStdString();
        cv::VideoWriter writer;
        // These are different tags for the same codec, tried in order until the writer opens with
        // one.
        for (const char *code : {"avc1", "H264", "h264"}) {
            const int fourcc = cv::VideoWriter::fourcc(code[0], code[1], code[2], code[3]);
            if (writer.open(file, cv::CAP_FFMPEG, fourcc, fps, cv::Size(width, height)))
                break;
            writer.release();
        }
        if (!writer.isOpened()) {
            qCDebug(lcPhotoVideo).noquote() << QStringLiteral("this computer cannot write H.264");
            removeIfPresent(output);
            return std::nullopt;
        }

        qint64 framesWritten = 0;
        for (cv::Mat &image : images) {
            // The writer was opened for exactly this size, so every frame must have it, whatever
            // the photo's shape.
            const cv::Mat frame = photoVideoFrame(image, width, height);
            for (int i = 0; i < framesPerPhoto; ++i) {
                writer.write(frame);
                ++framesWritten;
            }
            // Drops each picture once it is written, so memory use falls as the video grows.
            image.release();
        }
        // Closing the writer completes the file, so this must come before its size is checked.
        writer.release();
        if (framesWritten > 0 && QFileInfo(output).size() > 0)
            return output;
        removeIfPresent(output);
        return std::nullopt;
    } catch (const std::exception &error) {
        // OpenCV's exceptions derive from std::exception and end here too. The writer was already
        // destroyed on leaving the try block, so the file is closed before it is removed.
        qCDebug(lcPhotoVideo).noquote() << errorText(error);
        removeIfPresent(output);
        return std::nullopt;
    }
}

} // namespace lumivare
