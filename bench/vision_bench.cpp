// Face detection and person segmentation per photo, at the sizes the analysis runs them: the
// face search on a 4000 x 3000 photo (reduced to 640 x 480 first) and the segmentation network at
// 256 x 256. Uses the installed models folder (scripts/install-models); a benchmark whose network
// is not installed is skipped with a line that says so. Argument: OpenCV's thread count (0 for
// its default).
#include "vision/ai_models.h"
#include "vision/model_store.h"
#include "vision/photo_analysis.h"

#include <QFileInfo>

#include "bench_support.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <memory>

namespace {

const cv::Mat &photo()
{
    static const cv::Mat image = lumivare::bench::syntheticPhoto(cv::Size(4000, 3000), 11);
    return image;
}

lumivare::OnnxModels &models()
{
    static lumivare::OnnxModels instance(lumivare::ModelStore::defaultModelsFolder());
    return instance;
}

bool installed(benchmark::State &state, const char *file)
{
    const QString path = models().modelsFolder() + "/" + file;
    if (QFileInfo(path).isFile())
        return true;
    state.SkipWithError(
        ("skipped: " + path.toStdString() + " is not installed (scripts/install-models FOLDER)").c_str());
    return false;
}

using lumivare::bench::Threads;

void BM_FaceDetection(benchmark::State &state)
{
    if (!installed(state, lumivare::kFaceModelFile))
        return;
    const Threads threads(state);
    lumivare::PhotoAnalysis::detectFaces(photo(), models()); // creates the detector
    for (auto _ : state)
        benchmark::DoNotOptimize(lumivare::PhotoAnalysis::detectFaces(photo(), models()));
}
BENCHMARK(BM_FaceDetection)->Arg(0)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_Segmentation(benchmark::State &state)
{
    if (!installed(state, lumivare::kSegmentationModelFile))
        return;
    const Threads threads(state);
    cv::Mat input(std::vector<int>{1, 256, 256, 3}, CV_32F);
    cv::randu(input, 0.0f, 1.0f);
    models().runSegmenter(input); // reads the network
    for (auto _ : state)
        benchmark::DoNotOptimize(models().runSegmenter(input));
}
BENCHMARK(BM_Segmentation)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
