#pragma once
// One engine worker: a long-lived thread of its own with its own WorkerState, and its UI-thread
// side, which sends it jobs and completes the callers' results from its answers. The two sides
// exchange messages only: a job goes as (id, job) and comes back as (id, success, answer or
// error text).

#include "engine/pool/decode_ahead.h"
#include "engine/pool/engine_job.h"
#include "engine/pool/mailbox.h"
#include "engine/pool/worker_state.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThread>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace lumivare {

struct WorkerRequest {
    qint64 id = 0;
    EngineJob job;
};

struct WorkerReply {
    qint64 id = 0;
    bool ok = false;
    JobAnswer value{};
    // The message of what the job threw, as it was thrown: no type prefix is added on either
    // side, so the text reaches the user once.
    QString error{};
};

class EngineWorker : public QObject {
    Q_OBJECT

public:
    // Starts the worker thread and completes once the worker has made its state and announced
    // itself. The factory makes the worker's own models on its thread, on first need. With
    // decode lanes, preview jobs start decoding when they are sent (DecodeAhead).
    static QCoro::Task<std::unique_ptr<EngineWorker>> spawn(ModelsFactory models, int decodeLanes = 0);

    // Stops the worker after its current job (jobs not yet begun are dropped and their callers
    // fail with "Engine not started") and waits for its thread.
    ~EngineWorker() override;

    // Sends the job; completes with its answer, or fails with a StateError carrying the
    // worker's error text. The job is sent before the first suspension.
    QCoro::Task<JobAnswer> run(EngineJob job);

    // Jobs sent and not yet answered.
    int pending() const { return static_cast<int>(pending_.size()); }

private:
    EngineWorker() = default;

    static void main(EngineWorker *replyTo, std::shared_ptr<Mailbox<WorkerRequest>> requests, ModelsFactory models,
                     std::shared_ptr<DecodeAhead> decodeAhead);
    // Worker thread: queues the reply and asks the UI thread to take it in.
    void post(WorkerReply reply);
    // UI thread: takes in every queued reply.
    Q_INVOKABLE void drainReplies();
    void receive(const WorkerReply &reply);

    std::shared_ptr<Mailbox<WorkerRequest>> requests_ = std::make_shared<Mailbox<WorkerRequest>>();
    std::shared_ptr<DecodeAhead> decodeAhead_;
    // The reply port. Replies travel under this lock rather than inside Qt events, so every
    // hand-over between the threads is one that ThreadSanitizer can see.
    std::mutex repliesMutex_;
    std::deque<WorkerReply> replies_;
    QPromise<void> ready_;
    std::unique_ptr<QThread> thread_;
    std::map<qint64, QPromise<WorkerReply>> pending_;
    qint64 nextId_ = 0;
};

} // namespace lumivare
