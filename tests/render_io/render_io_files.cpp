/*
 * Builds the inputs for the preview and export tests and reads back what they produce. Photos and
 * text files are found by name inside the temporary folder that a RenderFolder owns, so they last
 * only as long as that object. The analysis is made in memory, and the size helpers decode the
 * whole image to measure it.
 */
#include "render_io_files.h"

#include <QFile>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <stdexcept>

namespace lumivare::testing {

QString RenderFolder::photo(const QString &name, int width, int height, int grain) const
{
    // Six by four random colours are stretched into smooth gradients. The fixed seed makes equal
    // arguments give equal pixels.
    cv::Mat small(4, 6, CV_8UC3), image;
    cv::RNG random(3);
    random.fill(small, cv::RNG::UNIFORM, 40, 216);
    cv::resize(small, image, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
    if (grain > 0) {
        cv::Mat noise(image.size(), CV_8UC3);
        random.fill(noise, cv::RNG::UNIFORM, 0, grain);
        image += noise;
    }
    const QString file = path(name);
    if (!cv::imwrite(file.toStdString(), image))
        throw std::runtime_error("could not write the test photo");
    return file;
}

QStringList RenderFolder::lines(const QString &name) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A closing line break leaves an empty last entry, which is dropped: "a\nb\n" gives two lines.
    // A file that cannot be opened gives none.
    QStringList result = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.back().isEmpty())
        result.removeLast();
    return result;
}

PhotoAnalysis portraitAnalysis()
{
    PhotoAnalysis::Planes planes;
    for (Segment segment : kAllSegments) {
        // Background is 1 outside the central rectangle and 0 inside it, where face skin gets 0.8
        // and the other classes 0.04.
        const bool background = segment == Segment::background;
        auto plane = std::make_shared<PhotoAnalysis::Plane>(PhotoAnalysis::kPlaneCells, background ? 1.0f : 0.0f);
        for (int row = 32; row < 224; ++row)
            for (int column = 64; column < 192; ++column)
                (*plane)[row * PhotoAnalysis::kPlaneSide + column] =
                    segment == Segment::faceSkin ? 0.8f : (background ? 0.0f : 0.04f);
        planes[static_cast<int>(segment)] = std::move(plane);
    }
    Face face{0.4, 0.3, 0.2, 0.3, {}};
    face.landmarks = {FacePoint{0.46, 0.42}, FacePoint{0.54, 0.42}, FacePoint{0.5, 0.48}, FacePoint{0.46, 0.54},
                      FacePoint{0.54, 0.54}};
    return PhotoAnalysis(std::move(planes), {face});
}

cv::Size fileSize(const QString &path)
{
    return cv::imread(path.toStdString(), cv::IMREAD_COLOR).size();
}

cv::Size jpegSize(const QByteArray &bytes)
{
    const std::vector<uchar> data(bytes.begin(), bytes.end());
    return cv::imdecode(data, cv::IMREAD_COLOR).size();
}

} // namespace lumivare::testing
