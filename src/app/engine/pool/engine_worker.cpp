/*
 * Carries jobs to a worker thread and brings the answers back to the awaiting callers. run files a
 * promise under a fresh id and posts the request; main handles requests one by one and posts
 * replies, which drainReplies takes in on the object's own thread to finish the matching promises.
 * Only the reply queue is shared under repliesMutex_; pending_ stays on the object's side.
 */
#include "engine/pool/engine_worker.h"

#include "base/errors.h"

#include <QMetaObject>

#include <exception>

namespace lumivare {

namespace {

const char *const kNotStarted = "Engine not started";

} // namespace

QCoro::Task<std::unique_ptr<EngineWorker>> EngineWorker::spawn(ModelsFactory models, int decodeLanes)
{
    std::unique_ptr<EngineWorker> worker(new EngineWorker);
    worker->ready_.start();
    QFuture<void> ready = worker->ready_.future();
    // Made before the thread, which receives its own shared pointer to it at creation.
    if (decodeLanes > 0)
        worker->decodeAhead_ = std::make_shared<DecodeAhead>(decodeLanes);
    worker->thread_.reset(
        QThread::create(&EngineWorker::main, worker.get(), worker->requests_, std::move(models), worker->decodeAhead_));
    worker->thread_->setObjectName(QStringLiteral("engine"));
    worker->thread_->start();
    if (!worker->thread_->isRunning())
        throw StateError(QString::fromLatin1(kNotStarted));
    co_await ready;
    co_return std::move(worker);
}

// The order matters: close the mailbox, wait for the thread, take in answers whose queued call has
// not run yet, and only then fail what is left in pending_.
EngineWorker::~EngineWorker()
{
    requests_->close();
    if (thread_)
        thread_->wait();
    drainReplies();
    // Jobs the worker did not begin; their callers learn it here.
    for (auto &[id, promise] : pending_) {
        promise.addResult(WorkerReply{.id = id, .ok = false, .error = QString::fromLatin1(kNotStarted)});
        promise.finish();
    }
    // Still open when no announcement was taken in, for example after the thread failed to start.
    if (!ready_.future().isFinished())
        ready_.finish();
}

QCoro::Task<JobAnswer> EngineWorker::run(EngineJob job)
{
    // Ids count up from 0, which leaves negative ones for the announcement.
    const qint64 id = nextId_++;
    QPromise<WorkerReply> promise;
    promise.start();
    QFuture<WorkerReply> answer = promise.future();
    pending_.emplace(id, std::move(promise));
    // Offered before the request is posted: a worker that claimed first would find nothing, and
    // the late decode would stay unclaimed. The pointer also refers into job, which the post moves
    // from.
    if (decodeAhead_)
        if (const auto *preview = std::get_if<PreviewJob>(&job))
            decodeAhead_->offer(id, *preview);
    requests_->post(WorkerRequest{id, std::move(job)});

    // Nothing of this object is touched after the wait: the caller's result lives in `answer`.
    const WorkerReply reply = co_await answer;
    if (!reply.ok)
        throw StateError(reply.error);
    co_return reply.value;
}

void EngineWorker::post(WorkerReply reply)
{
    {
        const std::lock_guard lock(repliesMutex_);
        replies_.push_back(std::move(reply));
    }
    QMetaObject::invokeMethod(this, "drainReplies", Qt::QueuedConnection);
}

void EngineWorker::drainReplies()
{
    std::deque<WorkerReply> arrived;
    {
        const std::lock_guard lock(repliesMutex_);
        // Swapping lets the promises finish without the lock held. One call may take in several
        // replies, and the calls queued for those then find nothing.
        arrived.swap(replies_);
    }
    for (const WorkerReply &reply : arrived)
        receive(reply);
}

void EngineWorker::receive(const WorkerReply &reply)
{
    if (reply.id < 0) {
        ready_.finish();
        return;
    }
    const auto found = pending_.find(reply.id);
    if (found == pending_.end())
        return;
    // Taken out of the map before finishing, so a caller that resumes at once sees pending()
    // already lowered and can send another job.
    QPromise<WorkerReply> promise = std::move(found->second);
    pending_.erase(found);
    promise.addResult(reply);
    promise.finish();
}

void EngineWorker::main(EngineWorker *replyTo, std::shared_ptr<Mailbox<WorkerRequest>> requests, ModelsFactory models,
                        std::shared_ptr<DecodeAhead> decodeAhead)
{
    // The UI-thread side outlives this thread (its destructor joins it), so it is there for
    // every reply.
    WorkerState state(std::move(models));
    replyTo->post(WorkerReply{.id = -1, .ok = true}); // the announcement

    while (std::optional<WorkerRequest> request = requests->take()) {
        WorkerReply answer{.id = request->id};
        try {
            std::optional<cv::Mat> decoded;
            // Inside the try, so a decode that failed on a lane becomes this job's error reply and
            // the worker goes on.
            if (decodeAhead)
                decoded = decodeAhead->claim(request->id);
            // An empty matrix tells the handler that no decode was made ahead.
            answer.value = state.handle(request->job, decoded ? std::move(*decoded) : cv::Mat());
            answer.ok = true;
        } catch (...) {
            answer.error = errorText(std::current_exception(), QStringLiteral("Unexpected failure in the engine"));
        }
        request.reset(); // the job's pixels and copies go before the answer does
        replyTo->post(std::move(answer));
    }
}

} // namespace lumivare
