// The jobs in every state a fresh install's models folder can be in: each job runs with what the
// installed networks allow and fails only when what it was asked for needs a missing one.
#include "model_folders.h"
#include "pool_files.h"

#include "base/errors.h"
#include "engine/pool/engine_worker_pool.h"
#include "engine/pool/worker_state.h"
#include "standin_models.h"
#include "support/shared_files.h"
#include "vision/selfie_standin.h"

#include <QFile>
#include <QFileInfo>

#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// The Export check looks in the trace for the skip of this very setting when the segmentation
// model is missing, so skinSmooth has to stay non-zero.
const Adjustments kSmoothSkin{.skinSmooth = 0.6};

// One folder per state for the whole program: the stand-in takes a moment to build.
const ModelsFolder &folderFor(ModelsState state)
{
    // Filled on demand and kept until the program ends, so the returned reference stays valid and
    // the tests of one state share one folder. A test must therefore leave the folder as it found
    // it.
    static std::map<ModelsState, std::unique_ptr<ModelsFolder>> folders;
    auto &made = folders[state];
    // operator[] has just put a null pointer in the map for a new state, and that null marks a
    // folder still to be made.
    if (!made)
        made = std::make_unique<ModelsFolder>(state);
    return *made;
}

// The portrait of ../shared/testdata, copied into the folder; empty when it is not there.
QString portraitIn(const PhotoFolder &folder)
{
    // QFile::copy refuses to overwrite, so this works once per PhotoFolder. A missing shared file
    // and a failed copy both give the empty string, which the test takes as "no portrait".
    const QString shared = sharedFile("testdata", "face-messi5.jpg");
    const QString photo = folder.path("portrait.jpg");
    return !shared.isEmpty() && QFile::copy(shared, photo) ? photo : QString();
}

// One row of the job table. The test builds the job from the temporary folder and the photo's
// path, runs it, and hands the answer to check, but only in states from needs upward; below that,
// check is not called.
struct JobCase {
    const char *name;
    // The least state in which the job succeeds; below it fails with "AI models are not available".
    ModelsState needs;
    // Built anew for each test, because the paths inside the job belong to that test's own
    // temporary folder.
    std::function<EngineJob(const PhotoFolder &folder, const QString &photo)> job;
    std::function<void(const JobAnswer &answer, const PhotoFolder &folder, ModelsState state)> check;
};

// Rows marked none must succeed in all five states. Where the result differs by state, as for
// Export and Analyse, the check works out what to expect from the state it is given.
const JobCase kJobs[] = {
    {"Preview", ModelsState::none,
     [](auto &, auto &p) {
         return EngineJob(PreviewJob{p, kSmoothSkin, 900});
     },
     [](const JobAnswer &a, auto &, auto) { EXPECT_TRUE(std::get<QByteArray>(a).startsWith("\xFF\xD8")); }},
    {"Export", ModelsState::none,
     [](auto &f, auto &p) {
         // The trace file is asked for because it is the only place where this test can see what
         // the export left out; the job itself succeeds either way.
         return EngineJob(ExportJob{
             .path = p, .adjustments = kSmoothSkin, .outPath = f.path("out.jpg"), .tracePath = f.path("trace.txt")});
     },
     [](const JobAnswer &, auto &f, ModelsState state) {
         EXPECT_TRUE(QFileInfo(f.path("out.jpg")).isFile());
         QFile trace(f.path("trace.txt"));
         ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
         const QByteArray lines = trace.readAll();
         // The comparisons depend on the order of the ModelsState values. The states none and
         // empty expect the whole retouch to be skipped, detector and detectorAndEraser only
         // skinSmooth, and allThree gives null, which means that no line may mention a skip.
         const char *skipped = state <= ModelsState::empty     ? "skipped the portrait retouch (no vision models)"
                               : state < ModelsState::allThree ? "skipped skinSmooth (no segmentation model)"
                                                               : nullptr;
         if (skipped)
             EXPECT_TRUE(lines.contains(skipped)) << lines.toStdString();
         else
             EXPECT_FALSE(lines.contains("skipped")) << lines.toStdString();
     }},
    {"Quality", ModelsState::none, [](auto &, auto &p) { return EngineJob(QualityJob{p}); },
     [](const JobAnswer &a, auto &, auto) { EXPECT_TRUE(std::holds_alternative<QualityReport>(a)); }},
    {"Analyse", ModelsState::none, [](auto &, auto &p) { return EngineJob(AnalyzeJob{p}); },
     [](const JobAnswer &a, auto &, ModelsState state) {
         const auto &summary = std::get<AnalysisSummary>(a);
         // The portrait holds one face, so the count is 1 as soon as the detector is installed and
         // 0 before that, even though the job succeeds without it.
         EXPECT_EQ(summary.faceCount, state >= ModelsState::detector ? 1 : 0);
         // Compares two truth values: a share above zero has to appear with all three networks and
         // has to be absent in the other states.
         EXPECT_EQ(summary.personShare > 0, state == ModelsState::allThree);
     }},
    {"IdPhoto", ModelsState::detector,
     [](auto &f, auto &p) {
         return EngineJob(IdPhotoJob{.path = p,
                                     .adjustments = kSmoothSkin,
                                     .spec = builtinIdPhotoSpecs().front(),
                                     .outPath = f.path("id.jpg")});
     },
     [](const JobAnswer &a, auto &f, auto) {
         EXPECT_EQ(std::get<QString>(a), f.path("id.jpg"));
         const cv::Mat id = cv::imread(f.path("id.jpg").toStdString());
         // Size is width, then height. An unreadable file fails here too, since imread then
         // returns an empty image of size 0 by 0.
         EXPECT_EQ(id.size(), cv::Size(413, 531));
     }},
    {"EditedStats", ModelsState::none,
     [](auto &, auto &p) {
         return EngineJob(EditedStatsJob{p, kSmoothSkin});
     },
     [](const JobAnswer &a, auto &, auto) { EXPECT_EQ(std::get<LabStats>(a).toList().size(), 6); }},
    {"Erase", ModelsState::detectorAndEraser,
     [](auto &, auto &p) {
         // A stroke of a single point, given in fractions: 0.2 across and 0.8 down. The answer is
         // the path of a file, and the check asks that it exists.
         return EngineJob(EraseJob{p, {EraseStroke{{QPointF(0.2, 0.8)}, 0.03}}});
     },
     [](const JobAnswer &a, auto &, auto) { EXPECT_TRUE(QFileInfo(std::get<QString>(a)).isFile()); }},
};

// Each parameter pairs one state with one row of kJobs.
class ModelsFolderJobs : public ::testing::TestWithParam<std::tuple<ModelsState, JobCase>> {};

// Takes one of two paths: below the state the job needs, the only accepted outcome is the error;
// from that state on, the job has to answer and pass its own check.
TEST_P(ModelsFolderJobs, RunWithWhatIsInstalled)
{
    const auto &[state, job] = GetParam();
    const ModelsFolder &models = folderFor(state);
    // A folder that could not be prepared skips the test rather than failing it, with the problem
    // as the reason.
    if (!models.problem().isEmpty())
        GTEST_SKIP() << models.problem().toStdString();
    PhotoFolder folder;
    QString photo = portraitIn(folder);
    // From detector upward the Analyse row expects exactly one face, which the generated photo
    // cannot promise. Below that no check depends on a face, so the colourful photo can take the
    // portrait's place.
    if (photo.isEmpty() && state >= ModelsState::detector)
        GTEST_SKIP() << "../shared/testdata/face-messi5.jpg is not there";
    if (photo.isEmpty())
        photo = folder.photo("portrait.jpg", 548, 342);
    // A worker for this test alone, so no analysis or loaded network carries over from another
    // case.
    WorkerState worker(EngineWorkerPool::modelsIn(models.folder()));

    if (state < job.needs) {
        try {
            worker.handle(job.job(folder, photo));
            // Reached only when handle returned normally. FAIL also leaves the test, so the checks
            // below do not run for a state that should have refused the job.
            FAIL() << "the job ran without the network it needs";
        } catch (const Error &error) {
            EXPECT_EQ(error.message(), "AI models are not available");
        }
        return;
    }
    const JobAnswer answer = worker.handle(job.job(folder, photo));
    job.check(answer, folder, state);
}

// Five states times seven jobs make 35 tests. Five of them expect the error: IdPhoto in none and
// empty, and Erase in none, empty and detector.
INSTANTIATE_TEST_SUITE_P(States, ModelsFolderJobs,
                         ::testing::Combine(::testing::Values(ModelsState::none, ModelsState::empty,
                                                              ModelsState::detector, ModelsState::detectorAndEraser,
                                                              ModelsState::allThree),
                                            ::testing::ValuesIn(kJobs)),
                         [](const auto &test) {
                             // State name and job name are joined without a separator. Together
                             // they must be unique and hold only letters, digits and underscores,
                             // or the test framework rejects them.
                             return std::string(modelsStateName(std::get<0>(test.param))) +
                                    std::get<1>(test.param).name;
                         });

// A segmenter that answers every cell from its colour, as the stand-in network does, and a
// detector that finds no face: an analysis that follows the pixels it is made from.
class ColourModels final : public AiModels {
public:
    cv::Mat runSegmenter(const cv::Mat &input) override
    {
        // The shape is one image of 256 by 256 cells with six class values each, the same as in
        // StandinModels.
        cv::Mat output(std::vector<int>{1, 256, 256, 6}, CV_32F);
        const float *rgb = input.ptr<float>();
        float *cell = output.ptr<float>();
        // Input and output are walked in step, three floats in and six out per cell, which needs
        // both to lie in one unbroken block. The input is taken as 0 to 1 and cut down to whole
        // levels: 0.5 becomes 127.
        for (int i = 0; i < 256 * 256; ++i, rgb += 3, cell += 6) {
            const auto classes = standinClasses(int(rgb[0] * 255), int(rgb[1] * 255), int(rgb[2] * 255));
            std::copy(classes.begin(), classes.end(), cell);
        }
        return output;
    }
    cv::FaceDetectorYN &faceDetector(cv::Size size) override
    {
        // The caller gets a reference to the member, so it is valid only as long as this object
        // lives.
        detector_.setInputSize(size);
        return detector_;
    }
    cv::dnn::Net &inpainter() override { throw std::logic_error("no inpainter here"); }

private:
    PlacedFaceDetector detector_;
};

// A photo full of fine detail in skin colours, where a decode of another size sees other pixels.
QString detailedPhoto(const PhotoFolder &folder)
{
    cv::Mat noise(1500, 2000, CV_8UC3);
    // The fixed seed gives the same noise in each run. The bounds are in blue, green, red order
    // with the upper one excluded, so red runs from 120 to 254 and stays the strongest channel on
    // the whole.
    cv::RNG(7).fill(noise, cv::RNG::UNIFORM, cv::Scalar(40, 60, 120), cv::Scalar(120, 160, 255));
    const QString path = folder.path("detail.jpg");
    cv::imwrite(path.toStdString(), noise);
    return path;
}

// Exports with the shared adjustments and returns the bytes of the file. An unreadable result
// comes back empty, so callers need to rule out empty before they compare.
QByteArray exported(WorkerState &worker, const PhotoFolder &folder, const QString &photo, const QString &name)
{
    worker.handle(ExportJob{.path = photo, .adjustments = kSmoothSkin, .outPath = folder.path(name)});
    QFile file(folder.path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AnalysedPhotos, AnExportDoesNotDependOnTheJobThatCameFirst)
{
    const ModelsFactory colourModels = [] { return std::make_unique<ColourModels>(); };
    PhotoFolder folder;
    const QString photo = detailedPhoto(folder);

    WorkerState fresh(colourModels);
    const QByteArray first = exported(fresh, folder, photo, "fresh.jpg");
    // Without this, two failed exports would both be empty and would count as equal below.
    ASSERT_FALSE(first.isEmpty());

    const struct {
        const char *name;
        EngineJob before;
    } orders[] = {
        {"a preview", PreviewJob{photo, kSmoothSkin, 1600}},
        {"an analysis", AnalyzeJob{photo}},
        {"a quality check", QualityJob{photo}},
    };
    for (const auto &order : orders) {
        // Each order starts from a new worker, so the only history it has is the one job run just
        // before.
        WorkerState worker(colourModels);
        worker.handle(order.before);
        // Compares whole files byte by byte. The comparison sits inside EXPECT_TRUE, so a mismatch
        // prints the label and not two JPEGs.
        EXPECT_TRUE(exported(worker, folder, photo, QString("after %1.jpg").arg(order.name)) == first)
            << "after " << order.name;
        // A second export from the same worker covers the state that the first export itself
        // leaves behind.
        EXPECT_TRUE(exported(worker, folder, photo, QString("again %1.jpg").arg(order.name)) == first)
            << "again after " << order.name;
    }
}

} // namespace
