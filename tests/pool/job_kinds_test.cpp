// Every kind of job through one worker's state with stand-in models: the answer it gives, and
// the failures of the kinds that need what the stand-ins lack.
#include "pool_files.h"
#include "standin_models.h"

#include "base/errors.h"
#include "engine/pool/worker_state.h"
#include "support/case_name.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

// One kind of job and what it should give. The job is built by a function because its paths lie in
// a folder that exists only while the test runs. A case has either a check or an error text.
struct JobCase {
    const char *name;
    std::function<EngineJob(const PhotoFolder &folder, const QString &photo)> job;
    // Checks the answer; none when the job is to fail with `error`.
    std::function<void(const JobAnswer &answer, const PhotoFolder &folder)> check;
    const char *error = nullptr;
};

class JobKind : public ::testing::TestWithParam<JobCase> {};

// Builds the job on a fresh folder and worker, then runs it directly through handle(), without
// threads or a pool. A check reads the answer with std::get, which throws when the variant holds
// another type, so a wrong answer type fails the test as well.
TEST_P(JobKind, AnswersItsOwnType)
{
    PhotoFolder folder;
    const QString photo = folder.photo(QStringLiteral("portrait.jpg"), 900, 1200);
    WorkerState state([] {
        auto models = std::make_unique<StandinModels>();
        models->detector.faces = {{0.35f, 0.2f, 0.3f, 0.25f}};
        return models;
    });
    const EngineJob job = GetParam().job(folder, photo);
    if (GetParam().error) {
        try {
            state.handle(job);
            FAIL() << "the job succeeded";
        } catch (const Error &error) {
            EXPECT_EQ(error.message(), QString::fromLatin1(GetParam().error));
        }
        // A case with an error has an empty check, and calling that would throw
        // std::bad_function_call.
        return;
    }
    GetParam().check(state.handle(job), folder);
}

// At namespace scope, so the lambdas below can use it without capturing it, and defined above
// them.
const Adjustments kEdit{.exposure = 0.2, .skinSmooth = 0.4};

INSTANTIATE_TEST_SUITE_P(
    Kinds, JobKind,
    ::testing::Values(
        JobCase{"Quality", [](auto &, auto &p) { return EngineJob(QualityJob{p}); },
                [](const JobAnswer &a, auto &) { EXPECT_TRUE(std::holds_alternative<QualityReport>(a)); }},
        JobCase{"AutoColor",
                [](auto &, auto &p) {
                    // Grain is set beforehand to show that the automatic colours are added to the
                    // given adjustments: 0.3 has to come back unchanged.
                    return EngineJob(AutoColorJob{p, Adjustments{.grain = 0.3}});
                },
                [](const JobAnswer &a, auto &) { EXPECT_EQ(std::get<Adjustments>(a).grain, 0.3); }},
        JobCase{"EditedStats",
                [](auto &, auto &p) {
                    return EngineJob(EditedStatsJob{p, kEdit});
                },
                [](const JobAnswer &a, auto &) { EXPECT_EQ(std::get<LabStats>(a).toList().size(), 6); }},
        JobCase{"AutoFrame",
                [](auto &, auto &p) {
                    return EngineJob(AutoFrameJob{p, Adjustments{}, FrameStyle::id3x4});
                },
                [](const JobAnswer &a, auto &) {
                    // Two levels are checked: std::get makes sure that the answer is a frame
                    // result, has_value() that a frame was found. The assertion has to stop here,
                    // since the next line reads the frame.
                    const auto &frame = std::get<std::optional<FractionRect>>(a);
                    ASSERT_TRUE(frame.has_value());
                    EXPECT_EQ(frame->toList().size(), 4);
                }},
        JobCase{"IdPhoto",
                [](auto &f, auto &p) {
                    return EngineJob(IdPhotoJob{.path = p,
                                                .adjustments = kEdit,
                                                .spec = builtinIdPhotoSpecs().front(),
                                                .outPath = f.path("id.jpg")});
                },
                [](const JobAnswer &a, auto &f) {
                    // The answer is the path that was asked for. The size check also covers
                    // existence, as QFileInfo reports 0 for a file that is not there.
                    EXPECT_EQ(std::get<QString>(a), f.path("id.jpg"));
                    EXPECT_GT(QFileInfo(f.path("id.jpg")).size(), 0);
                }},
        JobCase{"EraseWithoutAnInpainter",
                [](auto &, auto &p) {
                    // A single dab in the middle of the photo, enough to make the job ask for the
                    // inpainter. The empty check after it keeps the place, so that the error text
                    // lands in its own field.
                    return EngineJob(EraseJob{p, {EraseStroke{{QPointF(0.5, 0.5)}, 0.05}}});
                },
                {},
                "AI models are not available"},
        JobCase{"Export",
                [](auto &f, auto &p) {
                    return EngineJob(ExportJob{.path = p, .adjustments = kEdit, .outPath = f.path("out.jpg")});
                },
                [](const JobAnswer &a, auto &f) {
                    // An export answers with NoAnswer, so the file itself is the only sign that it
                    // worked.
                    EXPECT_TRUE(std::holds_alternative<NoAnswer>(a));
                    EXPECT_TRUE(QFileInfo(f.path("out.jpg")).isFile());
                }}),
    CaseName());

} // namespace
