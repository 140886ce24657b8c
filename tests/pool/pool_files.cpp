/*
 * Writes test photos and text files into the temporary folder and returns their full paths; a
 * failed write throws, so no test goes on without its input.
 */
#include "pool_files.h"

#include <QFile>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <stdexcept>

namespace lumivare::testing {

QString PhotoFolder::photo(const QString &name, int width, int height) const
{
    cv::Mat small(4, 6, CV_8UC3), image;
    // The fixed seed makes photos of equal size and format identical; enlarging 6 by 4 random
    // pixels gives smooth colours.
    cv::RNG(5).fill(small, cv::RNG::UNIFORM, 30, 226);
    cv::resize(small, image, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
    const QString file = path(name);
    if (!cv::imwrite(file.toStdString(), image))
        throw std::runtime_error("could not write the test photo");
    return file;
}

QString PhotoFolder::textFile(const QString &name, const QByteArray &text) const
{
    const QString file = path(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
        throw std::runtime_error("could not write the test file");
    return file;
}

} // namespace lumivare::testing
