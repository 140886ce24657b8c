#pragma once

#include "base/clock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

// A session's photos as a short MP4 slideshow: each photo stands still for the same number of
// frames, a photo of another shape than the video sits on a blurred, enlarged copy of itself, and
// the whole video lasts at most a minute. H.264 through OpenCV's FFmpeg writer.
struct PhotoVideo {
    int fps = 25;
    // The largest short side of the frame, in pixels.
    int shortSide = 1080;
    Milliseconds maxLength{60000};
    Milliseconds maxHold{1000};

    // One list of candidate files per photo, tried in order; the first readable one stands for
    // the photo. Writes the video to `output` off the UI thread and answers its path, or none
    // when fewer than two photos can be read, this computer cannot write H.264, or anything
    // fails (no partial file is left). Never throws.
    QCoro::Task<std::optional<QString>> make(QList<QStringList> photos, QString output) const;

    // How long each of `count` photos is held: maxLength / count, at most maxHold; zero below 1.
    Milliseconds holdFor(int count) const;
    // Frames per photo for `count` photos: hold time x fps, rounded down, at least 1.
    int framesFor(int count) const;
};

// The job of make, run on a worker thread: the entries, where to write, and the numbers it needs.
std::optional<QString> writePhotoVideo(const QList<QStringList> &photos, const QString &output, int fps, int shortSide,
                                       int framesPerPhoto);

} // namespace lumivare
