// The pool of three workers: which worker takes a job, and how answers and errors come back.
#include "pool_files.h"
#include "standin_models.h"
#include "support/case_name.h"
#include "support/event_loop.h"

#include "base/errors.h"
#include "engine/pool/engine_worker_pool.h"
#include "l10n/language.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

using namespace lumivare;
using namespace lumivare::testing;

namespace {

using Counts = std::array<int, 3>;

// The language is a setting of the whole program, so the destructor puts it back; otherwise later
// tests in the same program would inherit English.
class WorkerPool : public ::testing::Test {
protected:
    // The error texts below are the English ones.
    WorkerPool() { l10n::Language::instance().set(l10n::AppLanguage::en); }
    ~WorkerPool() override { l10n::Language::instance().resetForTesting(); }

    // Waits until the pool is ready. With the default empty factory the workers have no models,
    // which the FramingWithoutModels case relies on.
    static std::unique_ptr<EngineWorkerPool> makePool(ModelsFactory models = {})
    {
        return lumivare::testing::await(EngineWorkerPool::create(std::move(models)));
    }

    // Must stay above photo, whose initialiser already writes into this folder.
    PhotoFolder folder;
    const QString photo = folder.photo(QStringLiteral("photo.jpg"), 120, 80);
};

// The pending counts change only on the UI thread, when an answer is taken in, so the counts
// seen between sends (with no event processed) are exact.
TEST_F(WorkerPool, OrdinaryJobsGoToTheLessBusyWorkerAndTheFirstOnTies)
{
    // Workers 0 and 1 take ordinary jobs. From 0,0 the tie goes to worker 0, then worker 1 has
    // fewer, then 1,1 is a tie again, and at 2,1 worker 1 is the less busy. Worker 2 stays at 0
    // throughout.
    auto pool = makePool();
    ASSERT_EQ(pool->pendingCounts(), (Counts{0, 0, 0}));
    std::vector<QCoro::Task<LabStats>> jobs;
    const std::vector<Counts> expected = {{1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}};
    for (const Counts &counts : expected) {
        // The task is stored without being awaited. Waiting here would process events, take
        // answers in and lower the counts this loop compares.
        jobs.push_back(pool->run(LabStatsJob{photo}));
        EXPECT_EQ(pool->pendingCounts(), counts);
    }
    for (auto &job : jobs)
        EXPECT_EQ(lumivare::testing::await(std::move(job)).toList().size(), 6);
    EXPECT_EQ(pool->pendingCounts(), (Counts{0, 0, 0}));
}

// The last argument of run marks a low-priority job. Two of them queue up on worker 2 even while 0
// and 1 have nothing to do, and an ordinary job in turn passes worker 2 by.
TEST_F(WorkerPool, LowPriorityJobsOnlyGoToTheLowPriorityWorker)
{
    auto pool = makePool();
    auto first = pool->run(PreviewJob{photo, Adjustments{}, 60}, true);
    auto second = pool->run(PreviewJob{photo, Adjustments{}, 60}, true);
    EXPECT_EQ(pool->pendingCounts(), (Counts{0, 0, 2})); // both ordinary workers idle
    auto ordinary = pool->run(PreviewJob{photo, Adjustments{}, 60});
    EXPECT_EQ(pool->pendingCounts(), (Counts{1, 0, 2}));

    for (auto *job : {&first, &second, &ordinary})
        EXPECT_FALSE(lumivare::testing::await(std::move(*job)).isEmpty());
}

// A job that has to fail in a pool without models. The name becomes part of the test's name, and
// error is the complete text expected, not a part of it.
struct FailingJob {
    const char *name;
    std::function<EngineJob(const PhotoFolder &)> job;
    const char *error;
};

class FailedJob : public WorkerPool, public ::testing::WithParamInterface<FailingJob> {};

// Checks both halves of a failure: the error reaches the caller as a StateError with its plain
// text, and the worker's count is given back so that it can take the next job.
TEST_P(FailedJob, ComesBackAsItsErrorTextAndTheWorkerServesOn)
{
    auto pool = makePool();
    auto failing = pool->runJob(GetParam().job(folder));
    EXPECT_EQ(pool->pendingCounts(), (Counts{1, 0, 0}));
    try {
        lumivare::testing::await(std::move(failing));
        FAIL() << "the job succeeded";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QString::fromLatin1(GetParam().error)); // shown as is, no prefix
    }

    // The failed job no longer counts, so all workers are level again and the tie picks worker 0,
    // the one that just failed.
    auto next = pool->run(PreviewJob{photo, Adjustments{}, 60});
    EXPECT_EQ(pool->pendingCounts(), (Counts{1, 0, 0})); // the same worker
    const QByteArray bytes = lumivare::testing::await(std::move(next));
    // FF D8 are the two bytes that open a JPEG file.
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, FailedJob,
    ::testing::Values(
        FailingJob{"UnreadablePhoto",
                   [](const PhotoFolder &f) {
                       return EngineJob(PreviewJob{f.path("missing.jpg"), Adjustments{}, 60});
                   },
                   "Unsupported or unreadable image"},
        FailingJob{"ReferenceThatIsNoImage",
                   [](const PhotoFolder &f) { return EngineJob(LabStatsJob{f.textFile("notes.jpg", "hello")}); },
                   "Cannot read reference photo"},
        FailingJob{"FramingWithoutModels",
                   [](const PhotoFolder &f) {
                       return EngineJob(AutoFrameJob{f.photo("f.jpg", 90, 60), Adjustments{}, FrameStyle::id3x4});
                   },
                   "AI models are not available"}),
    CaseName());

TEST_F(WorkerPool, EachWorkerMakesItsOwnModelsOnItsOwnThread)
{
    // The factory below holds references to both locals. They are declared before the pool and so
    // are destroyed after it.
    std::mutex mutex;
    std::set<std::thread::id> threads;
    auto pool = makePool([&] {
        // The factory can run on several worker threads at once, and std::set does not allow
        // unguarded inserts.
        const std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
        auto models = std::make_unique<StandinModels>();
        // One placed face makes each answer show that the job used models from this factory: a
        // worker without them would not report a count of 1.
        models->detector.faces = {{0.4f, 0.3f, 0.2f, 0.3f}};
        return models;
    });
    // Two ordinary jobs occupy workers 0 and 1, and the low-priority one goes to worker 2, so all
    // three have to run an analysis.
    auto a = pool->run(AnalyzeJob{photo});
    auto b = pool->run(AnalyzeJob{photo});
    auto c = pool->run(AnalyzeJob{photo}, true);
    for (auto *job : {&a, &b, &c})
        EXPECT_EQ(lumivare::testing::await(std::move(*job)).faceCount, 1);
    const std::lock_guard lock(mutex);
    // Three different ids mean that no two workers shared a thread; the next check rules out the
    // thread of the test itself.
    EXPECT_EQ(threads.size(), 3u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

} // namespace
