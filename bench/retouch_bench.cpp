// The portrait retouch end to end through a worker pool with vision models: the kiosk's default
// beauty ("Smooth skin" at 0.6, nothing else) exported at full size from a 24 MP portrait
// (BM_ExportRetouch) and previewed at 1600 pixels (BM_PreviewRetouch). The portrait is the
// shared test photo of one face, enlarged to 24 MP; the models are the YuNet face detector of the
// shared models folder and the test stand-in of the segmentation network, built here by the
// tests' own script. Either missing skips both with a line that says why. Each run takes a copy
// of the photo under a new name, so that the analysis (face search and segmentation) is part of
// every run as it is of every kiosk export; the models are loaded before the first.
// "xFloor" is each case's time over BM_DecodeEncodeFloor's.
#include "engine/pool/engine_worker_pool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "pool_support.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <memory>

namespace {

using namespace lumivare;
using namespace lumivare::bench;

QString sharedFile(const QString &folder, const QString &name)
{
    return QDir::cleanPath(QStringLiteral(LUMIVARE_SOURCE_DIR "/../shared/") + folder + QLatin1Char('/') + name);
}

// The models folder of the run, or why there is none.
struct Models {
    QString folder;
    QString missing;
};

const Models &models()
{
    static const Models made = []() -> Models {
        const QString detector =
            sharedFile(QStringLiteral("models"), QStringLiteral("face_detection_yunet_2022mar.onnx"));
        if (!QFileInfo(detector).isFile())
            return {{}, QStringLiteral("skipped: the face detector ") + detector + QStringLiteral(" is not there")};
        const QString folder = benchFolder().filePath(QStringLiteral("models"));
        QDir().mkpath(folder);
        QFile::copy(detector, folder + QLatin1Char('/') + QLatin1String(kFaceModelFile));
        const QString segmenter = folder + QLatin1Char('/') + QLatin1String(kSegmentationModelFile);
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(LUMIVARE_SOURCE_DIR "/tests/vision/make_selfie_standin.py"), segmenter});
        if (!python.waitForFinished(60000) || python.exitCode() != 0 || !QFileInfo(segmenter).isFile())
            return {{},
                    QStringLiteral("skipped: the stand-in segmenter could not be built (/usr/bin/python3 with "
                                   "python3-onnx): ") +
                        QString::fromLocal8Bit(python.readAllStandardError()).trimmed()};
        return {folder, {}};
    }();
    return made;
}

// The shared face photo enlarged to 24 MP, or empty when it is not there.
const QString &portraitPath()
{
    static const QString path = []() -> QString {
        const cv::Mat face =
            cv::imread(sharedFile(QStringLiteral("testdata"), QStringLiteral("face-messi5.jpg")).toStdString());
        if (face.empty())
            return {};
        const double s = std::sqrt(24e6 / (static_cast<double>(face.cols) * face.rows));
        cv::Mat large;
        cv::resize(face, large, cv::Size(int(std::lround(face.cols * s)), int(std::lround(face.rows * s))), 0, 0,
                   cv::INTER_CUBIC);
        const QString file = benchFolder().filePath(QStringLiteral("portrait-24mp.jpg"));
        cv::imwrite(file.toStdString(), large, {cv::IMWRITE_JPEG_QUALITY, 92});
        return file;
    }();
    return path;
}

const Adjustments kSmoothSkin{.skinSmooth = 0.6};

// The pool with models, warmed up on a small photo so that the networks are read; none when a
// model or the photo is missing (the state is then skipped with the reason).
EngineWorkerPool *retouchPool(benchmark::State &state)
{
    if (!models().missing.isEmpty()) {
        state.SkipWithError(models().missing.toStdString().c_str());
        return nullptr;
    }
    if (portraitPath().isEmpty()) {
        state.SkipWithError("skipped: the face photo of the shared test data is not there");
        return nullptr;
    }
    ensureApplication();
    static std::unique_ptr<EngineWorkerPool> pool = [] {
        std::unique_ptr<EngineWorkerPool> made =
            runToEnd(EngineWorkerPool::create(EngineWorkerPool::modelsIn(models().folder)));
        const QString small = benchFolder().filePath(QStringLiteral("warm-up.jpg"));
        cv::Mat face =
            cv::imread(sharedFile(QStringLiteral("testdata"), QStringLiteral("face-messi5.jpg")).toStdString());
        cv::imwrite(small.toStdString(), face);
        // Both ordinary workers read their models.
        auto first = made->run(PreviewJob{small, kSmoothSkin, 300});
        auto second = made->run(PreviewJob{small, kSmoothSkin, 300});
        runToEnd(std::move(first));
        runToEnd(std::move(second));
        return made;
    }();
    return pool.get();
}

// A copy of the portrait under a name of its own, new to every worker's analysis cache.
QString freshPortrait()
{
    static int count = 0;
    const QString copy = benchFolder().filePath(QStringLiteral("portrait-%1.jpg").arg(count++));
    QFile::copy(portraitPath(), copy);
    return copy;
}

void BM_ExportRetouch(benchmark::State &state)
{
    EngineWorkerPool *pool = retouchPool(state);
    if (!pool)
        return;
    double total = 0;
    for (auto _ : state) {
        const QString photo = freshPortrait();
        const QString out = photo + QStringLiteral(".export.jpg");
        const auto start = Clock::now();
        runToEnd(pool->run(ExportJob{.path = photo, .adjustments = kSmoothSkin, .outPath = out}));
        const double s = seconds(start);
        state.SetIterationTime(s);
        total += s;
        QFile::remove(out);
        QFile::remove(photo);
    }
    state.counters["xFloor"] = total / static_cast<double>(state.iterations()) / floorSeconds();
}

void BM_PreviewRetouch(benchmark::State &state)
{
    EngineWorkerPool *pool = retouchPool(state);
    if (!pool)
        return;
    double total = 0;
    for (auto _ : state) {
        const QString photo = freshPortrait();
        const auto start = Clock::now();
        const QByteArray bytes = runToEnd(pool->run(PreviewJob{photo, kSmoothSkin, 1600}));
        benchmark::DoNotOptimize(bytes.data());
        const double s = seconds(start);
        state.SetIterationTime(s);
        total += s;
        QFile::remove(photo);
    }
    state.counters["xFloor"] = total / static_cast<double>(state.iterations()) / floorSeconds();
}

} // namespace

BENCHMARK(BM_ExportRetouch)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PreviewRetouch)->Unit(benchmark::kMillisecond)->UseManualTime();
