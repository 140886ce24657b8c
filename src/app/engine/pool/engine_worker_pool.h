#pragma once
// The engine's three long-lived workers: two share the ordinary jobs (previews, exports, the AI
// tools), the third takes only the low-priority ones (thumbnails), so neither kind waits behind
// the other. Each worker has its own models and analysis cache; the pool only routes jobs and
// hands the answers back on the UI thread, where all of its own calls run.

#include "engine/pool/engine_job.h"
#include "engine/pool/engine_worker.h"
#include "engine/pool/worker_state.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <array>
#include <memory>
#include <optional>
#include <variant>

namespace lumivare {

class EngineWorkerPool {
public:
    // Decode lanes of the low-priority worker: as many as a thumbnail cache keeps in flight, so
    // its queued thumbnails decode side by side (DecodeAhead).
    static constexpr int kLowPriorityDecodeLanes = 3;

    // The pool of the process, once started; none before (the engine is then not started).
    static EngineWorkerPool *instance() { return instance_; }

    // Starts the three workers at the same time, waits until all have announced themselves and
    // keeps the pool as the instance for the rest of the process. The workers make their models
    // from the folder on first need; without a folder they have none. A later call answers the
    // running pool. Fails with the error of a worker that cannot be started.
    static QCoro::Task<EngineWorkerPool *> start(std::optional<QString> modelsFolder);

    // A pool of the caller's own, not the instance (tests and benchmarks). Destroying it stops
    // the workers after their current jobs.
    static QCoro::Task<std::unique_ptr<EngineWorkerPool>> create(ModelsFactory models);

    // Real ONNX models read from the folder; none without a folder.
    static ModelsFactory modelsIn(std::optional<QString> folder);

    // Sends the job: a low-priority job to the low-priority worker, any other to the ordinary
    // worker with fewer pending jobs (the first on equal counts). Completes with the job's
    // answer or fails with a StateError whose message is the worker's error text.
    template <typename Job>
    QCoro::Task<typename Job::Answer> run(Job job, bool lowPriority = false)
    {
        auto sent = runJob(EngineJob(std::move(job)), lowPriority);
        JobAnswer answer = co_await sent;
        // The worker answers every kind with its own answer type.
        co_return std::move(std::get<typename Job::Answer>(answer));
    }

    QCoro::Task<JobAnswer> runJob(EngineJob job, bool lowPriority = false);

    // Pending jobs of the first ordinary, the second ordinary and the low-priority worker.
    std::array<int, 3> pendingCounts() const;

private:
    EngineWorkerPool() = default;
    EngineWorker &choose(bool lowPriority);

    static EngineWorkerPool *instance_;
    std::array<std::unique_ptr<EngineWorker>, 2> ordinary_;
    std::unique_ptr<EngineWorker> lowPriority_;
};

} // namespace lumivare
