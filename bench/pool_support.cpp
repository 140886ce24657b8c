/*
 * Prepares what the pool benchmarks share, each piece a function-local static made on first use
 * and kept until the program ends. The floor is timed on the photo and the photo is written into
 * the folder, so asking for the floor first makes all three.
 */
#include "pool_support.h"
#include "widget_application.h"

#include "engine/pixels/cv_io.h"
#include "engine/pixels/jpeg_writer.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace lumivare::bench {

QTemporaryDir &benchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

void ensureApplication()
{
    ensureWidgetApplication();
}

const QString &photoPath()
{
    static const QString path = [] {
        cv::Mat small(400, 600, CV_8UC3), image, grain(4000, 6000, CV_8UC3);
        // The fixed seed draws the same noise, and so the same picture, on every run.
        cv::RNG random(7);
        random.fill(small, cv::RNG::UNIFORM, 0, 256);
        cv::resize(small, image, cv::Size(6000, 4000), 0, 0, cv::INTER_CUBIC);
        random.fill(grain, cv::RNG::UNIFORM, 0, 12); // some sensor-like detail for the codec
        image += grain;
        const QString file = benchFolder().filePath(QStringLiteral("photo-24mp.jpg"));
        cv::imwrite(file.toStdString(), image, {cv::IMWRITE_JPEG_QUALITY, 92});
        return file;
    }();
    return path;
}

double floorSeconds()
{
    static const double best = [] {
        // A start above any real timing, so the first of the three runs replaces it.
        double fastest = 1e9;
        for (int i = 0; i < 3; ++i) {
            const auto start = Clock::now();
            const cv::Mat image = cv_io::readImage(photoPath().toStdString(), cv::IMREAD_COLOR);
            const auto bytes = encodeJpeg(image, {.quality = 100, .subsampling = ChromaSubsampling::S444});
            benchmark::DoNotOptimize(bytes->data());
            fastest = std::min(fastest, seconds(start));
        }
        return fastest;
    }();
    return best;
}

} // namespace lumivare::bench
